#pragma once
// A qpdf output pipeline into a file that hands the file whole blocks. qpdf writes a document
// token by token (thousands of writes of a few bytes for a day's report); each of those through
// the stdio pipeline is a locked fwrite call. Here it is a copy into a block of our own.
#include <qpdf/Pipeline.hh>

#include <exception>
#include <vector>

namespace platform::system {
class CompleteFile;
}

namespace pdfsplitmerge {

class BlockOutput : public Pipeline {
public:
    explicit BlockOutput(platform::system::CompleteFile& file);

    // A failed write of the file is kept for close() to tell: qpdf also finishes its pipelines
    // from destructors, where an exception would end the program.
    void write(unsigned char const* data, size_t length) override;
    void finish() override {}
    // Hands the file what the block holds; throws the first failure of the file's writes.
    void close();

private:
    void flush();
    void writeFile(const unsigned char* data, size_t length);

    platform::system::CompleteFile& file_;
    std::vector<unsigned char> block_;
    std::exception_ptr failure_;
};

}  // namespace pdfsplitmerge

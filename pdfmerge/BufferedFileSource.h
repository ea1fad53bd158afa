#pragma once
// A qpdf input source over a file that reads with pread through a block of its own. qpdf asks
// its input for the position before nearly every token it reads; the stdio source answers each
// of those questions, and each seek, with an lseek call (tens of thousands on a long day's
// document). Here position, seek and unread are plain arithmetic.
#include <qpdf/InputSource.hh>

#include <string>
#include <vector>

namespace pdfsplitmerge {

class BufferedFileSource : public InputSource {
public:
    // Opens the file for reading; throws std::runtime_error when it cannot.
    explicit BufferedFileSource(const std::string& path);
    ~BufferedFileSource() override;
    BufferedFileSource(const BufferedFileSource&) = delete;
    BufferedFileSource& operator=(const BufferedFileSource&) = delete;

    qpdf_offset_t findAndSkipNextEOL() override;
    std::string const& getName() const override;
    qpdf_offset_t tell() override;
    void seek(qpdf_offset_t offset, int whence) override;
    void rewind() override;
    size_t read(char* buffer, size_t length) override;
    void unreadCh(char ch) override;

private:
    size_t readAt(qpdf_offset_t offset, char* buffer, size_t length);  // 0 at the end of the file
    bool inBlock(qpdf_offset_t offset) const;

    std::string name_;
    int fd_ = -1;
    qpdf_offset_t size_ = 0;
    qpdf_offset_t position_ = 0;
    std::vector<char> block_;
    qpdf_offset_t blockStart_ = 0;
    size_t blockLength_ = 0;
};

}  // namespace pdfsplitmerge

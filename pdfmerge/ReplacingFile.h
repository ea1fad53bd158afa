#pragma once
// An output file written beside its final place and moved there in one step when complete, so
// that readers see either the old file or the whole new one, never a partial one.
#include <cstdio>
#include <string>

namespace pdfsplitmerge {

class ReplacingFile {
public:
    // Creates the temporary file in the target's folder; throws std::runtime_error on failure.
    explicit ReplacingFile(std::string target);
    // Removes the temporary file unless commit() succeeded.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    FILE* stream() const { return stream_; }
    // Flushes the data to disk and moves the file to the target; throws on failure.
    void commit();

private:
    void discard();

    std::string target_;
    std::string temporary_;
    FILE* stream_ = nullptr;
};

}  // namespace pdfsplitmerge

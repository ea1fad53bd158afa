#pragma once
// A file that appears under its name complete or not at all. It is written beside its final
// place and moved there in one step once every write, the flush and the close succeeded; a short
// write or a full disk is an error, and the name then keeps its previous file or stays absent.
// Plain C++ (no Qt), so that every writer of files can use it, the PDF merge component included.
#include <cstdio>
#include <string>

namespace platform::system {

class CompleteFile {
public:
    // `target` is a file system name, byte for byte. A symbolic link is followed and the file it
    // points to replaced, the link itself stays. Only a regular file the user may write, or a new
    // name in an existing folder, is accepted: anything else (a folder, a device, a pipe, a
    // read-only file) is refused untouched. Throws std::runtime_error with the reason.
    explicit CompleteFile(std::string target);
    // Removes the temporary file unless commit() succeeded.
    ~CompleteFile();
    CompleteFile(const CompleteFile&) = delete;
    CompleteFile& operator=(const CompleteFile&) = delete;

    // The temporary file, open for writing. Its error flag is checked by commit().
    FILE* stream() const { return stream_; }
    // Writes all bytes or throws.
    void write(const void* data, std::size_t size);
    // Flushes the data to disk, closes the file and moves it to the target; throws on failure.
    void commit();

private:
    void discard();

    std::string target_;
    std::string temporary_;
    FILE* stream_ = nullptr;
};

}  // namespace platform::system

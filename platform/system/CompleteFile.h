#pragma once
// A file that appears under its name complete or not at all. It is written as an unnamed file in
// its final folder and gets its name in one step once every write and the flush succeeded; a
// short write or a full disk is an error, and the name then keeps its previous file or stays
// absent. Nothing is made in the folder before the first byte is written, and a run that is
// killed meanwhile leaves nothing behind.
// Plain C++ (no Qt), so that every writer of files can use it, the PDF merge component included.
#include <cstdio>
#include <stdexcept>
#include <string>

namespace platform::system {

// A file that cannot be written: what() is 'cannot write "<name>": <reason>'; the parts stay
// apart for a message in another language.
// The file layer's own refusals, as WriteFault::reason holds them (the others are the system's).
inline constexpr char kRefusedFolder[] = "it is a folder";
inline constexpr char kRefusedNotRegular[] = "it is not a regular file";
inline constexpr char kRefusedNoName[] = "no file name";

struct WriteFault : std::runtime_error {
    WriteFault(const std::string& name, const std::string& reason);
    std::string name;
    std::string reason;  // the system's text (strerror) or the refusal's
};

class CompleteFile {
public:
    // `target` is a file system name, byte for byte. A symbolic link is followed and the file it
    // points to replaced (or made, when it points to no file yet), the link itself stays; a link
    // of another user in a shared folder is refused (see FilePlace.h). Only a regular file the
    // user may write, or a new name in an existing folder, is accepted: anything else (a folder,
    // a device, a pipe, a read-only file) is refused untouched. Throws WriteFault with the
    // reason.
    explicit CompleteFile(std::string target);
    // Drops what was written unless commit() succeeded.
    ~CompleteFile();
    CompleteFile(const CompleteFile&) = delete;
    CompleteFile& operator=(const CompleteFile&) = delete;

    // The file being written, opened on first use. Its error flag is checked by commit().
    FILE* stream();
    // Writes all bytes or throws.
    void write(const void* data, std::size_t size);
    // Flushes the data to disk and gives the file the target's name; throws on failure.
    void commit();

private:
    void open();
    // The fallback: a hidden temporary name beside the target. Returns the open descriptor.
    int createNamed();
    void discard();

    std::string name_;       // as given, for messages
    std::string target_;     // the real place, without links
    std::string folder_;     // the real folder, with its final '/'
    int mode_ = -1;          // the replaced file's permissions, -1 for a new file
    std::string temporary_;  // the name of the file being written, while it has one
    FILE* stream_ = nullptr;
};

}  // namespace platform::system

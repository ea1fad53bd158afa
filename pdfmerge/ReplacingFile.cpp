/*
 * Writes go to a hidden temporary file in the target's folder, and a rename within that folder
 * puts it in place. The constructor opens it, callers write through stream(), and commit() must
 * come last; without it the destructor's discard() deletes the temporary file and the target stays
 * as it was.
 */
#include "pdfmerge/ReplacingFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace pdfsplitmerge {
namespace {

[[noreturn]] void fail(const std::string& path, int error) {
    throw std::runtime_error("cannot write \"" + path + "\": " + std::strerror(error));
}

std::string randomSuffix() {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device random;
    std::string suffix;
    for (int i = 0; i < 8; ++i) suffix += kDigits[random() % (sizeof kDigits - 1)];
    return suffix;
}

}  // namespace

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {
    const std::string::size_type slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    int fd = -1;
    // Mode 0666 under the umask: the finished file gets the permissions of any new file.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        // For "out/a.pdf" this gives "out/.a.pdf.", eight random characters and ".tmp". O_EXCL
        // refuses a name already taken, and only that error leads to another try.
        temporary_ = folder + "." + name + "." + randomSuffix() + ".tmp";
        fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) fail(target_, errno);
    }
    if (fd < 0) fail(target_, EEXIST);
    stream_ = ::fdopen(fd, "wb");
    if (!stream_) {
        // Saved first, as close() and unlink() may change errno. The cleanup is done here because
        // no destructor runs for a constructor that throws.
        const int error = errno;
        ::close(fd);
        ::unlink(temporary_.c_str());
        fail(target_, error);
    }
}

ReplacingFile::~ReplacingFile() { discard(); }

void ReplacingFile::commit() {
    int error = 0;
    // A failed write may have been buffered and dropped: the stream's error flag still tells.
    if (std::fflush(stream_) != 0 || std::ferror(stream_))
        error = errno != 0 ? errno : EIO;
    else if (::fsync(::fileno(stream_)) != 0)
        error = errno;
    // Closed even after an error, to release the descriptor; the earlier error is the one
    // reported.
    if (std::fclose(stream_) != 0 && error == 0) error = errno;
    stream_ = nullptr;
    if (error == 0 && std::rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
    if (error != 0) {
        discard();
        fail(target_, error);
    }
    temporary_.clear();
}

void ReplacingFile::discard() {
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace pdfsplitmerge

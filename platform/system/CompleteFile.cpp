#include "platform/system/CompleteFile.h"

#include "platform/system/FilePlace.h"
#include "platform/system/TemporaryFiles.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform::system {

WriteFault::WriteFault(const std::string& name, const std::string& reason)
    : std::runtime_error("cannot write \"" + name + "\": " + reason), name(name), reason(reason) {}

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& reason) { throw WriteFault(path, reason); }

[[noreturn]] void failErrno(const std::string& path, int error) { fail(path, std::strerror(error)); }

std::string randomSuffix() {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device random;
    std::string suffix;
    for (int i = 0; i < 8; ++i) suffix += kDigits[random() % (sizeof kDigits - 1)];
    return suffix;
}

// Refuses, before anything is written, every target but a new name or a writable regular file.
// Returns the mode the finished file gets: the existing file's, or -1 for a new one.
int acceptedTarget(const std::string& name, const std::string& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) {
        if (errno == ENOENT) return -1;
        failErrno(name, errno);
    }
    if (!S_ISREG(existing.st_mode)) fail(name, S_ISDIR(existing.st_mode) ? kRefusedFolder : kRefusedNotRegular);
    if (::access(target.c_str(), W_OK) != 0) failErrno(name, errno);
    return existing.st_mode & 07777;
}

}  // namespace

CompleteFile::CompleteFile(std::string target) : name_(std::move(target)) {
    if (name_.empty()) fail(name_, kRefusedNoName);
    // Links are followed here, once: the file is then renamed onto a name without any.
    const FilePlace place = filePlace(name_);
    if (place.path.empty()) fail(name_, place.fault);
    target_ = place.path;
    mode_ = acceptedTarget(name_, target_);
    folder_ = target_.substr(0, target_.rfind('/') + 1);
    // The folder must take a new file: refused now, not after the whole run.
    if (::access(folder_.c_str(), W_OK | X_OK) != 0) failErrno(name_, errno);
}

CompleteFile::~CompleteFile() { discard(); }

FILE* CompleteFile::stream() {
    if (!stream_) open();
    return stream_;
}

// An unnamed file in the target's folder: a kill leaves nothing there. File systems without
// unnamed files get a hidden temporary name, removed on errors and on the usual signals.
void CompleteFile::open() {
    removeStaleTemporaries(folder_, target_.substr(folder_.size()));
    int fd = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) failErrno(name_, errno);
    if (fd < 0) fd = createNamed();
    if (mode_ >= 0) ::fchmod(fd, mode_);  // a replaced file keeps its permissions
    stream_ = ::fdopen(fd, "wb");
    if (!stream_) {
        const int error = errno;
        ::close(fd);
        discard();
        failErrno(name_, error);
    }
}

int CompleteFile::createNamed() {
    const std::string name = target_.substr(folder_.size());
    int fd = -1;
    // Mode 0666 under the umask: a new file gets the permissions of any new file.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary_ = temporaryName(folder_, name, randomSuffix());
        fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int error = errno;
        temporary_.clear();
        failErrno(name_, error);
    }
    removeOnSignal(temporary_);
    return fd;
}

void CompleteFile::write(const void* data, std::size_t size) {
    if (size != 0 && std::fwrite(data, 1, size, stream()) != size) failErrno(name_, errno != 0 ? errno : EIO);
}

void CompleteFile::commit() {
    FILE* file = stream();
    int error = 0;
    // A failed write may have been buffered and dropped: the stream's error flag still tells.
    if (std::fflush(file) != 0 || std::ferror(file))
        error = errno != 0 ? errno : EIO;
    else if (::fsync(::fileno(file)) != 0)
        error = errno;
    // An unnamed file gets a temporary name only for the moment before it replaces the target.
    if (error == 0 && temporary_.empty()) {
        const std::string self = "/proc/self/fd/" + std::to_string(::fileno(file));
        const std::string name = target_.substr(folder_.size());
        for (int attempt = 0; attempt < 100; ++attempt) {
            temporary_ = temporaryName(folder_, name, randomSuffix());
            error = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary_.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
            if (error != EEXIST) break;
        }
        if (error != 0)
            temporary_.clear();
        else
            removeOnSignal(temporary_);
    }
    if (std::fclose(file) != 0 && error == 0) error = errno;
    stream_ = nullptr;
    if (error == 0 && std::rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
    if (error != 0) {
        discard();
        failErrno(name_, error);
    }
    keepOnSignal(temporary_);
    temporary_.clear();
}

void CompleteFile::discard() {
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        keepOnSignal(temporary_);
    }
    temporary_.clear();
}

}  // namespace platform::system

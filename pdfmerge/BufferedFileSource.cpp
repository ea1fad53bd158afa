/*
 * Serves qpdf's reads from one 64 KiB block of the file. Seeking, rewinding and unreading only
 * move position_; read compares it with the block's range and refills the block through readAt
 * when it lies outside. Each read leaves its starting offset in last_offset, which
 * findAndSkipNextEOL relies on. The file's size is taken once, at opening, and serves seeks from
 * the end and reads past it.
 */
#include "pdfmerge/BufferedFileSource.h"

#include <qpdf/QPDFExc.hh>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace pdfsplitmerge {
namespace {

constexpr size_t kBlockSize = 64 * 1024;
// Blocks start on this boundary, so that stepping back a little (qpdf unreads and re-seeks
// around every token) stays inside the block just read.
constexpr qpdf_offset_t kBlockAlignment = 4096;

[[noreturn]] void systemError(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

BufferedFileSource::BufferedFileSource(const std::string& path) : name_(path), block_(kBlockSize) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) systemError("open " + path);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        // The destructor does not run when a constructor throws, so the descriptor is closed here;
        // close may change errno, which the message still needs.
        const int error = errno;
        ::close(fd_);
        errno = error;
        systemError("stat " + path);
    }
    size_ = st.st_size;
}

BufferedFileSource::~BufferedFileSource() { ::close(fd_); }

std::string const& BufferedFileSource::getName() const { return name_; }

qpdf_offset_t BufferedFileSource::tell() { return position_; }

void BufferedFileSource::seek(qpdf_offset_t offset, int whence) {
    const qpdf_offset_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? position_ : size_;
    if (base + offset < 0)
        throw std::runtime_error("seek to " + name_ + ", offset " + std::to_string(offset) + " (" +
                                 std::to_string(whence) + "): before the start of the file");
    position_ = base + offset;
}

void BufferedFileSource::rewind() { position_ = 0; }

void BufferedFileSource::unreadCh(char) {
    if (position_ > 0) --position_;
}

// blockLength_ starts at 0, so no offset is inside until the first fill.
bool BufferedFileSource::inBlock(qpdf_offset_t offset) const {
    return offset >= blockStart_ && offset < blockStart_ + qpdf_offset_t(blockLength_);
}

size_t BufferedFileSource::readAt(qpdf_offset_t offset, char* buffer, size_t length) {
    // A signal's interruption is retried; a short count is returned as it is, for read to carry on
    // from.
    for (;;) {
        const ssize_t n = ::pread(fd_, buffer, length, offset);
        if (n >= 0) return size_t(n);
        if (errno != EINTR)
            throw QPDFExc(qpdf_e_system, name_, "", offset, "read " + std::to_string(length) + " bytes");
    }
}

size_t BufferedFileSource::read(char* buffer, size_t length) {
    last_offset = position_;
    size_t done = 0;
    while (done < length) {
        if (!inBlock(position_)) {
            if (length - done >= block_.size()) {  // a long read goes straight to the caller
                const size_t n = readAt(position_, buffer + done, length - done);
                if (n == 0) break;
                done += n;
                position_ += qpdf_offset_t(n);
                continue;
            }
            // Position 10000 gives a block starting at 8192, so stepping back up to 1808 bytes
            // needs no new read.
            blockStart_ = position_ - position_ % kBlockAlignment;
            blockLength_ = readAt(blockStart_, block_.data(), block_.size());
            // In a file of 4500 bytes, position 5000 loads the 404 bytes from 4096 on and still
            // lies outside them.
            if (!inBlock(position_)) break;  // the end of the file
        }
        const size_t from = size_t(position_ - blockStart_);
        const size_t n = std::min(length - done, blockLength_ - from);
        std::memcpy(buffer + done, block_.data() + from, n);
        done += n;
        position_ += qpdf_offset_t(n);
    }
    if (done == 0 && length > 0) {
        // As the stdio source does: a read at or past the end leaves the position at the end.
        position_ = size_;
        last_offset = size_;
    }
    return done;
}

qpdf_offset_t BufferedFileSource::findAndSkipNextEOL() {
    char ch = 0;
    while (read(&ch, 1) == 1) {
        if (ch != '\r' && ch != '\n') continue;
        // For "ab\r\n\ncd" read from 0 this is 2; the loop below skips the whole run of line ends
        // and leaves the position at 5, on the c.
        const qpdf_offset_t eol = last_offset;
        while (read(&ch, 1) == 1) {
            if (ch != '\r' && ch != '\n') {
                unreadCh(ch);
                break;
            }
        }
        return eol;
    }
    return position_;
}

}  // namespace pdfsplitmerge

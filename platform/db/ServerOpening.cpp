/*
 * Limits the opening by telling new sockets from old: the constructor records the sockets already
 * open and arms the watchdog, whose action shuts down connected sockets outside that record.
 * cut(), or else the destructor, disarms it and keeps the outcome.
 */
#include "platform/db/ServerOpening.h"

#include "platform/db/CallWatchdog.h"

#include <dirent.h>
#include <cstdlib>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>

namespace platform::db {
namespace {

// Calls `each` with every socket the process holds and its inode.
template <typename Each>
void forEachSocket(Each each) {
    DIR* folder = ::opendir("/proc/self/fd");
    if (!folder) return;
    const int own = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        struct stat st {};
        // Skips "." and "..", which do not parse as numbers, and the descriptor opendir itself
        // holds.
        if (*end != '\0' || end == entry->d_name || fd == own || ::fstat(int(fd), &st) != 0 || !S_ISSOCK(st.st_mode))
            continue;
        each(int(fd), st.st_ino);
    }
    ::closedir(folder);
}

}  // namespace

ServerOpening::ServerOpening(std::chrono::seconds limit) {
    if (limit.count() <= 0) return;
    // Inodes, not descriptor numbers: a number closed and reused during the opening would pass for
    // an old socket.
    std::set<ino_t> before;
    forEachSocket([&](int, ino_t socket) { before.insert(socket); });
    detail::armWatchdog(
        [before = std::move(before)] {
            forEachSocket([&](int fd, ino_t socket) {
                // Only connections: a socket still connecting is the client library's to give up.
                sockaddr_storage peer{};
                socklen_t length = sizeof peer;
                // shutdown, not close: the descriptor stays its owner's to close, and calls
                // blocked on it return.
                if (!before.count(socket) && ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0)
                    ::shutdown(fd, SHUT_RDWR);
            });
        },
        limit);
    armed_ = true;
}

ServerOpening::~ServerOpening() { cut(); }

bool ServerOpening::cut() {
    // Disarms once; later calls, the destructor's included, return the kept answer.
    if (armed_) {
        armed_ = false;
        cut_ = detail::disarmWatchdog();
    }
    return cut_;
}

}  // namespace platform::db

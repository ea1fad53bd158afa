#include "platform/system/FilePlace.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::system {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit

std::deque<std::string> components(const std::string& path) {
    std::deque<std::string> parts;
    std::string::size_type start = 0;
    while (start <= path.size()) {
        const std::string::size_type slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty() && part != ".") parts.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

FilePlace failed(int error) { return {{}, std::strerror(error)}; }

// The kernel's rule for links in shared folders: the follower's own link, or the folder owner's.
bool mayFollow(const struct stat& link, const std::string& folder) {
    struct stat place {};
    if (::stat(folder.empty() ? "/" : folder.c_str(), &place) != 0) return false;
    const bool shared = (place.st_mode & (S_ISVTX | S_IWOTH)) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == place.st_uid;
}

}  // namespace

FilePlace filePlace(const std::string& name) {
    if (name.empty()) return failed(ENOENT);
    std::string folder;  // the real path walked so far, "" for the root
    if (name[0] != '/') {
        char working[PATH_MAX];
        if (!::getcwd(working, sizeof working)) return failed(errno);
        folder = working;
        if (folder == "/") folder.clear();
    }
    std::deque<std::string> rest = components(name);
    int links = 0;
    while (!rest.empty()) {
        const std::string part = rest.front();
        rest.pop_front();
        if (part == "..") {
            folder.erase(folder.empty() ? 0 : folder.rfind('/'));
            continue;
        }
        const std::string candidate = folder + '/' + part;
        struct stat entry {};
        if (::lstat(candidate.c_str(), &entry) != 0) {
            // A missing final name is a new file's place; a missing folder is a fault.
            if (errno == ENOENT && rest.empty()) return {candidate, {}};
            return failed(errno);
        }
        if (S_ISLNK(entry.st_mode)) {
            if (++links > kMaxLinks) return failed(ELOOP);
            if (!mayFollow(entry, folder))
                return {{}, "it leads through a symbolic link of another user in the shared folder " +
                                (folder.empty() ? std::string("/") : folder)};
            char target[PATH_MAX];
            const ssize_t size = ::readlink(candidate.c_str(), target, sizeof target);
            if (size < 0) return failed(errno);
            if (std::size_t(size) == sizeof target) return failed(ENAMETOOLONG);
            const std::string next(target, std::size_t(size));
            if (!next.empty() && next[0] == '/') folder.clear();
            const std::deque<std::string> more = components(next);
            rest.insert(rest.begin(), more.begin(), more.end());
            continue;
        }
        if (!rest.empty() && !S_ISDIR(entry.st_mode)) return failed(ENOTDIR);
        folder = candidate;
    }
    return {folder.empty() ? std::string("/") : folder, {}};
}

}  // namespace platform::system

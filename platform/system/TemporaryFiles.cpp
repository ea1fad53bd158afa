#include "platform/system/TemporaryFiles.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::system {
namespace {

const char kSuffix[] = ".tmp";
constexpr std::size_t kRandomLength = 8;
const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A name of the folder's longest, for the file systems that do not say.
constexpr long kLongestName = 255;

// NAME as the temporary names of `name` in `folder` hold it: cut, at the start of a character,
// where the whole temporary name would be longer than the folder takes.
std::string stem(const std::string& folder, const std::string& name) {
    const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    const std::size_t room = std::size_t(longest > 0 ? longest : kLongestName) - (2 + kRandomLength + sizeof kSuffix - 1);
    if (name.size() <= room) return name;
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // inside a UTF-8 character
    return name.substr(0, cut);
}

// ".STEM.xxxxxxxx.tmp" with eight letters or digits: the names temporaryName() gives for STEM.
bool isTemporaryOf(const char* entry, const std::string& stem) {
    const std::size_t length = std::strlen(entry);
    const std::size_t tail = 1 + kRandomLength + sizeof kSuffix - 1;
    if (length != 1 + stem.size() + tail || entry[0] != '.' || stem.compare(0, stem.size(), entry + 1, stem.size()) != 0 ||
        std::strcmp(entry + length - (sizeof kSuffix - 1), kSuffix) != 0)
        return false;
    const char* random = entry + 1 + stem.size() + 1;
    if (random[-1] != '.') return false;
    for (std::size_t i = 0; i < kRandomLength; ++i)
        if (!((random[i] >= '0' && random[i] <= '9') || (random[i] >= 'a' && random[i] <= 'z'))) return false;
    return true;
}

// The files to remove when a signal ends the program. The handler reads them without a lock, so
// they are fixed buffers, each published by its flag.
struct Registered {
    std::atomic<bool> used{false};
    char path[PATH_MAX] = {};
};
Registered registered[8];
std::mutex registering;
int registeredCount = 0;
struct sigaction previous[NSIG];
bool handling[NSIG];

void removeRegisteredAndResignal(int signal) {
    for (Registered& file : registered)
        if (file.used.load(std::memory_order_acquire)) ::unlink(file.path);
    // The signal's own course: the program's earlier handler, or the default end.
    ::sigaction(signal, &previous[signal], nullptr);
    ::raise(signal);
}

void installHandlers() {
    for (int signal : kEndingSignals) {
        struct sigaction current {};
        ::sigaction(signal, nullptr, &current);
        handling[signal] = current.sa_handler != SIG_IGN;  // an ignored signal ends nothing
        if (!handling[signal]) continue;
        struct sigaction action {};
        action.sa_handler = removeRegisteredAndResignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, &previous[signal]);
    }
}

// Puts back the handlers found, unless someone replaced ours meanwhile: this code may be unloaded.
void restoreHandlers() {
    for (int signal : kEndingSignals) {
        struct sigaction current {};
        ::sigaction(signal, nullptr, &current);
        if (handling[signal] && current.sa_handler == removeRegisteredAndResignal)
            ::sigaction(signal, &previous[signal], nullptr);
        handling[signal] = false;
    }
}

}  // namespace

std::string temporaryName(const std::string& folder, const std::string& name, const std::string& suffix) {
    return folder + "." + stem(folder, name) + "." + suffix + kSuffix;
}

void removeStaleTemporaries(const std::string& folder, const std::string& name) {
    DIR* entries = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!entries) return;
    const std::string ours = stem(folder, name);
    const std::time_t limit = std::time(nullptr) - kStaleTemporarySeconds;
    while (const dirent* entry = ::readdir(entries)) {
        if (!isTemporaryOf(entry->d_name, ours)) continue;
        struct stat file {};
        // Only this user's own regular files with no other name (as a writer leaves them), never
        // through a link.
        if (::fstatat(::dirfd(entries), entry->d_name, &file, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(file.st_mode) &&
            file.st_nlink == 1 && file.st_uid == ::geteuid() && file.st_mtime < limit)
            ::unlinkat(::dirfd(entries), entry->d_name, 0);
    }
    ::closedir(entries);
}

void removeOnSignal(const std::string& path) {
    if (path.size() >= PATH_MAX) return;
    std::lock_guard lock(registering);
    for (Registered& file : registered) {
        if (file.used.load(std::memory_order_relaxed)) continue;
        std::memcpy(file.path, path.c_str(), path.size() + 1);
        file.used.store(true, std::memory_order_release);
        if (registeredCount++ == 0) installHandlers();
        return;
    }
}

void keepOnSignal(const std::string& path) {
    std::lock_guard lock(registering);
    for (Registered& file : registered) {
        if (!file.used.load(std::memory_order_relaxed) || path != file.path) continue;
        file.used.store(false, std::memory_order_release);
        if (--registeredCount == 0) restoreHandlers();
        return;
    }
}

}  // namespace platform::system

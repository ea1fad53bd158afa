#pragma once
// Where a file system name leads once every symbolic link on its way is followed, whether or not
// a file is there yet, with the rule of shared folders kept by the program itself: a link that
// another user planted in a sticky or world-writable folder (/tmp, a shared drop folder) is not
// followed, whatever the system's fs.protected_symlinks says, so nobody can steer a writer onto
// a file of the writer's own.
// Plain C++ (no Qt), for every writer of files.
#include <string>

namespace platform::system {

struct FilePlace {
    std::string path;   // absolute, without links: the real folder and the final name in it
    std::string fault;  // why there is no place (path empty): a missing folder, a loop, a foreign link
};

FilePlace filePlace(const std::string& name);

}  // namespace platform::system

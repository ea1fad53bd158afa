/*
 * Reduces a file name to its real folder plus final name, so that names can be compared even when
 * no file is there yet; sameFile() asks the file system first and compares places only when a stat
 * fails.
 */
#include "host/FilePlace.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

QByteArray filePlace(QByteArray name) {
    // Follows the chain of links by hand: realpath() gives up on a link to a missing file.
    for (int hop = 0; hop < 40; ++hop) {
        char target[PATH_MAX];
        const ssize_t size = ::readlink(name.constData(), target, sizeof target);
        // Reading fails on whatever is not a link, which ends the walk; a target filling the
        // buffer may be cut short.
        if (size < 0 || size == sizeof target) break;
        const QByteArray next(target, size);
        const qsizetype slash = name.lastIndexOf('/');
        // A relative target counts from the link's folder: "/a/b" pointing to "c/d" becomes
        // "/a/c/d".
        name = next.startsWith('/') || slash < 0 ? next : name.left(slash + 1) + next;
    }
    const qsizetype slash = name.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash);
    char real[PATH_MAX];
    if (!::realpath(folder.constData(), real)) return {};
    const QByteArray realFolder(real);
    return (realFolder.endsWith('/') ? realFolder : realFolder + '/') + name.mid(slash + 1);
}

bool sameFile(const QByteArray& a, const QByteArray& b) {
    struct stat first {}, second {};
    if (::stat(a.constData(), &first) == 0 && ::stat(b.constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    const QByteArray place = filePlace(a);
    return !place.isEmpty() && place == filePlace(b);
}

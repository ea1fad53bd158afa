/*
 * Compares two file names by device and inode when both can be examined, and otherwise by the
 * place each name resolves to.
 */
#include "host/SameFile.h"

#include "platform/system/FilePlace.h"

#include <sys/stat.h>

QByteArray placeOf(const QByteArray& name) {
    return QByteArray::fromStdString(platform::system::filePlace(name.toStdString()).path);
}

bool sameFile(const QByteArray& a, const QByteArray& b) {
    struct stat first {}, second {};
    if (::stat(a.constData(), &first) == 0 && ::stat(b.constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    const QByteArray place = placeOf(a);
    // Two names without a place both yield an empty one, which must not count as a match.
    return !place.isEmpty() && place == placeOf(b);
}

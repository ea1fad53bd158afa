#pragma once
// Whether two file system names stand for the same file, also when neither exists yet: a name
// the host writes to must never be one the database engine writes to (its logs come and go).
#include <QByteArray>

// The place a name stands for once its symbolic links are followed (see
// platform/system/FilePlace.h); empty when there is none.
QByteArray placeOf(const QByteArray& name);

// The same existing file (hard links included), or the same place for a file not there yet.
bool sameFile(const QByteArray& a, const QByteArray& b);

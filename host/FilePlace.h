#pragma once
// Whether two file system names stand for the same file, also when neither exists yet: a name
// the host writes to must never be one the database engine writes to (its logs come and go).
#include <QByteArray>

// The place a name stands for once its symbolic links are followed: the real folder and the
// final name in it, whether or not a file is there. Empty when the folder cannot be resolved.
QByteArray filePlace(QByteArray name);

// The same existing file (hard links included), or the same place for a file not there yet.
bool sameFile(const QByteArray& a, const QByteArray& b);

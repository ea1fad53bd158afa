#pragma once
// Role passwords as the role table keeps them: libsodium's Argon2id string, which carries the
// algorithm, its cost and a random salt beside the derived key. Deriving is deliberately slow and
// memory-hungry, so a copied table does not give the passwords away by guessing.
#include <QByteArray>

namespace plantdb {

// The stored form of a password; throws std::runtime_error when the derivation fails (memory).
QByteArray rolePasswordRecord(const QByteArray& password);
// Whether the password is the one of the stored form (compared in constant time). A stored form
// that is not one (damaged, of another kind) matches nothing.
bool rolePasswordMatches(const QByteArray& record, const QByteArray& password);

}  // namespace plantdb

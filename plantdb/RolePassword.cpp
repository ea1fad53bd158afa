#include "plantdb/RolePassword.h"

#include <sodium.h>
#include <stdexcept>

namespace plantdb {

namespace {

// libsodium must be started once before use; later calls only report that it is.
bool sodiumStarted() { return sodium_init() >= 0; }

}  // namespace

QByteArray rolePasswordRecord(const QByteArray& password) {
    if (!sodiumStarted()) throw std::runtime_error("libsodium could not be started");
    char record[crypto_pwhash_STRBYTES];
    // The interactive cost: the role is enabled at every connection of the module's own.
    if (crypto_pwhash_str(record, password.constData(), static_cast<unsigned long long>(password.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Not enough memory to derive the role password's key");
    return QByteArray(record);
}

bool rolePasswordMatches(const QByteArray& record, const QByteArray& password) {
    if (!sodiumStarted() || record.size() >= crypto_pwhash_STRBYTES || record.contains('\0')) return false;
    // constData() of a QByteArray is always terminated.
    return crypto_pwhash_str_verify(record.constData(), password.constData(),
                                    static_cast<unsigned long long>(password.size())) == 0;
}

}  // namespace plantdb

#pragma once
// The OpenSSL objects of a signing identity, for the units that sign with them.
#include <QString>
#include <memory>
#include <openssl/evp.h>
#include <openssl/x509.h>

struct SigningKeys {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{nullptr, EVP_PKEY_free};
    std::unique_ptr<X509, decltype(&X509_free)> certificate{nullptr, X509_free};
    // The issuers the file holds, sent with the signature so that a verifier can build the chain.
    std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)> chain{nullptr, [](STACK_OF(X509)* s) { sk_X509_pop_free(s, X509_free); }};
};

// The subject's common name of `certificate` (its whole subject when it has none).
QString subjectName(X509* certificate);

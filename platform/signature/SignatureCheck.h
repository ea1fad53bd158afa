#pragma once
// The check of a signed PDF's last signature: its byte ranges cover the whole file but the
// signature, and the CMS in it verifies over them (the digest of the signed bytes matches the
// signed attributes, and the signer's certificate in the CMS signed them). Whether the
// certificate's issuer is trusted is not asked: the archive holds no list of trusted issuers.
#include <QByteArray>
#include <QString>
#include <stdexcept>

struct CheckedSignature {
    QString signer;  // the signing certificate's common name
};

// Raised with the reason the signature does not hold.
class SignatureInvalid : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

CheckedSignature checkPdfSignature(const QByteArray& pdf);

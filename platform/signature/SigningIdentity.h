#pragma once
// Who signs: the private key, certificate and chain of a PKCS#12 file, checked before a document
// is made, so that a run whose signature would fail fails first.
#include <QDateTime>
#include <QString>
#include <memory>

struct SigningKeys;

class SigningIdentity {
public:
    enum class Fault { Unreadable, NotPkcs12, WrongPassword, NoPrivateKey, NotYetValid, Expired };
    struct Refused {
        Fault fault;
        QString detail;  // the file's or OpenSSL's reason, or the certificate's validity date
    };

    // Raises Refused. `now` is the signing time the certificate must be valid at.
    static SigningIdentity load(const QString& file, const QByteArray& password, const QDateTime& now);

    // The certificate subject's common name (the whole subject when it has none).
    const QString& signer() const { return signer_; }
    const SigningKeys& keys() const { return *keys_; }

private:
    std::shared_ptr<const SigningKeys> keys_;
    QString signer_;
};

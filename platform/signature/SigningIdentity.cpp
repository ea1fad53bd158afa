#include "platform/signature/SigningIdentity.h"

#include "platform/signature/OpenSslText.h"
#include "platform/signature/SigningKeys.h"

#include <QFile>
#include <openssl/err.h>
#include <openssl/pkcs12.h>

QString subjectName(X509* certificate) {
    X509_NAME* subject = X509_get_subject_name(certificate);
    const int at = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (at >= 0) {
        unsigned char* text = nullptr;
        const int length = ASN1_STRING_to_UTF8(&text, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, at)));
        if (length >= 0) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(text), length);
            OPENSSL_free(text);
            return name;
        }
    }
    char line[512];
    return QString::fromUtf8(X509_NAME_oneline(subject, line, sizeof line));
}

namespace {

QString asnTime(const ASN1_TIME* time) {
    struct tm t {};
    if (ASN1_TIME_to_tm(time, &t) != 1) return {};
    return QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec), Qt::UTC)
        .toString(Qt::ISODate);
}

}  // namespace

SigningIdentity SigningIdentity::load(const QString& file, const QByteArray& password, const QDateTime& now) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) throw Refused{Fault::Unreadable, in.errorString()};
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) throw Refused{Fault::Unreadable, in.errorString()};
    ERR_clear_error();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(d2i_PKCS12(nullptr, &data, bytes.size()), PKCS12_free);
    if (!p12) throw Refused{Fault::NotPkcs12, openSslErrors()};

    auto keys = std::make_shared<SigningKeys>();
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    STACK_OF(X509)* chain = nullptr;
    // The parse checks the password (the file's MAC) itself; only when it fails is the MAC asked
    // again, to tell a wrong password from a damaged file: each check derives a key, which takes time.
    if (PKCS12_parse(p12.get(), password.constData(), &key, &certificate, &chain) != 1) {
        const QString reason = openSslErrors();
        if (PKCS12_verify_mac(p12.get(), password.constData(), int(password.size())) != 1)
            throw Refused{Fault::WrongPassword, reason};
        throw Refused{Fault::NotPkcs12, reason};
    }
    keys->key.reset(key);
    keys->certificate.reset(certificate);
    keys->chain.reset(chain);
    // A file exported without its key holds the certificate among the issuers, paired with no key.
    if (!keys->key) throw Refused{Fault::NoPrivateKey, {}};
    if (!keys->certificate) throw Refused{Fault::NotPkcs12, QStringLiteral("the file holds no certificate for its key")};
    if (X509_check_private_key(keys->certificate.get(), keys->key.get()) != 1) throw Refused{Fault::NoPrivateKey, openSslErrors()};

    const time_t at = now.toSecsSinceEpoch();
    if (X509_cmp_time(X509_get0_notBefore(keys->certificate.get()), const_cast<time_t*>(&at)) > 0)
        throw Refused{Fault::NotYetValid, asnTime(X509_get0_notBefore(keys->certificate.get()))};
    if (X509_cmp_time(X509_get0_notAfter(keys->certificate.get()), const_cast<time_t*>(&at)) < 0)
        throw Refused{Fault::Expired, asnTime(X509_get0_notAfter(keys->certificate.get()))};

    SigningIdentity identity;
    identity.signer_ = subjectName(keys->certificate.get());
    identity.keys_ = std::move(keys);
    return identity;
}

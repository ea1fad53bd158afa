#pragma once
// Signs a PDF file in place: an incremental update adds a signature field whose widget shows
// who signed, and its signature dictionary holds a detached CMS (CAdES: SHA-256, the
// signing-certificate-v2 and signing-time attributes) over every byte of the file but the
// signature itself, as PAdES baseline signatures are made. The bytes before the update are
// left as they were.
#include <QDateTime>
#include <QRectF>
#include <QString>
#include <stdexcept>

class SigningIdentity;

struct SignaturePlace {
    int page = 0;  // from 0
    QRectF areaMm; // from the page's top left corner, in millimetres
};

// Raised when the file cannot be read, updated or signed; the file is then not signed.
class SigningFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void signPdf(const QString& file, const SignaturePlace& place, const SigningIdentity& identity, const QDateTime& at);

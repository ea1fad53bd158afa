/*
 * Reads one open file several times over, whole or in parts, going back to its start each time so
 * that hashing and copying can follow in either order.
 */
#include "reports/antemortem/DocumentParts.h"

#include "platform/app/Exceptions.h"

#include <QCryptographicHash>

DocumentParts::DocumentParts(const QString& file) : file_(file) {
    if (!file_.open(QIODevice::ReadOnly)) fail();
}

void DocumentParts::fail() const {
    throw platform::Exception(QStringLiteral("%1: %2").arg(file_.fileName(), file_.errorString()));
}

void DocumentParts::forEachPart(const std::function<void(const QByteArray&)>& take) {
    if (!file_.seek(0)) fail();
    while (!file_.atEnd()) {
        const QByteArray part = file_.read(kPartSize);
        // An empty read before the end is an error; without this check the loop would never
        // finish.
        if (part.isEmpty()) fail();
        take(part);
    }
}

QByteArray DocumentParts::sha256Hex() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    forEachPart([&](const QByteArray& part) { hash.addData(part); });
    return hash.result().toHex();
}

QByteArray DocumentParts::all() {
    if (!file_.seek(0)) fail();
    const QByteArray bytes = file_.readAll();
    // readAll cannot report an error itself, so a short count stands for one.
    if (bytes.size() != file_.size()) fail();
    return bytes;
}

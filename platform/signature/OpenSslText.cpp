/*
 * Takes OpenSSL's errors off its queue, oldest first, until the code 0 says that none is left.
 */
#include "platform/signature/OpenSslText.h"

#include <QStringList>
#include <openssl/err.h>

QString openSslErrors() {
    QStringList reasons;
    while (const unsigned long code = ERR_get_error()) {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        reasons << QString::fromLatin1(text);
    }
    return reasons.join(QStringLiteral("; "));
}

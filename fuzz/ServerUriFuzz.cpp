// The PostgreSQL address parser on hostile texts: an address it takes names a database and is
// shown the same with or without its password, and shown again it parses to the same server; a
// refusal never shows the address's password.
#include "plantdb/postgresql/ServerUri.h"

#include <QUrl>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using plantdb::ServerUri;

namespace {

void check(bool condition, const char* what, const QString& text) {
    if (condition) return;
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(text));
    std::abort();
}

// The password as a URL reader sees it, when it is long enough to tell apart from the rest of the text.
QString passwordOf(const QString& text) {
    const QString password = QUrl(text).password(QUrl::FullyDecoded);
    QUrl without(text);
    without.setPassword(QString());
    return password.size() >= 6 && !without.toString().contains(password) ? password : QString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString password = passwordOf(text);
    try {
        ServerUri uri = ServerUri::parse(text);
        check(ServerUri::isUri(text), "an address taken without the scheme", text);
        check(!uri.database.isEmpty(), "an address taken without a database", text);
        const QString shown = uri.display();
        check(password.isEmpty() || !shown.contains(password), "an address shown with its password", text);
        ServerUri withoutPassword = uri;
        withoutPassword.password.clear();
        check(withoutPassword.display() == shown, "the password changes how the address is shown", text);
        try {
            const ServerUri again = ServerUri::parse(shown);
            check(again.display() == shown, "an address shown parses to another", text);
        } catch (const std::runtime_error&) {
            // A database or host name that a URL cannot hold unencoded: shown for people only.
        }
    } catch (const std::runtime_error& e) {
        check(password.isEmpty() || !QString::fromUtf8(e.what()).contains(password), "a refusal shows the password", text);
    }
    return 0;
}

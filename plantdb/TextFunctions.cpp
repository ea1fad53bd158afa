/*
 * Replaces SQLite's upper and lower on one connection with versions that map each code point
 * through Qt's Unicode tables. Both names run the same template, instantiated with one of two
 * small mapping functions; NULL stays NULL and any other value is read as text.
 */
#include "plantdb/TextFunctions.h"

#include <QChar>
#include <QList>
#include <QString>

namespace plantdb {
namespace {

// One letter for one letter (the simple case mapping), as Oracle does: "ß" stays "ß".
template <char32_t (*Map)(char32_t)>
void changeCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QString in = QString::fromUtf8(utf8, sqlite3_value_bytes(argv[0]));
    QString out;
    out.reserve(in.size());
    // Going through UCS-4 keeps a character beyond U+FFFF whole; its two UTF-16 halves mapped one
    // by one would not change case.
    for (const char32_t c : in.toUcs4()) {
        const char32_t mapped = Map(c);
        out += QString::fromUcs4(&mapped, 1);
    }
    const QByteArray result = out.toUtf8();
    sqlite3_result_text(ctx, result.constData(), result.size(), SQLITE_TRANSIENT);
}

char32_t toUpper(char32_t c) { return QChar::toUpper(c); }
char32_t toLower(char32_t c) { return QChar::toLower(c); }

}  // namespace

int registerTextFunctions(sqlite3* db) {
    // Deterministic lets SQLite use the functions in indexes; innocuous lets views and triggers
    // call them even under a strict schema setting.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc = sqlite3_create_function_v2(db, "upper", 1, flags, nullptr, changeCase<toUpper>, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "lower", 1, flags, nullptr, changeCase<toLower>, nullptr, nullptr, nullptr);
    return rc;
}

}  // namespace plantdb

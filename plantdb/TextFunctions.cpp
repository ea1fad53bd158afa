/*
 * Gives a connection its own upper and lower through one callback template, with the case mapping
 * as its compile-time parameter.
 */
#include "plantdb/TextFunctions.h"

#include "platform/app/LetterByLetterCase.h"

namespace plantdb {
namespace {

using CaseMap = QString (*)(const QString&);

template <CaseMap Map>
void changeCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // The byte count is asked for after the text, since fetching the text may convert it to UTF-8
    // and change its length.
    const QByteArray result = Map(QString::fromUtf8(utf8, sqlite3_value_bytes(argv[0]))).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which die with result on return.
    sqlite3_result_text(ctx, result.constData(), result.size(), SQLITE_TRANSIENT);
}

}  // namespace

int registerTextFunctions(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc = sqlite3_create_function_v2(db, "upper", 1, flags, nullptr, changeCase<platform::upperLetterByLetter>,
                                        nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "lower", 1, flags, nullptr, changeCase<platform::lowerLetterByLetter>,
                                        nullptr, nullptr, nullptr);
    return rc;
}

}  // namespace plantdb

#include "platform/db/SqlitePragmas.h"

#include "platform/app/Exceptions.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace platform::db {
namespace {

// The pragma's value after the statement (its current one when `value` is null).
QString pragma(QSqlDatabase& connection, const QString& name, const QString& value = {}) {
    QSqlQuery q(connection);
    const QString statement = value.isNull() ? QStringLiteral("PRAGMA %1").arg(name)
                                             : QStringLiteral("PRAGMA %1 = %2").arg(name, value);
    if (!q.exec(statement)) throw EDatabaseError(q.lastError().text());
    return q.next() ? q.value(0).toString() : QString();
}

}  // namespace

SqlitePragmas::SqlitePragmas(QSqlDatabase connection, const Pragmas& pragmas) : connection_(connection) {
    try {
        for (const auto& [name, value] : pragmas) {
            const QString before = pragma(connection_, name);
            pragma(connection_, name, value);
            // Newest first, so a name given twice still ends at its original value: from 0,
            // setting 1 then 2 saves 1, 0, and restoring writes 1, then 0.
            previous_.prepend({name, before});
        }
    } catch (...) {
        restore();
        throw;
    }
}

SqlitePragmas::~SqlitePragmas() { restore(); }

void SqlitePragmas::restore() {
    for (const auto& [name, value] : previous_) QSqlQuery(connection_).exec(QStringLiteral("PRAGMA %1 = %2").arg(name, value));
    previous_.clear();
}

}  // namespace platform::db

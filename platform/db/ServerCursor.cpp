#include "platform/db/ServerCursor.h"

#include "platform/db/ServerCall.h"

#include <QAtomicInt>

namespace platform::db {
namespace {

// Cursor names are per session; every cursor of the process takes a name of its own.
QString newCursorName() {
    static QAtomicInt counter;
    return QStringLiteral("plant_cursor_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

QSqlQuery run(const QSqlDatabase& connection, const QString& statement) {
    // Not forward-only: the driver would then stream the rows and drop those not yet read when
    // another statement runs on the connection. A batch comes whole.
    QSqlQuery q(connection);
    if (const ServerCall call(connection); !q.exec(statement)) call.fail(q.lastError());
    return q;
}

}  // namespace

ServerCursor::ServerCursor(const QSqlDatabase& connection, const QString& statement, Life life)
    : connectionName_(connection.connectionName()) {
    const QString name = newCursorName();
    run(connection, QStringLiteral("DECLARE %1 NO SCROLL CURSOR %2 FOR\n%3")
                        .arg(name, life == Life::Held ? QStringLiteral("WITH HOLD") : QStringLiteral("WITHOUT HOLD"),
                             statement));
    name_ = name;
}

ServerCursor::~ServerCursor() { close(); }

QSqlQuery ServerCursor::fetch(int rows) {
    return run(QSqlDatabase::database(connectionName_, false),
               QStringLiteral("FETCH FORWARD %1 FROM %2").arg(rows).arg(name_));
}

void ServerCursor::close() {
    if (name_.isEmpty()) return;
    const QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    if (db.isOpen()) {
        // A server that keeps silent here is told by the connection's next call.
        const ServerCall call(db);
        QSqlQuery(db).exec(QStringLiteral("CLOSE ") + name_);
    }
    name_.clear();
}

}  // namespace platform::db

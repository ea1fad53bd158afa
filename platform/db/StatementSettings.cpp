#include "platform/db/StatementSettings.h"

#include "platform/app/Exceptions.h"
#include "platform/db/ServerCall.h"

#include <QSqlError>
#include <QSqlQuery>

namespace platform::db {
namespace {

QString literal(QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\''; }

QSqlQuery run(QSqlDatabase& connection, const QString& statement) {
    QSqlQuery q(connection);
    if (const ServerCall call(connection); !q.exec(statement)) call.fail(q.lastError());
    return q;
}

}  // namespace

StatementSettings::StatementSettings(QSqlDatabase connection, const ServerSettings& settings, bool inTransaction)
    : connection_(connection) {
    if (settings.isEmpty() && !inTransaction) return;
    // Both clocks agree only in the first statement of a transaction: when they differ, a block
    // opened before (by the host) is running, and the settings last until its end.
    QSqlQuery clocks = run(connection_, QStringLiteral("SELECT statement_timestamp() = transaction_timestamp()"));
    if (clocks.next() && clocks.value(0).toBool()) {
        if (const ServerCall call(connection_); !connection_.transaction()) call.fail(connection_.lastError());
        ownTransaction_ = true;
    }
    if (settings.isEmpty()) return;
    // All settings in one call to the server. Each exception block is a subtransaction of its own:
    // a refused setting is undone there, and the others and the transaction go on without it.
    QString block = QStringLiteral("DO $setting$BEGIN");
    for (const auto& [name, value] : settings)
        block += QStringLiteral("\nBEGIN PERFORM set_config(%1, %2, true); EXCEPTION WHEN OTHERS THEN NULL; END;")
                     .arg(literal(name), literal(value));
    run(connection_, block + QStringLiteral("\nEND$setting$"));
}

StatementSettings::~StatementSettings() {
    // A connection the server closed has no transaction left to end; a server that keeps silent
    // here is told by the connection's next call.
    if (!ownTransaction_ || !connection_.isOpen()) return;
    const ServerCall call(connection_);
    connection_.rollback();
}

void StatementSettings::commit() { end(&QSqlDatabase::commit); }

void StatementSettings::rollback() { end(&QSqlDatabase::rollback); }

void StatementSettings::end(bool (QSqlDatabase::*how)()) {
    if (!ownTransaction_) return;
    ownTransaction_ = false;
    if (const ServerCall call(connection_); !(connection_.*how)()) call.fail(connection_.lastError());
}

}  // namespace platform::db

#include "platform/db/StatementSettings.h"

#include "platform/app/Exceptions.h"

#include <QSqlError>
#include <QSqlQuery>

namespace platform::db {
namespace {

QString literal(QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\''; }

QSqlQuery run(QSqlDatabase& connection, const QString& statement) {
    QSqlQuery q(connection);
    if (!q.exec(statement)) throw EDatabaseError(q.lastError().text());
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
        if (!connection_.transaction()) throw EDatabaseError(connection_.lastError().text());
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
    // A connection the server closed has no transaction left to end.
    if (ownTransaction_ && connection_.isOpen()) connection_.rollback();
}

void StatementSettings::commit() {
    if (!ownTransaction_) return;
    ownTransaction_ = false;
    if (!connection_.commit()) throw EDatabaseError(connection_.lastError().text());
}

}  // namespace platform::db

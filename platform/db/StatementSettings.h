#pragma once
// Settings a statement runs with on a PostgreSQL server, for that statement alone: it runs in a
// transaction of its own (or in the one already open on the connection) where each setting is
// made with SET LOCAL, so it ends with the transaction and no other statement of the session sees
// it. A setting the server refuses (unknown to it, not allowed) is left as the server has it.
#include <QList>
#include <QPair>
#include <QSqlDatabase>

namespace platform::db {

using ServerSettings = QList<QPair<QString, QString>>;  // name, value

class StatementSettings {
public:
    // `inTransaction`: the statement needs a transaction even without settings (a cursor does).
    StatementSettings(QSqlDatabase connection, const ServerSettings& settings, bool inTransaction = false);
    // Ends the transaction it began: committed after commit(), rolled back otherwise.
    ~StatementSettings();
    StatementSettings(const StatementSettings&) = delete;
    StatementSettings& operator=(const StatementSettings&) = delete;

    void commit();
    // Ends the transaction it began now, rather than at its destruction, where a failure cannot be told.
    void rollback();
    // Whether it began the transaction (and so ends it), rather than running in one already open.
    bool ownsTransaction() const { return ownTransaction_; }

private:
    void end(bool (QSqlDatabase::*how)());

    QSqlDatabase connection_;
    bool ownTransaction_ = false;
};

}  // namespace platform::db

#pragma once
// A cursor on a PostgreSQL server over one statement, read a batch of rows at a time. The
// server's driver reads a whole result into memory at once: through the cursor a large result
// comes in parts, each let go once read, and other statements may run on the connection between
// two batches.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace platform::db {

class ServerCursor {
public:
    enum class Life {
        Transaction,  // ends with the transaction it is declared in (there must be one)
        Held,         // outlives it: the server keeps the whole result until the cursor closes
    };
    // Declares the cursor over the statement (parameters written in as literals); raises
    // EDatabaseError when the server refuses it.
    ServerCursor(const QSqlDatabase& connection, const QString& statement, Life life);
    ~ServerCursor();  // closes it
    ServerCursor(const ServerCursor&) = delete;
    ServerCursor& operator=(const ServerCursor&) = delete;

    // The next rows, at most `rows` of them (fewer: the last), in a query before its first row;
    // raises EDatabaseError when the server refuses to go on.
    QSqlQuery fetch(int rows);
    // Closes it now; a connection already closed took its cursors with it.
    void close();
    // Lets it go without closing it: the end of its transaction, which comes next, closes it.
    void leaveToTransactionEnd() { name_.clear(); }

private:
    QString connectionName_;
    QString name_;  // empty once closed
};

}  // namespace platform::db

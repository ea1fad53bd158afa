#pragma once
// Pragmas a statement runs with on the embedded database, for as long as it stays open: each is
// set before the statement runs and put back as it was when the statement closes, so that the
// connection (often the host's own) goes on as the host left it.
#include <QList>
#include <QPair>
#include <QSqlDatabase>

namespace platform::db {

using Pragmas = QList<QPair<QString, QString>>;  // name, value

class SqlitePragmas {
public:
    // Raises EDatabaseError when a pragma cannot be read or set.
    SqlitePragmas(QSqlDatabase connection, const Pragmas& pragmas);
    ~SqlitePragmas();  // puts each back, the last set first
    SqlitePragmas(const SqlitePragmas&) = delete;
    SqlitePragmas& operator=(const SqlitePragmas&) = delete;

private:
    void restore();

    QSqlDatabase connection_;
    Pragmas previous_;
};

}  // namespace platform::db

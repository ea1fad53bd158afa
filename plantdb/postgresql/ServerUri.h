#pragma once
// The address of a plant database on a PostgreSQL server, written as a connection URI:
//   postgresql://USER@HOST:PORT/DBNAME?host=/socket/folder&connect_timeout=5
// A "host" parameter names the folder of the server's Unix socket, "query_deadline" the seconds a
// statement may wait for the server; other parameters are the client library's connection options
// (for example options=-c statement_timeout=5000). The
// password never comes from the URI text shown to anyone: `display()` leaves it out.
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

namespace plantdb {

struct ServerUri {
    QString host;      // name or socket folder; empty for the client library's default
    int port = -1;     // -1 for the default
    QString database;
    QString user;
    QString password;  // only when the URI holds one; settings are the usual source
    QList<QPair<QString, QString>> options;
    // How long one statement may wait for the server before its connection is cut: the address's
    // "query_deadline" (seconds), else the setting PLANT_DB_QUERY_DEADLINE, else ten minutes.
    int queryDeadlineSeconds = kDefaultQueryDeadlineSeconds;

    static constexpr int kDefaultQueryDeadlineSeconds = 600;
    // Unless the address says otherwise: the wait for a connection, and TCP keepalives that tell a
    // server gone from the network.
    static constexpr int kDefaultConnectTimeoutSeconds = 10;

    // True for texts that start with "postgresql://" or "postgres://".
    static bool isUri(const QString& text);
    // Throws std::runtime_error naming what is wrong (never the password).
    static ServerUri parse(const QString& text);
    // Any text given as an address, as messages and the process list show it: its password and
    // the values of options not known to be harmless masked, on one line.
    static QString shownAddress(const QString& text);
    // Whether the text is an address that holds a password or a client key's (sslpassword),
    // which the process list shows to every user when the address is an argument.
    static bool holdsPassword(const QString& text);

    // The URI without its password, for messages.
    QString display() const;
    // Host, port, database, user, options (and the URI's password, if it has one).
    void applyTo(QSqlDatabase& db) const;
};

// Opens a QPSQL connection of that name to the server; `password` and `user` (from the settings)
// are used when the URI holds none. The opening as a whole, the driver's first statements
// included, is bounded by the URI's connect_timeout (platform::db::ServerOpening), the calls on
// the connection by its query deadline (platform::db::ServerCall). Throws std::runtime_error with a message that names the
// server and the account, and the reason, never the password; the failed connection is removed.
QSqlDatabase openServerConnection(const QString& connectionName, const QString& uri, const QString& password = {},
                                  const QString& user = {});

// Refuses a connection to a server database that is not a plant database (a table of each schema
// is missing), naming the database by `uri` without its password.
void requireServerPlantDatabase(const QSqlDatabase& db, const QString& uri);

}  // namespace plantdb

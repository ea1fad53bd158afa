/*
 * Manages a named Qt SQL connection that is either opened here or borrowed from the host by name.
 * `connection()` opens on demand, and closing first closes the registered queries, then removes
 * the connection only if this object opened it. Objects enter a shared registry on construction so
 * that `find()` can reach them by name. The SQLite preparer and the server connector are
 * process-wide hooks used by every instance.
 */
#include "platform/db/Database.h"

#include "platform/app/Exceptions.h"
#include "platform/db/Query.h"

#include <QFileInfo>
#include <QSqlError>
#include <QThread>

namespace platform::db {
namespace {

QList<Database*>& registry() {
    static QList<Database*> all;
    return all;
}

std::function<void(QSqlDatabase&)>& sqlitePreparer() {
    static std::function<void(QSqlDatabase&)> preparer;
    return preparer;
}

Database::ServerConnector& serverConnector() {
    static Database::ServerConnector connector;
    return connector;
}

// Makes each connection name unique; Qt would replace an existing connection if the same name were
// added again.
int nextConnectionNumber() {
    static int n = 0;
    return ++n;
}

}  // namespace

Database::Database(QObject* parent) : QObject(parent) { registry().append(this); }

Database::~Database() {
    registry().removeAll(this);
    try {
        close();
    } catch (...) {
        // Destruction never fails; a failing close leaves nothing to report to.
    }
    // Queries can outlive the database, so their back pointers are cleared.
    for (Query* q : datasets_) q->database_ = nullptr;
}

void Database::setDatabaseName(const QString& name) { databaseName_ = name; }

void Database::setParams(const QStringList& lines) {
    if (connected())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open database"));
    params_ = lines;
}

// Keys match without regard to case and the first match wins. "PASSWORD=a=b" yields "a=b", a line
// without "=" yields an empty string, and a missing key yields a null one.
QString Database::paramValue(const QString& name) const {
    for (const QString& line : params_) {
        const int eq = line.indexOf(u'=');
        const QString key = eq < 0 ? line : line.left(eq);
        if (key.compare(name, Qt::CaseInsensitive) == 0) return eq < 0 ? QString("") : line.mid(eq + 1);
    }
    return {};
}

QString Database::qtDriver() const {
    const QString d = driverName_.toUpper();
    if (d == u"ORACLE") return QStringLiteral("QOCI");
    if (d == u"SQLITE") return QStringLiteral("QSQLITE");
    if (d == u"POSTGRESQL") return QStringLiteral("QPSQL");
    return driverName_;
}

Dialect Database::dialect() const {
    QString driver = qtDriver();
    // A borrowed connection may use another driver than `driverName_` says, so the connection
    // itself is asked.
    if (state_ == State::Attached) driver = QSqlDatabase::database(connectionName_, false).driverName();
    if (driver == u"QSQLITE") return Dialect::Sqlite;
    return driver == u"QPSQL" ? Dialect::Postgres : Dialect::Oracle;
}

void Database::open() {
    if (connected()) return;
    const QString name = QStringLiteral("platform.db.%1.%2").arg(databaseName_).arg(nextConnectionNumber());
    // The connector has to register its connection under `name`, since later lookups go by that
    // name. Without a connector, PostgreSQL takes the general path below.
    if (qtDriver() == u"QPSQL" && serverConnector()) {
        try {
            serverConnector()(name, paramValue(QStringLiteral("SERVER NAME")), paramValue(QStringLiteral("PASSWORD")),
                              paramValue(QStringLiteral("USER NAME")));
        } catch (const std::exception& e) {
            // Callers get the same exception type whichever path failed.
            throw EDatabaseError(QString::fromUtf8(e.what()));
        }
    } else {
        QSqlDatabase db = QSqlDatabase::addDatabase(qtDriver(), name);
        if (!db.isValid()) {
            QSqlDatabase::removeDatabase(name);
            throw EDatabaseError(QStringLiteral("Database driver %1 is not available").arg(qtDriver()));
        }
        const QString server = paramValue(QStringLiteral("SERVER NAME"));
        // SQLite would make a new empty database in place of a missing one.
        if (db.driverName() == u"QSQLITE" && server != u":memory:" && !QFileInfo(server).isFile()) {
            // The handle must let go of the connection first; Qt warns about a connection still in
            // use when it is removed while a copy exists.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw EDatabaseError(QStringLiteral("The database file \"%1\" does not exist").arg(server));
        }
        db.setDatabaseName(server);
        db.setUserName(paramValue(QStringLiteral("USER NAME")));
        db.setPassword(paramValue(QStringLiteral("PASSWORD")));
        if (!db.open()) {
            // Read before the handle is reset, which would lose the error text.
            const QString message = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw EDatabaseError(message);
        }
        if (db.driverName() == u"QSQLITE" && sqlitePreparer()) sqlitePreparer()(db);
    }
    // Set only after success, so a failed open leaves the object's name and state unchanged.
    connectionName_ = name;
    state_ = State::Own;
    // Runs last, when the name and state already describe the new connection.
    if (onAfterConnect) onAfterConnect(*this);
}

void Database::close() {
    closeDatasets();
    if (state_ == State::Own) {
        {
            // The inner block ends this copy's life before `removeDatabase()` runs.
            QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(connectionName_);
    }
    state_ = State::Closed;
    connectionName_.clear();
}

// The handle is the UTF-8 name of a Qt connection that is already open. It is checked before
// `close()`, so a refused handle leaves the current connection in place.
void Database::attach(HostHandle handle) {
    const QString name = handle ? QString::fromUtf8(handle) : QString();
    // From another thread Qt answers with an invalid object: that handle is not ours to use.
    const bool usable = !name.isEmpty() && QSqlDatabase::contains(name) &&
                        QSqlDatabase::database(name, false).isValid() &&
                        QSqlDatabase::database(name, false).isOpen();
    if (!usable) throw EDatabaseError(QStringLiteral("Database handle owned by a different session"));
    close();
    connectionName_ = name;
    state_ = State::Attached;
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (db.driverName() == u"QSQLITE" && sqlitePreparer()) sqlitePreparer()(db);
}

void Database::detach() {
    // A connection opened here is left alone; `close()` ends that one.
    if (state_ != State::Attached) return;
    closeDatasets();
    state_ = State::Closed;
    connectionName_.clear();
}

void Database::closeDatasets() {
    // Looping over a copy stays valid if closing a query changes `datasets_`.
    const QList<Query*> open = datasets_;
    for (Query* q : open) q->close();
}

QSqlDatabase Database::connection() {
    if (!connected()) open();
    // The `false` keeps Qt from opening the connection by itself during the lookup.
    return QSqlDatabase::database(connectionName_, false);
}

void Database::setSqlitePreparer(std::function<void(QSqlDatabase&)> preparer) {
    sqlitePreparer() = std::move(preparer);
}

void Database::setServerConnector(ServerConnector connector) { serverConnector() = std::move(connector); }

// Ignores case; among equal names the object constructed first wins, and null means none matched.
Database* Database::find(const QString& name) {
    for (Database* d : registry())
        if (d->databaseName_.compare(name, Qt::CaseInsensitive) == 0) return d;
    return nullptr;
}

void Database::registerDataset(Query* q) {
    // Registering a query twice keeps one entry.
    if (!datasets_.contains(q)) datasets_.append(q);
}

void Database::unregisterDataset(Query* q) { datasets_.removeAll(q); }

}  // namespace platform::db

#pragma once
// The database component: one named connection that the module's queries reach by name.
// It either connects by itself from its parameters or is attached to a connection the host
// already opened (the host's handle), which it then never closes.
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>

namespace platform::db {

class Query;

enum class Dialect { Oracle, Sqlite, Postgres };

// The host's open connection: the Qt SQL connection name, as a NUL-terminated UTF-8 text.
using HostHandle = const char*;

class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject* parent = nullptr);
    ~Database() override;

    // Name by which queries find this database; names match regardless of letter case.
    void setDatabaseName(const QString& name);
    QString databaseName() const { return databaseName_; }
    // "ORACLE", "SQLITE" or "POSTGRESQL" (or a Qt SQL driver name such as "QOCI").
    void setDriverName(const QString& driver) { driverName_ = driver; }
    QString driverName() const { return driverName_; }
    void setLoginPrompt(bool on) { loginPrompt_ = on; }
    bool loginPrompt() const { return loginPrompt_; }
    void setSessionName(const QString& name) { sessionName_ = name; }
    QString sessionName() const { return sessionName_; }

    // Connection parameters, one "NAME=VALUE" line each. Replaceable only while detached.
    QStringList params() const { return params_; }
    void setParams(const QStringList& lines);
    // The value of the first line of that name (letter case ignored); null when none.
    QString paramValue(const QString& name) const;

    bool connected() const { return state_ != State::Closed; }
    bool attached() const { return state_ == State::Attached; }

    // Connects by itself from the parameters; runs the after-connect handler. A failing
    // handler raises its error while the connection stays open.
    void open();
    // Closes the datasets, then the own connection; an attached connection is only released.
    void close();
    // Attaches to the host's open connection; fails with "Database handle owned by a different
    // session" when the handle is not an open connection of this thread. No after-connect.
    void attach(HostHandle handle);
    // Forgets the host's connection; the host's connection stays open.
    void detach();
    void closeDatasets();

    // The live connection; connects by itself first when not connected.
    QSqlDatabase connection();
    Dialect dialect() const;

    std::function<void(Database&)> onAfterConnect;

    // Run on every SQLite connection right after it is opened or adopted (schemas, functions).
    static void setSqlitePreparer(std::function<void(QSqlDatabase&)> preparer);
    // Opens a PostgreSQL connection of the given name from the parameters SERVER NAME (the
    // server's URI), PASSWORD and USER NAME (the account when the URI names none); raises its
    // own error, naming the server, on failure.
    using ServerConnector = std::function<QSqlDatabase(const QString& name, const QString& server,
                                                       const QString& password, const QString& user)>;
    static void setServerConnector(ServerConnector connector);
    static Database* find(const QString& name);

private:
    friend class Query;
    void registerDataset(Query* q);
    void unregisterDataset(Query* q);
    QString qtDriver() const;

    enum class State { Closed, Own, Attached };
    State state_ = State::Closed;
    QString databaseName_;
    QString driverName_ = QStringLiteral("ORACLE");
    bool loginPrompt_ = false;
    QString sessionName_ = QStringLiteral("Default");
    QStringList params_;
    QString connectionName_;  // own connection's name, or the host's when attached
    QList<Query*> datasets_;
};

}  // namespace platform::db

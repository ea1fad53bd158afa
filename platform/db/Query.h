#pragma once
// The query component: a statement kept as a list of lines, named parameters (":name"),
// open/execute/close and a cursor over the rows. The statement is the Oracle text; a SQLite
// text may stand beside it for the embedded database, and a PostgreSQL text for a plant
// database on a PostgreSQL server, each chosen when the connection is of its kind.
#include "platform/db/Database.h"
#include "platform/db/ServerCursor.h"
#include "platform/db/SqlParameters.h"
#include "platform/db/SqlitePragmas.h"
#include "platform/db/StatementSettings.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace platform::db {

enum class FieldType { Integer, Float, Date, DateTime, String, Unknown };

class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(QObject* owner = nullptr, const QString& databaseName = QStringLiteral("Data_Base"));
    ~Query() override;

    QString databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name);

    // The Oracle statement, line by line (editable in place like any list of lines).
    QStringList& sql() { return sql_; }
    const QStringList& sql() const { return sql_; }
    // The SQLite counterpart; empty when the Oracle text runs on SQLite as it is.
    QStringList& sqliteSql() { return sqliteSql_; }
    // The PostgreSQL counterpart; empty when the Oracle text runs on PostgreSQL as it is.
    QStringList& postgresSql() { return postgresSql_; }
    void setSql(const QStringList& oracle, const QStringList& sqlite = {}, const QStringList& postgres = {});
    // Settings the statement runs with on a PostgreSQL server, for its own transaction only.
    void setServerSettings(const ServerSettings& settings) { serverSettings_ = settings; }
    // Pragmas the statement runs with on the embedded database while it is open (see SqlitePragmas).
    void setSqlitePragmas(const Pragmas& pragmas) { sqlitePragmas_ = pragmas; }

    // Parameter values by name (letter case ignored); a name used several times is one parameter.
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    QStringList paramNames() const;

    void open();      // runs the statement and positions on the first row
    // Runs a statement that returns no rows. A counterpart (SQLite or PostgreSQL) may hold
    // several statements, each ending with a line that ends in ";"; they run in order.
    void execSQL();
    void close();
    bool active() const { return active_; }
    // Rows read once, front to back: no row is kept once the cursor has left it, so a large
    // result does not stay in memory (on a server, the rows come through a cursor of the server a
    // batch at a time). Set before open(); going back (first() after next(), recordCount()) is
    // then refused.
    void setUniDirectional(bool on) { uniDirectional_ = on; }
    bool uniDirectional() const { return uniDirectional_; }

    bool eof() const { return !onRow_; }
    bool isEmpty() const { return active_ && !hasRows_; }
    void first();
    void next();
    int recordCount();  // reads to the end, then returns to the row it was on

    int fieldCount() const { return record_.count(); }
    QString fieldName(int i) const { return record_.fieldName(i); }
    int fieldIndex(const QString& name) const;  // -1 when there is no such field
    FieldType fieldType(int i) const;
    // Values of the current row; an unknown field name raises "Field 'X' not found".
    QVariant value(const QString& name) const;
    QVariant value(int i) const;
    QString asString(const QString& name) const;
    double asFloat(const QString& name) const;
    qint64 asInteger(const QString& name) const;
    QDateTime asDateTime(const QString& name) const;

    // The statement that runs on the current connection, and a prepared, bound query for
    // components that fetch rows themselves (grids, report pipelines).
    QString effectiveStatement();
    Dialect dialect() { return requireDatabase().dialect(); }
    QSqlDatabase connection() { return requireDatabase().connection(); }
    // The statement that runs, each parameter written in as a literal by the connection's driver
    // (as the server's driver sends bound values itself), for statements a server cannot prepare.
    QString statementWithLiterals();
    QSqlQuery preparedQuery();
    Database* database() const { return database_; }

private:
    friend class Database;
    Database& requireDatabase();
    // A statement ready to run: prepared with its values bound or, without parameters, run as it
    // is (a server prepares only queries and row changes, and would take a call of its own to
    // prepare it and another to drop it).
    struct ReadyStatement {
        QSqlQuery query;
        std::optional<QString> text;  // the statement run as it is; none when prepared
        bool exec() { return text ? query.exec(*text) : query.exec(); }
    };
    QSqlQuery newQuery(Database& db) const;
    QSqlQuery prepare(Database& db, const PositionalStatement& statement);
    ReadyStatement readyToRun(Database& db, const QString& statement);
    const QStringList& textFor(Dialect dialect) const;
    QStringList statementsToRun(Dialect dialect) const;
    void openCursor(Database& db, const QString& statement);
    // The transaction a cursor declared under `settings` lives in: theirs, the one an open cursor
    // of another query began, or the host's.
    static std::shared_ptr<StatementSettings> transactionOfCursor(Database& db,
                                                                  std::shared_ptr<StatementSettings> settings);
    void endReadCursor();
    QString withParameters(Database& db, const QString& statement) const;
    void requireBiDirectional() const;

    QString databaseName_;
    QStringList sql_, sqliteSql_, postgresSql_;
    QMap<QString, QVariant> params_;  // key: upper-case name
    ServerSettings serverSettings_;
    Pragmas sqlitePragmas_;
    Database* database_ = nullptr;
    QSqlQuery query_;  // the result, or the batch of the server's cursor being read
    QSqlRecord record_;
    // While open: the pragmas set for it, or the transaction and the cursor its rows come through.
    // Several queries' cursors open at once share the transaction the first began: it ends once
    // the last of them is read or closed.
    std::unique_ptr<SqlitePragmas> pragmasSet_;
    std::shared_ptr<StatementSettings> cursorTransaction_;
    std::unique_ptr<ServerCursor> cursor_;
    bool active_ = false, hasRows_ = false, onRow_ = false, onFirstRow_ = false;
    bool uniDirectional_ = false;
};

// The field type of values of that type.
FieldType fieldTypeOf(QMetaType type);

// Converts a value as the database returned it (SQLite keeps dates as text) to a date-time.
QDateTime toDateTime(const QVariant& v);

}  // namespace platform::db

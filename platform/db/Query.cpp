#include "platform/db/Query.h"

#include "platform/app/Exceptions.h"
#include "platform/db/ServerCall.h"
#include "platform/app/Logging.h"
#include "platform/db/SqlParameters.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QElapsedTimer>
#include <QSqlField>

#include <optional>

namespace platform::db {

namespace {

// A failed statement, logged at warning level and raised. Only the driver's message is logged:
// a statement's text may hold a password (the role statement does). A connection gone is told
// by the error alone, in one line: the driver's message would quote the statement's text.
[[noreturn]] void failed(const ServerCall& call, const QSqlQuery& q) {
    if (!call.connectionGone()) qCWarning(lcDb).noquote() << "statement failed:" << q.lastError().text();
    call.fail(q.lastError());
}

// A query's first line of code, to tell it in a log line: the values are bound, never in its
// text, so this is safe to show.
QString firstLine(const QString& statement) {
    for (const QString& line : statement.split(u'\n')) {
        const QString code = line.trimmed();
        if (!code.isEmpty() && !code.startsWith(QStringLiteral("--"))) return code.left(100);
    }
    return {};
}

// While the server's driver looks up the tables of a result's columns: a deadline that cuts the
// look-up leaves the driver trying each further column on the closed connection, each with a
// warning of its own. The cut is told once, by the error that follows; other messages pass.
class QuietClosedConnection {
public:
    QuietClosedConnection() { previous_ = qInstallMessageHandler(&filter); }
    ~QuietClosedConnection() { qInstallMessageHandler(previous_); }
    QuietClosedConnection(const QuietClosedConnection&) = delete;
    QuietClosedConnection& operator=(const QuietClosedConnection&) = delete;

private:
    static void filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtWarningMsg && message == QLatin1String("QSqlQuery::exec: database not open")) return;
        previous_(type, context, message);
    }
    static inline QtMessageHandler previous_ = nullptr;
};

// Rows of a server's cursor fetched at a time: about a megabyte of a report's rows.
constexpr int kCursorBatch = 1000;

}  // namespace

Query::Query(QObject* owner, const QString& databaseName) : QObject(owner), databaseName_(databaseName) {}

// Closed as close() does: letting an open statement go is a call to the server too.
Query::~Query() { close(); }

void Query::setDatabaseName(const QString& name) {
    close();
    databaseName_ = name;
}

void Query::setSql(const QStringList& oracle, const QStringList& sqlite, const QStringList& postgres) {
    close();
    sql_ = oracle;
    sqliteSql_ = sqlite;
    postgresSql_ = postgres;
}

void Query::setParam(const QString& name, const QVariant& value) { params_[name.toUpper()] = value; }

QVariant Query::param(const QString& name) const { return params_.value(name.toUpper()); }

QStringList Query::paramNames() const { return parameterNames(sql_.join(u'\n')); }

Database& Query::requireDatabase() {
    Database* db = Database::find(databaseName_);
    if (!db) throw EDatabaseError(QStringLiteral("Unknown database: %1").arg(databaseName_));
    return *db;
}

const QStringList& Query::textFor(Dialect dialect) const {
    const QStringList& counterpart = dialect == Dialect::Sqlite     ? sqliteSql_
                                     : dialect == Dialect::Postgres ? postgresSql_
                                                                    : sql_;
    return counterpart.isEmpty() ? sql_ : counterpart;
}

QString Query::effectiveStatement() { return textFor(requireDatabase().dialect()).join(u'\n'); }

QSqlQuery Query::newQuery(Database& db) const {
    QSqlQuery q(db.connection());
    // The server's driver streams a forward-only result and drops what is left of it as soon as
    // another statement runs on the connection (a report's bands run theirs between rows): a
    // unidirectional query reads the server's rows through a cursor of the server instead.
    q.setForwardOnly(uniDirectional_ && db.dialect() != Dialect::Postgres);
    return q;
}

QSqlQuery Query::prepare(Database& db, const PositionalStatement& statement) {
    QSqlQuery q = newQuery(db);
    const ServerCall call(db.connection());
    if (!q.prepare(statement.text)) failed(call, q);
    for (int i = 0; i < statement.occurrences.size(); ++i) q.bindValue(i, param(statement.occurrences[i]));
    return q;
}

Query::ReadyStatement Query::readyToRun(Database& db, const QString& statement) {
    const PositionalStatement positional = toPositional(statement);
    if (positional.occurrences.isEmpty()) return {newQuery(db), statement};
    return {prepare(db, positional), std::nullopt};
}

QString Query::statementWithLiterals() {
    Database& db = requireDatabase();
    return withParameters(db, textFor(db.dialect()).join(u'\n'));
}

QString Query::withParameters(Database& db, const QString& statement) const {
    const QSqlDriver* driver = db.connection().driver();
    return withLiterals(statement, [&](const QString& name) {
        const QVariant value = param(name);
        QSqlField field(name, value.metaType());
        field.setValue(value);
        return driver->formatValue(field);
    });
}

QSqlQuery Query::preparedQuery() {
    Database& db = requireDatabase();
    return prepare(db, toPositional(effectiveStatement()));
}

void Query::open() {
    if (active_) return;
    Database& db = requireDatabase();
    const QString statement = effectiveStatement();
    QElapsedTimer timer;
    timer.start();
    if (uniDirectional_ && db.dialect() == Dialect::Postgres) {
        openCursor(db, statement);
    } else {
        ReadyStatement toRun = readyToRun(db, statement);
        std::unique_ptr<SqlitePragmas> pragmas;
        if (db.dialect() == Dialect::Sqlite && !sqlitePragmas_.isEmpty())
            pragmas = std::make_unique<SqlitePragmas>(db.connection(), sqlitePragmas_);
        // The server's rows are fetched whole by the statement: the transaction of its settings
        // ends with it.
        StatementSettings settings(db.connection(), db.dialect() == Dialect::Postgres ? serverSettings_ : ServerSettings{});
        if (const ServerCall call(db.connection()); !toRun.exec()) failed(call, toRun.query);
        if (!toRun.query.isSelect()) throw EDatabaseError(QStringLiteral("Query returned no result set"));
        settings.commit();
        query_ = std::move(toRun.query);
        hasRows_ = onRow_ = query_.first();
        pragmasSet_ = std::move(pragmas);
    }
    qCDebug(lcDb).noquote() << "query ran in" << timer.elapsed() << "ms:" << firstLine(statement);
    // The driver asks the server for the tables of the result's columns.
    record_ = ServerCall::within(db.connection(), [&] {
        std::optional<QuietClosedConnection> quiet;
        if (db.dialect() == Dialect::Postgres) quiet.emplace();
        return query_.record();
    });
    database_ = &db;
    db.registerDataset(this);
    active_ = onFirstRow_ = true;
}

void Query::openCursor(Database& db, const QString& statement) {
    // The cursor lives in the transaction of the statement's settings, which stays open until the
    // query closes. It is read to its end: planned for all its rows, not for the first tenth the
    // server assumes of a cursor (which picks loops that cost dear over a whole large day).
    ServerSettings settings = serverSettings_;
    settings.append({QStringLiteral("cursor_tuple_fraction"), QStringLiteral("1")});
    auto transaction = std::make_shared<StatementSettings>(db.connection(), settings, true);
    auto cursor = std::make_unique<ServerCursor>(db.connection(), withParameters(db, statement),
                                                 ServerCursor::Life::Transaction);
    query_ = cursor->fetch(kCursorBatch);
    hasRows_ = onRow_ = query_.next();
    cursorTransaction_ = transactionOfCursor(db, std::move(transaction));
    cursor_ = std::move(cursor);
    if (!onRow_) endReadCursor();
}

std::shared_ptr<StatementSettings> Query::transactionOfCursor(Database& db,
                                                              std::shared_ptr<StatementSettings> settings) {
    if (settings->ownsTransaction()) return settings;
    // Declared in the transaction another query's cursor began, the cursor keeps it open too.
    for (const Query* q : db.datasets_)
        if (q->cursorTransaction_ && q->cursorTransaction_->ownsTransaction()) return q->cursorTransaction_;
    return settings;  // in the host's
}

// A cursor read to its end lets its transaction go, and the last cursor read in it ends it at
// once, where a server that keeps silent can still be told (closing a query cannot raise). In a
// transaction of the host it stays until the query closes.
void Query::endReadCursor() {
    if (!cursorTransaction_->ownsTransaction()) return;
    cursor_->leaveToTransactionEnd();
    cursor_.reset();
    if (cursorTransaction_.use_count() == 1) cursorTransaction_->rollback();
    cursorTransaction_.reset();
}

void Query::execSQL() {
    close();
    Database& db = requireDatabase();
    QSqlDatabase connection = db.connection();
    for (const QString& statement : statementsToRun(db.dialect())) {
        ReadyStatement toRun = readyToRun(db, statement);
        if (const ServerCall call(connection); !toRun.exec()) failed(call, toRun.query);
        ServerCall::within(connection, [&] { toRun.query.clear(); });  // a prepared statement is let go
    }
}

QStringList Query::statementsToRun(Dialect dialect) const {
    const QStringList& text = textFor(dialect);
    if (&text == &sql_) return {sql_.join(u'\n')};
    // A counterpart runs one statement at a time: a line ending in ";" ends a statement.
    QStringList statements;
    QStringList current;
    for (const QString& line : text) {
        current << line;
        if (line.trimmed().endsWith(u';')) {
            statements << current.join(u'\n');
            current.clear();
        }
    }
    if (!current.isEmpty()) statements << current.join(u'\n');
    return statements;
}

void Query::close() {
    if (!active_) return;
    {
        // A prepared statement is let go; a server that keeps silent is told by the next call.
        const ServerCall call(database_->connected() ? database_->connection() : QSqlDatabase());
        query_ = QSqlQuery();
    }
    // The statement is let go first: what the pragmas bound is freed with it.
    pragmasSet_.reset();
    // A cursor closes before its transaction ends (in a transaction of the host, or one other
    // cursors still need, it would otherwise stay until its end); the end of the query's own
    // transaction closes it.
    if (cursor_ && cursorTransaction_->ownsTransaction() && cursorTransaction_.use_count() == 1)
        cursor_->leaveToTransactionEnd();
    cursor_.reset();
    cursorTransaction_.reset();
    record_ = QSqlRecord();
    active_ = hasRows_ = onRow_ = onFirstRow_ = false;
    if (database_) database_->unregisterDataset(this);
    database_ = nullptr;
}

void Query::first() {
    if (!active_) return;
    if (uniDirectional_ && (!hasRows_ || onFirstRow_)) return;  // nothing to go back to
    requireBiDirectional();
    onRow_ = query_.first();
}

void Query::requireBiDirectional() const {
    if (uniDirectional_) throw EDatabaseError(QStringLiteral("Operation not allowed on a unidirectional dataset"));
}

void Query::next() {
    if (!active_ || !onRow_) return;
    onFirstRow_ = false;
    onRow_ = query_.next();
    // The server's cursor has more while its batches come full.
    if (!onRow_ && cursor_ && query_.size() == kCursorBatch) {
        query_ = cursor_->fetch(kCursorBatch);
        onRow_ = query_.next();
    }
    if (!onRow_ && cursor_) endReadCursor();
}

int Query::recordCount() {
    if (!active_ || !hasRows_) return 0;
    requireBiDirectional();
    const int at = onRow_ ? query_.at() : -1;
    int count = 0;
    for (bool ok = query_.first(); ok; ok = query_.next()) ++count;
    onRow_ = at >= 0 && query_.seek(at);
    return count;
}

int Query::fieldIndex(const QString& name) const {
    for (int i = 0; i < record_.count(); ++i)
        if (record_.fieldName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

FieldType Query::fieldType(int i) const {
    // SQLite reports the type of the value rather than of the column: look at the current row.
    QMetaType type = record_.field(i).metaType();
    if (onRow_) {
        const QVariant v = query_.value(i);
        if (!v.isNull()) type = v.metaType();
    }
    return fieldTypeOf(type);
}

FieldType fieldTypeOf(QMetaType type) {
    switch (type.id()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
            return FieldType::Integer;
        case QMetaType::Double: case QMetaType::Float:
            return FieldType::Float;
        case QMetaType::QDate:
            return FieldType::Date;
        case QMetaType::QDateTime:
            return FieldType::DateTime;
        case QMetaType::QString: case QMetaType::QByteArray:
            return FieldType::String;
        default:
            return FieldType::Unknown;
    }
}

QVariant Query::value(int i) const {
    if (!active_) throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (i < 0 || i >= record_.count()) throw EDatabaseError(QStringLiteral("Field index out of range"));
    return onRow_ ? query_.value(i) : QVariant();
}

QVariant Query::value(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0) throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return value(i);
}

QString Query::asString(const QString& name) const {
    const QVariant v = value(name);
    return v.isNull() ? QString("") : v.toString();
}

double Query::asFloat(const QString& name) const { return value(name).toDouble(); }

qint64 Query::asInteger(const QString& name) const { return value(name).toLongLong(); }

QDateTime Query::asDateTime(const QString& name) const { return toDateTime(value(name)); }

QDateTime toDateTime(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().startOfDay();
    const QString text = v.toString();
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid()) dt = d.startOfDay();
    }
    return dt;
}

}  // namespace platform::db

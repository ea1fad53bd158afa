#include "platform/db/Query.h"

#include "platform/app/Exceptions.h"
#include "platform/db/ServerCall.h"
#include "platform/app/Logging.h"
#include "platform/db/SqlParameters.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QElapsedTimer>
#include <QSqlField>

namespace platform::db {

namespace {

// A failed statement, logged at warning level and raised. Only the driver's message is logged:
// a statement's text may hold a password (the role statement does).
[[noreturn]] void failed(const ServerCall& call, const QSqlQuery& q) {
    qCWarning(lcDb).noquote() << "statement failed:" << q.lastError().text();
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

}  // namespace

Query::Query(QObject* owner, const QString& databaseName) : QObject(owner), databaseName_(databaseName) {}

Query::~Query() {
    if (database_) database_->unregisterDataset(this);
}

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

QSqlQuery Query::prepare(Database& db, const QString& text) {
    const PositionalStatement statement = toPositional(text);
    QSqlQuery q(db.connection());
    // The server's driver streams a forward-only result and drops what is left of it as soon as
    // another statement runs on the connection (a report's bands run theirs between rows): there
    // the rows are fetched whole, and a unidirectional query only refuses to go back.
    q.setForwardOnly(uniDirectional_ && db.dialect() != Dialect::Postgres);
    const ServerCall call(db.connection());
    if (!q.prepare(statement.text)) failed(call, q);
    for (int i = 0; i < statement.occurrences.size(); ++i) q.bindValue(i, param(statement.occurrences[i]));
    return q;
}

QString Query::statementWithLiterals() {
    Database& db = requireDatabase();
    const QSqlDriver* driver = db.connection().driver();
    return withLiterals(textFor(db.dialect()).join(u'\n'), [&](const QString& name) {
        const QVariant value = param(name);
        QSqlField field(name, value.metaType());
        field.setValue(value);
        return driver->formatValue(field);
    });
}

QSqlQuery Query::preparedQuery() {
    Database& db = requireDatabase();
    return prepare(db, effectiveStatement());
}

void Query::open() {
    if (active_) return;
    Database& db = requireDatabase();
    const QString statement = effectiveStatement();
    QElapsedTimer timer;
    timer.start();
    QSqlQuery q = prepare(db, statement);
    // The server's rows are fetched whole by the statement (see prepare): the transaction of its
    // settings ends with it.
    StatementSettings settings(db.connection(), db.dialect() == Dialect::Postgres ? serverSettings_ : ServerSettings{});
    if (const ServerCall call(db.connection()); !q.exec()) failed(call, q);
    qCDebug(lcDb).noquote() << "query ran in" << timer.elapsed() << "ms:" << firstLine(statement);
    if (!q.isSelect()) throw EDatabaseError(QStringLiteral("Query returned no result set"));
    settings.commit();
    query_ = std::move(q);
    record_ = query_.record();
    database_ = &db;
    db.registerDataset(this);
    active_ = true;
    hasRows_ = onRow_ = query_.first();
}

void Query::execSQL() {
    close();
    Database& db = requireDatabase();
    QSqlDatabase connection = db.connection();
    for (const QString& statement : statementsToRun(db.dialect())) {
        // A server prepares only queries and row changes: a statement without parameters (a
        // table dropped, a setting changed) runs as it is.
        if (toPositional(statement).occurrences.isEmpty()) {
            QSqlQuery q(connection);
            if (const ServerCall call(connection); !q.exec(statement)) failed(call, q);
            continue;
        }
        QSqlQuery q = prepare(db, statement);
        if (const ServerCall call(connection); !q.exec()) failed(call, q);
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
    query_ = QSqlQuery();
    record_ = QSqlRecord();
    active_ = hasRows_ = onRow_ = false;
    if (database_) database_->unregisterDataset(this);
    database_ = nullptr;
}

void Query::first() {
    if (!active_) return;
    if (uniDirectional_ && (!hasRows_ || query_.at() == 0)) return;  // nothing to go back to
    requireBiDirectional();
    onRow_ = query_.first();
}

void Query::requireBiDirectional() const {
    if (uniDirectional_) throw EDatabaseError(QStringLiteral("Operation not allowed on a unidirectional dataset"));
}

void Query::next() {
    if (active_ && onRow_) onRow_ = query_.next();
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

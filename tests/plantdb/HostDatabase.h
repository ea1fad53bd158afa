#pragma once
// Test support: a plant database opened the way the host opens it (its own Qt SQL connection,
// prepared for the plant) and adopted by the module's database component "Data_Base", which
// prepares it once more as the module does; on the embedded database or on a server.
#include "platform/app/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "plantdb/PlantDatabase.h"
#include "plantdb/PlantServer.h"
#include "plantdb/postgresql/ServerUri.h"

#include <QSqlDatabase>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace plantdb::test {

// A host connection named `name` to a plant database (a file, or a postgresql:// URI), adopted
// by "Data_Base" unless it is another clerk's (`adopted` false); closed on destruction.
class HostDatabase {
public:
    explicit HostDatabase(const QString& location, const QString& name = QStringLiteral("host"), bool adopted = true)
        : name_(name) {
        const bool server = ServerUri::isUri(location);
        if (server) {
            openServerConnection(name_, location);
        } else {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
            db.setDatabaseName(location);
            EXPECT_TRUE(db.open());
            plantdb::prepareConnection(db);
            platform::db::Database::setSqlitePreparer(&plantdb::prepareConnection);
        }
        if (!adopted) return;
        database_ = std::make_unique<platform::db::Database>();
        database_->setDatabaseName(QStringLiteral("Data_Base"));
        database_->setDriverName(server ? QStringLiteral("POSTGRESQL") : QStringLiteral("SQLITE"));
        database_->attach(name_.toUtf8().constData());
    }
    ~HostDatabase() {
        database_.reset();
        platform::db::Database::setSqlitePreparer({});
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
    bool onServer() const { return db().driverName() == u"QPSQL"; }

private:
    QString name_;
    std::unique_ptr<platform::db::Database> database_;
};

// A test's statement written for the embedded database, spelled for the server: the server
// functions are named "schema.routine" there (the embedded database cannot have dots in a
// function's name) and a select needs no "from dual".
inline QString serverSpelling(QString sql) {
    static const QRegularExpression routine(QStringLiteral("\\b(vorta(?:_fis|_pec)?)_(pkg_|to_char|set_nls|sysdate|set_role)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dual(QStringLiteral("\\s+from\\s+dual\\b"), QRegularExpression::CaseInsensitiveOption);
    return sql.replace(routine, QStringLiteral("\\1.\\2")).remove(dual);
}

// The statement as the connection's back end spells it.
inline QString spelledFor(const QSqlDatabase& db, const QString& sql) {
    return db.driverName() == u"QPSQL" ? serverSpelling(sql) : sql;
}

// Writes a session row (name, c_value, n_value bound in that order) of the connection's own
// session: the server keeps each session's rows apart by itself, the embedded database is told.
inline QString ownSessionRowInsert(const QSqlDatabase& db) {
    return db.driverName() == u"QPSQL"
               ? QStringLiteral("insert into vorta.vorta_session (name, c_value, n_value) values (?, ?, ?)")
               : QStringLiteral("insert into vorta.vorta_session (name, c_value, n_value, sessao) "
                                "values (?, ?, ?, vorta_userenv_sessionid())");
}

// Removes the session table (on the server a view of the session's own rows).
inline QString sessionTableDrop(const QSqlDatabase& db) {
    return db.driverName() == u"QPSQL" ? QStringLiteral("drop view vorta.vorta_session")
                                       : QStringLiteral("drop table vorta.vorta_session");
}

// The database's own words of an error: a server puts the severity before them and the context
// of the failing function after them.
inline std::string primaryMessage(const QString& message) {
    const QString severity = QStringLiteral("ERROR:  ");
    if (!message.startsWith(severity)) return message.toStdString();
    return message.mid(severity.size()).section(u'\n', 0, 0).toStdString();
}

// A statement on "Data_Base" in the embedded database's spelling, with its server spelling.
inline void prepare(platform::db::Query& q, const QString& sql, const QVariantMap& params) {
    q.setSql({sql}, {}, {serverSpelling(sql)});
    for (auto it = params.begin(); it != params.end(); ++it) q.setParam(it.key(), it.value());
}

// The first column of the first row of a statement on "Data_Base".
inline QVariant value(const QString& sql, const QVariantMap& params = {}) {
    platform::db::Query q;
    prepare(q, sql, params);
    q.open();
    return q.eof() ? QVariant() : q.value(0);
}

// Runs a statement on "Data_Base".
inline void run(const QString& sql, const QVariantMap& params = {}) {
    platform::db::Query q;
    prepare(q, sql, params);
    q.execSQL();
}

}  // namespace plantdb::test

#include "plantdb/PlantDatabase.h"

#include "plantdb/PlantServer.h"
#include "plantdb/RolePassword.h"
#include "plantdb/SqliteHandle.h"
#include "plantdb/postgresql/ServerSchema.h"
#include "plantdb/postgresql/ServerUri.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <stdexcept>

namespace plantdb {

void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

namespace {

// Hands the whole script to SQLite directly, since a QSqlQuery executes one statement at a time.
// It runs inside the transaction of createSchema, so a script must not begin or commit one itself.
void executeScript(QSqlDatabase& db, const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("Schema script missing: %1").arg(resource));
    const QByteArray script = file.readAll();
    char* error = nullptr;
    if (sqlite3_exec(sqliteHandle(db), script.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error);
        sqlite3_free(error);
        fail(QStringLiteral("%1: %2").arg(resource, message));
    }
}

}  // namespace

void storeRolePassword(QSqlDatabase& db) {
    const QByteArray password = qgetenv("PLANT_DB_ROLE_PASSWORD");
    if (password.isEmpty()) return;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO VORTA.ROLE_SENHA (ROLE, HASH) VALUES ('VORTA_USER', ?)"));
    q.addBindValue(QString::fromLatin1(rolePasswordRecord(password)));
    if (!q.exec()) fail(q.lastError().text());
}

void createSchema(QSqlDatabase& db) {
    if (!sqliteHandle(db)) fail(QStringLiteral("Plant database: not an open SQLite connection"));
    if (!db.transaction()) fail(db.lastError().text());
    try {
        for (const QString& schema : schemaNames())
            executeScript(db, QStringLiteral(":/plantdb/schema/%1.sql").arg(schema.toLower()));
        storeRolePassword(db);
    } catch (...) {
        // SQLite undoes table creation too, so the tables of earlier scripts go as well.
        db.rollback();
        throw;
    }
    if (!db.commit()) fail(db.lastError().text());
}

PlantConnection::PlantConnection(const QString& file, bool create)
    : name_(QStringLiteral("plantdb.") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    if (ServerUri::isUri(file)) {
        db_ = openServerConnection(name_, file, qEnvironmentVariable("PLANT_DB_PASSWORD"));
        return;
    }
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db_.setDatabaseName(file);
    if (!db_.open()) {
        const QString message = db_.lastError().text();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        fail(QCoreApplication::translate("plantdb", "Cannot open %1: %2").arg(file, message));
    }
    try {
        if (create)
            prepareNewDatabase(db_);
        else
            prepareConnection(db_);
    } catch (...) {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw;
    }
}

PlantConnection::~PlantConnection() {
    db_.close();
    // Qt wants no QSqlDatabase copy left when a connection name is removed, so the member lets go
    // first.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

void createDatabaseFile(const QString& file, bool force) {
    if (ServerUri::isUri(file)) return createServerDatabase(file, force);
    for (const QString& f : databaseFiles(file))
        if (QFile::exists(f)) fail(QCoreApplication::translate("plantdb", "%1 already exists; remove it first or choose another name").arg(f));
    try {
        PlantConnection connection(file, true);
        createSchema(connection.db());
    } catch (...) {
        for (const QString& f : databaseFiles(file)) QFile::remove(f);
        throw;
    }
}

}  // namespace plantdb

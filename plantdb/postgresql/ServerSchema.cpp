#include "plantdb/postgresql/ServerSchema.h"

#include "plantdb/PlantDatabase.h"
#include "plantdb/postgresql/ServerUri.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace plantdb {
namespace {

// Qt keeps connections by name, and adding one under a name in use replaces it; the UUID rules
// that out.
QString uniqueName() { return QStringLiteral("plantdb.server.") + QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Runs a script of several statements (the server takes them in one piece).
void runServerScript(QSqlDatabase& db, const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("Schema script missing: %1").arg(resource));
    QSqlQuery q(db);
    // Passed to exec() as plain text, not prepared: PostgreSQL allows only one statement in a
    // prepared query.
    if (!q.exec(QString::fromUtf8(file.readAll()))) fail(QStringLiteral("%1: %2").arg(resource, q.lastError().text()));
}

// A name cannot be bound as a value in CREATE DATABASE, so it is quoted: my"db becomes "my""db".
// Quoting also keeps capitals.
QString quotedIdentifier(const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// The clause that gives a new database a character type knowing every letter's case, when the
// server's own (a cluster made with the C or POSIX locale) changes only A to Z: the plant's
// searches by letter case compare UPPER and LOWER of accented words. The order of text stays
// the server's (C).
QString characterTypeClause(QSqlDatabase& maintenance) {
    QSqlQuery q(maintenance);
    const bool plainC = q.exec(QStringLiteral("SELECT datctype FROM pg_database WHERE datname = 'template1'")) &&
                        q.next() && (q.value(0).toString() == u"C" || q.value(0).toString() == u"POSIX");
    return plainC ? QStringLiteral(" TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C.UTF-8'") : QString();
}

// Refuses a database whose UPPER and LOWER change only A to Z (or mangle accented letters).
void requireCaseOfEveryLetter(QSqlDatabase& db, const ServerUri& uri) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT upper('ção') = 'ÇÃO' AND lower('ÇÃO') = 'ção', current_setting('lc_ctype'), "
                               "current_setting('server_encoding')")))
        fail(q.lastError().text());
    if (q.next() && !q.value(0).toBool())
        fail(QStringLiteral("%1 changes the case of the letters A to Z only (character type %2, encoding %3): the "
                            "plant's searches by letter case need every letter; create the database with ENCODING "
                            "'UTF8' and LC_CTYPE 'C.UTF-8' (or 'pt_BR.UTF-8')")
                 .arg(uri.display(), q.value(1).toString(), q.value(2).toString()));
}

// Connects to the server's maintenance database and creates the plant's database when missing.
void ensureDatabase(const ServerUri& uri, const QString& password) {
    ServerUri maintenance = uri;
    maintenance.database = QStringLiteral("postgres");
    const QString name = uniqueName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setPassword(password);
        maintenance.applyTo(db);
        // Without a maintenance database (or the right to use it) the plant database must exist.
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
            q.addBindValue(uri.database);
            const bool missing = q.exec() && !q.next();
            q = QSqlQuery(db);
            if (missing && !q.exec(QStringLiteral("CREATE DATABASE ") + quotedIdentifier(uri.database) +
                                   characterTypeClause(db)))
                fail(QStringLiteral("Cannot create the database %1: %2").arg(uri.display(), q.lastError().databaseText()));
        }
    }
    QSqlDatabase::removeDatabase(name);
}

// The role's password from the environment, as a bcrypt hash made by the server.
void storeServerRolePassword(QSqlDatabase& db) {
    const QByteArray password = qgetenv("PLANT_DB_ROLE_PASSWORD");
    if (password.isEmpty()) return;
    QSqlQuery q(db);
    // The schema vorta exists only once the scripts have run, so this must follow them. Cost 10
    // means 2^10 = 1024 rounds.
    q.prepare(QStringLiteral("INSERT INTO vorta.role_senha (role, hash) VALUES ('VORTA_USER', crypt(?, gen_salt('bf', 10)))"));
    q.addBindValue(QString::fromUtf8(password));
    if (!q.exec()) fail(q.lastError().text());
}

}  // namespace

void createServerDatabase(const QString& uriText, bool intoDatabaseWithTables) {
    const ServerUri uri = ServerUri::parse(uriText);
    const QString password = qEnvironmentVariable("PLANT_DB_PASSWORD");
    ensureDatabase(uri, password);
    const QString name = uniqueName();
    try {
        QSqlDatabase db = openServerConnection(name, uriText, password);
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = 'vorta'"))) fail(q.lastError().text());
        if (q.next()) fail(QStringLiteral("%1 already holds a plant database; drop it first or choose another database").arg(uri.display()));
        requireCaseOfEveryLetter(db, uri);
        if (!q.exec(QStringLiteral("SELECT table_schema || '.' || table_name FROM information_schema.tables "
                                   "WHERE table_schema NOT IN ('pg_catalog', 'information_schema') ORDER BY 1 LIMIT 1")))
            fail(q.lastError().text());
        if (q.next() && !intoDatabaseWithTables)
            fail(QStringLiteral("%1 already holds tables of its own (%2, ...); create the plant database in a new "
                                "database, or add --force to put it beside them")
                     .arg(uri.display(), q.value(0).toString()));
        if (!db.transaction()) fail(db.lastError().text());
        try {
            runServerScript(db, QStringLiteral(":/plantdb/postgresql/schema.sql"));
            runServerScript(db, QStringLiteral(":/plantdb/postgresql/functions.sql"));
            storeServerRolePassword(db);
        } catch (...) {
            db.rollback();
            throw;
        }
        if (!db.commit()) fail(db.lastError().text());
    } catch (...) {
        QSqlDatabase::removeDatabase(name);
        throw;
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace plantdb

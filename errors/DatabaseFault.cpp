/*
 * Tells whether an error comes from the shared database itself, and words that fault for the user.
 * databaseFault() runs three tests in a fixed order: the files of an embedded database, the
 * connection of a Postgres server, then the text of the message. Only the last test reads the
 * message; the first two look at the database as it is at that moment. faultText() turns the
 * result into translated text, and nothing is kept between calls.
 */
#include "errors/DatabaseFault.h"

#include "plantdb/PlantServer.h"
#include "platform/db/Database.h"
#include "platform/db/ServerCall.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <sqlite3.h>

namespace errors {
namespace {

platform::db::Database* sharedDatabase() { return platform::db::Database::find(QStringLiteral("Data_Base")); }

bool serverConnectionLost() {
    platform::db::Database* shared = sharedDatabase();
    // The tests run from left to right, so a missing database is never dereferenced and only an
    // open Postgres connection is examined. A server that was never connected therefore does not
    // count as lost.
    return shared && shared->connected() && shared->dialect() == platform::db::Dialect::Postgres &&
           platform::db::connectionLost(shared->connection());
}

// The main file of the shared embedded database (empty for a server or an in-memory one): the
// open connection's, or the file it would connect to.
QString embeddedFile() {
    platform::db::Database* shared = sharedDatabase();
    if (!shared || shared->dialect() != platform::db::Dialect::Sqlite) return {};
    const QString file = shared->connected() ? shared->connection().databaseName()
                                             : shared->paramValue(QStringLiteral("SERVER NAME"));
    // An in-memory database has no file to miss; the empty name makes filesGone() answer false.
    return file == u":memory:" ? QString() : file;
}

bool filesGone(const QString& mainFile) {
    if (mainFile.isEmpty()) return false;
    // One missing file of the set is enough, and a directory with the right name does not count as
    // the file.
    for (const QString& file : plantdb::databaseFiles(mainFile))
        if (!QFileInfo(file).isFile()) return true;
    return false;
}

// SQLite's own words for a damaged file and for a file that is no database, and the plant's for a
// database without the plant's tables.
bool damaged(const QString& rawMessage) {
    // The match is a case-sensitive substring, so words that a driver puts around SQLite's text do
    // no harm.
    return rawMessage.contains(QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT))) ||
           rawMessage.contains(QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB))) ||
           rawMessage.contains(QStringLiteral("is not a plant database"));
}

}  // namespace

DatabaseFault databaseFault(const QString& rawMessage) {
    // The files come first because a removed file can surface under many different messages. For a
    // Postgres database embeddedFile() is empty, so this test is false and the next one decides.
    if (filesGone(embeddedFile())) return DatabaseFault::Gone;
    if (serverConnectionLost()) return DatabaseFault::ConnectionLost;
    return damaged(rawMessage) ? DatabaseFault::Damaged : DatabaseFault::None;
}

QString faultText(DatabaseFault fault) {
    switch (fault) {
    case DatabaseFault::Damaged:
        // The context "DatabaseFault" is part of the lookup key in the translation files and must
        // stay the same there and here.
        return QCoreApplication::translate("DatabaseFault",
                                           "O banco de dados da planta está danificado ou não é um banco de dados "
                                           "da planta.\nPor favor, contacte o Setor de T.I.");
    case DatabaseFault::Gone:
        return QCoreApplication::translate("DatabaseFault",
                                           "O banco de dados da planta não existe mais: seus arquivos foram removidos "
                                           "ou movidos.\nFeche o sistema e contacte o Setor de T.I.");
    case DatabaseFault::ConnectionLost:
        return QCoreApplication::translate("DatabaseFault",
                                           "A conexão com o banco de dados da planta foi perdida.\nFeche o sistema e "
                                           "entre novamente.");
    // Without a default label the compiler can warn when a new fault has no text.
    case DatabaseFault::None: break;
    }
    return {};
}

}  // namespace errors

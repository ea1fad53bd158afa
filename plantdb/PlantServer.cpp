#include "plantdb/PlantServer.h"

#include "plantdb/BoundStatement.h"
#include "plantdb/LotFunctions.h"
#include "plantdb/SessionFunctions.h"
#include "plantdb/SqliteHandle.h"
#include "plantdb/TextFunctions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <stdexcept>
#include <string>

namespace plantdb {
namespace {

// What preparing a connection to a database file may do: only use an existing plant database,
// or make the schema files and "dual" of a new one.
enum class Schemas { MustExist, Create };

// Reads the connection's last error, so call it before another SQLite call replaces the message.
[[noreturn]] void fail(sqlite3* db, const char* what) {
    throw std::runtime_error(std::string("Plant database: ") + what + ": " + sqlite3_errmsg(db));
}

bool isAttached(sqlite3* db, const QString& schema) {
    BoundStatement q(db, "SELECT 1 FROM pragma_database_list WHERE upper(name) = upper(?1)");
    q.bindText(1, schema.toUtf8().constData());
    return q.step() == SQLITE_ROW;
}

[[noreturn]] void notAPlantDatabase(sqlite3* db, const QString& reason) {
    throw std::runtime_error(QCoreApplication::translate("plantdb", "%1 is not a plant database (%2); create one with 'plantdb create'")
                                 .arg(QString::fromUtf8(sqlite3_db_filename(db, "main")), reason)
                                 .toStdString());
}

bool isRegularFile(const QString& file) {
    const QFileInfo info(file);
    return info.exists() && info.isFile();
}

void attachSchemas(sqlite3* db, Schemas schemas) {
    const char* mainFile = sqlite3_db_filename(db, "main");
    const bool inMemory = !mainFile || !*mainFile;
    for (const QString& schema : schemaNames()) {
        if (isAttached(db, schema)) continue;
        const QString file = inMemory ? QStringLiteral(":memory:")
                                      : QString::fromUtf8(mainFile) + u'.' + schema.toLower();
        // Attaching a missing file would make an empty one beside a file that is not ours.
        if (!inMemory && schemas == Schemas::MustExist && !isRegularFile(file))
            notAPlantDatabase(db, QCoreApplication::translate("plantdb", "%1 is missing").arg(file));
        // Schema names are our own constants; only the file name is a parameter.
        BoundStatement attach(db, ("ATTACH DATABASE ?1 AS " + schema).toUtf8().constData());
        attach.bindText(1, file.toUtf8().constData());
        if (attach.step() != SQLITE_DONE) fail(db, "cannot attach schema");
    }
}

// A table of each schema, and "dual": an existing database has them all.
void requirePlantTables(sqlite3* db) {
    for (const char* table : {"main.dual", "VORTA.VORTA_SESSION", "VORTA_FIS.EMPRESA", "VORTA_PEC.LOTE_ABATE",
                              "VORTA_VEN.ENTIDADE"}) {
        sqlite3_stmt* probe = nullptr;
        // Compiling is enough to resolve the table name; no row is read, so an empty table passes.
        const int rc = sqlite3_prepare_v2(db, (std::string("SELECT 1 FROM ") + table).c_str(), -1, &probe, nullptr);
        // After a failed prepare probe is null, and finalizing null does nothing, so the error
        // message is still there for notAPlantDatabase.
        sqlite3_finalize(probe);
        if (rc != SQLITE_OK) notAPlantDatabase(db, QString::fromUtf8(sqlite3_errmsg(db)));
    }
}

// The write-ahead log lets a long report read while other clerks write their session rows.
void useWriteAheadLog(sqlite3* db) {
    for (const QString& schema : QStringList{QStringLiteral("main")} + schemaNames()) {
        const std::string pragma = "PRAGMA " + schema.toStdString() + ".journal_mode";
        std::string mode;
        {
            // The block ends this statement before the switch, because SQLite refuses to change to
            // the write-ahead log while another statement is running.
            BoundStatement current(db, pragma.c_str());
            if (current.step() != SQLITE_ROW) fail(db, "cannot read the journal mode");
            mode = reinterpret_cast<const char*>(sqlite3_column_text(current.get(), 0));
        }
        // Each attached database has its own mode. WAL stays set in the file, so one already
        // switched needs no write; an in-memory database reports "memory" and cannot use the log.
        if (mode == "wal" || mode == "memory") continue;
        if (sqlite3_exec(db, (pragma + " = WAL").c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(db, "cannot switch to the write-ahead log");
    }
}

void ensureDual(sqlite3* db) {
    if (sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS main.dual (DUMMY TEXT)", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db, "cannot create dual");
    BoundStatement hasRow(db, "SELECT 1 FROM main.dual");
    // Inserting only into an empty table keeps dual at one row however often a database is
    // prepared.
    if (hasRow.step() == SQLITE_ROW) return;
    if (sqlite3_exec(db, "INSERT INTO main.dual (DUMMY) VALUES ('X')", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db, "cannot fill dual");
}

// Registered functions compile; unknown ones do not.
bool functionsRegistered(sqlite3* db) {
    sqlite3_stmt* probe = nullptr;
    const int rc = sqlite3_prepare_v2(db, "SELECT vorta_pkg_vorta_get_empresa()", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    return rc == SQLITE_OK;
}

}  // namespace

QStringList schemaNames() {
    return {QStringLiteral("VORTA"), QStringLiteral("VORTA_FIS"), QStringLiteral("VORTA_PEC"), QStringLiteral("VORTA_VEN")};
}

// The main file comes first, then the schemas. createDatabaseFile deletes these names after a
// failure, so the list must hold nothing that the database does not own.
QStringList databaseFiles(const QString& mainFile) {
    QStringList files{mainFile};
    for (const QString& schema : schemaNames()) files << mainFile + u'.' + schema.toLower();
    return files;
}

namespace {

void prepare(QSqlDatabase& db, Schemas schemas) {
    sqlite3* handle = sqliteHandle(db);
    if (!handle) throw std::runtime_error("Plant database: not an open SQLite connection");
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    const char* mainFile = sqlite3_db_filename(handle, "main");
    const bool inMemory = !mainFile || !*mainFile;
    attachSchemas(handle, schemas);
    if (inMemory || schemas == Schemas::Create)
        ensureDual(handle);
    else
        requirePlantTables(handle);
    if (!inMemory) useWriteAheadLog(handle);
    // One function stands for the whole set. Registering again would replace the functions, and
    // with them the lot statements kept for this connection.
    if (functionsRegistered(handle)) return;
    if (registerSessionFunctions(handle) != SQLITE_OK || registerLotFunctions(handle) != SQLITE_OK ||
        registerTextFunctions(handle) != SQLITE_OK)
        fail(handle, "cannot register the plant's functions");
}

}  // namespace

void prepareConnection(QSqlDatabase& db) { prepare(db, Schemas::MustExist); }

void prepareNewDatabase(QSqlDatabase& db) { prepare(db, Schemas::Create); }

void useLeanPageCaches() { sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0); }

}  // namespace plantdb

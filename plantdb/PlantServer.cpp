#include "plantdb/PlantServer.h"

#include "plantdb/BoundStatement.h"
#include "plantdb/LotFunctions.h"
#include "plantdb/SessionFunctions.h"
#include "plantdb/SqliteHandle.h"
#include "plantdb/TextFunctions.h"

#include <stdexcept>

namespace plantdb {
namespace {

[[noreturn]] void fail(sqlite3* db, const char* what) {
    throw std::runtime_error(std::string("Plant database: ") + what + ": " + sqlite3_errmsg(db));
}

bool isAttached(sqlite3* db, const QString& schema) {
    BoundStatement q(db, "SELECT 1 FROM pragma_database_list WHERE upper(name) = upper(?1)");
    q.bindText(1, schema.toUtf8().constData());
    return q.step() == SQLITE_ROW;
}

void attachSchemas(sqlite3* db) {
    const char* mainFile = sqlite3_db_filename(db, "main");
    const bool inMemory = !mainFile || !*mainFile;
    for (const QString& schema : schemaNames()) {
        if (isAttached(db, schema)) continue;
        const QString file = inMemory ? QStringLiteral(":memory:")
                                      : QString::fromUtf8(mainFile) + u'.' + schema.toLower();
        // Schema names are our own constants; only the file name is a parameter.
        BoundStatement attach(db, ("ATTACH DATABASE ?1 AS " + schema).toUtf8().constData());
        attach.bindText(1, file.toUtf8().constData());
        if (attach.step() != SQLITE_DONE) fail(db, "cannot attach schema");
    }
}

void ensureDual(sqlite3* db) {
    if (sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS main.dual (DUMMY TEXT)", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db, "cannot create dual");
    BoundStatement hasRow(db, "SELECT 1 FROM main.dual");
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

QStringList databaseFiles(const QString& mainFile) {
    QStringList files{mainFile};
    for (const QString& schema : schemaNames()) files << mainFile + u'.' + schema.toLower();
    return files;
}

void prepareConnection(QSqlDatabase& db) {
    sqlite3* handle = sqliteHandle(db);
    if (!handle) throw std::runtime_error("Plant database: not an open SQLite connection");
    attachSchemas(handle);
    ensureDual(handle);
    if (functionsRegistered(handle)) return;
    if (registerSessionFunctions(handle) != SQLITE_OK || registerLotFunctions(handle) != SQLITE_OK ||
        registerTextFunctions(handle) != SQLITE_OK)
        fail(handle, "cannot register the plant's functions");
}

}  // namespace plantdb

#pragma once
// The plant database's server-side logic in a form SQLite runs: on every SQLite connection the
// schemas VORTA, VORTA_FIS, VORTA_PEC and VORTA_VEN are attached (so schema-qualified names
// resolve) and the plant's functions are registered (current company per connection, national
// language settings, error-message translation, accounting inconsistencies, server clock, the
// lot functions of the report query, and upper and lower for every letter).
#include <QSqlDatabase>
#include <QStringList>

namespace plantdb {

// Attaches the schemas beside the connection's database file ("<file>.vorta", "<file>.vorta_fis",
// "<file>.vorta_pec", "<file>.vorta_ven"; in-memory schemas for an in-memory database), makes
// sure the one-row table "dual" exists and registers the functions. Safe to call again on a
// prepared connection: nothing is attached twice and the session state is kept. Database files
// use the write-ahead log (a long report never blocks a writer) and wait up to kBusyTimeoutMs
// for another writer.
// Throws std::runtime_error when the connection is not an open SQLite connection, a schema
// cannot be attached, or the file is not a plant database (nothing is then created or written).
void prepareConnection(QSqlDatabase& db);
// The same for a new database file: makes the schema files and "dual".
void prepareNewDatabase(QSqlDatabase& db);

// For a program that opens plant databases for one short run (the host's report command): each
// connection, attached schema and temporary table of a statement then takes page-cache memory
// page by page as it reads, instead of setting twenty pages aside at once, most of which such a
// run never reads. Only a call before the process's first SQLite connection counts.
void useLeanPageCaches();

// How long a statement waits for another connection's write to end.
inline constexpr int kBusyTimeoutMs = 60000;

// The schema names, and the files that make up the database whose main file is given.
QStringList schemaNames();
QStringList databaseFiles(const QString& mainFile);

}  // namespace plantdb

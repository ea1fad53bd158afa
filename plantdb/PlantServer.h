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
// prepared connection: nothing is attached twice and the session state is kept.
// Throws std::runtime_error when the connection is not an open SQLite connection or a schema
// cannot be attached.
void prepareConnection(QSqlDatabase& db);

// The schema names, and the files that make up the database whose main file is given.
QStringList schemaNames();
QStringList databaseFiles(const QString& mainFile);

}  // namespace plantdb

#pragma once
// The plant database's server-side logic in a form SQLite runs: on every SQLite connection the
// schemas VORTA, VORTA_FIS, VORTA_PEC and VORTA_VEN are attached (so schema-qualified names
// resolve) and the plant's functions are registered (current company per connection, national
// language settings, error-message translation, accounting inconsistencies, server clock, and
// the lot functions of the report query).
#include <QSqlDatabase>

namespace plantdb {

// Attaches the schemas beside the connection's database file and registers the functions.
// Safe to call again on a prepared connection.
void prepareConnection(QSqlDatabase& db);

}  // namespace plantdb

#pragma once
// Creating the plant database on a PostgreSQL server: the database itself when the server has
// none of that name, then the four schemas with tables, reference rows and the plant's
// functions. Failures throw std::runtime_error.
#include <QString>

namespace plantdb {

// Refuses a database that already holds the schema VORTA, one whose UPPER and LOWER change only
// A to Z, and one that holds other tables unless `intoDatabaseWithTables` (another program's
// database is not filled by mistake). A database made here changes the case of every letter,
// also on a server made with the C locale. The password
// comes from PLANT_DB_PASSWORD when the URI holds none.
void createServerDatabase(const QString& uri, bool intoDatabaseWithTables = false);

}  // namespace plantdb

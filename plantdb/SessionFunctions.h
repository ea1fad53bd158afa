#pragma once
// Functions of the plant's session and service packages: current company, national-language
// settings, role, server clock, error-message translation and accounting inconsistencies.
// Each connection keeps its own session state (company 1, the database's date format).
#include <sqlite3.h>

namespace plantdb {

// Returns SQLITE_OK or the error code of the first registration that failed.
int registerSessionFunctions(sqlite3* db);

}  // namespace plantdb

#pragma once
// Functions of the cattle packages that the report query calls per lot: rancher names, rural
// property, transit certificates, pens and cattle kinds. Each is one statement over the
// VORTA_PEC tables, NULL when it finds nothing. Each connection prepares each statement once and
// finalizes them when it closes (through its close trace: a trace set later on the connection
// must keep SQLITE_TRACE_CLOSE calling ours, or the connection cannot close).
#include <sqlite3.h>

namespace plantdb {

// Returns SQLITE_OK or the error code of the first registration that failed.
int registerLotFunctions(sqlite3* db);

}  // namespace plantdb

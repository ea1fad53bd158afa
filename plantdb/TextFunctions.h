#pragma once
// UPPER and LOWER as the plant's Oracle database has them: every letter changes case, accented
// ones included ("redenção" and "REDENÇÃO" are one word to a case-blind search). SQLite's own
// functions change only A to Z.
#include <sqlite3.h>

namespace plantdb {

// Replaces the connection's upper(text) and lower(text). Returns SQLITE_OK or the error code of
// the registration that failed.
int registerTextFunctions(sqlite3* db);

}  // namespace plantdb

#pragma once
// The archive of the ante-mortem documents in the plant database (VORTA_PEC.DOCUMENTO_ANTE_MORTEM),
// as the module that writes it and the tools that read it both know it. `plantdb create` makes the
// table on SQLite and PostgreSQL; plantdb/oracle/documento_ante_mortem.sql is its Oracle DDL.

namespace plantdb::archive {

// Whether the database holds the archive table: one row, whose one column counts it (0 or 1).
inline constexpr char kTableExistsOracle[] =
    "SELECT COUNT(*) QUANTIDADE FROM ALL_TABLES WHERE OWNER = 'VORTA_PEC' AND TABLE_NAME = 'DOCUMENTO_ANTE_MORTEM'";
inline constexpr char kTableExistsSqlite[] =
    "SELECT COUNT(*) QUANTIDADE FROM VORTA_PEC.SQLITE_MASTER WHERE TYPE = 'table' AND NAME = 'DOCUMENTO_ANTE_MORTEM'";
inline constexpr char kTableExistsPostgres[] =
    "SELECT CASE WHEN to_regclass('vorta_pec.documento_ante_mortem') IS NULL THEN 0 ELSE 1 END QUANTIDADE";

}  // namespace plantdb::archive

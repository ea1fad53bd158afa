#pragma once
// The statements of the ante-mortem report: the report query Q_Relatorio, one row per slaughter
// lot of a day, as the plant's Oracle text and as its counterparts for the embedded SQLite
// database and a PostgreSQL server (parameters DATA_ABATE, CODIGO_EMPRESA, ORDENACAO,
// HABILITACAO in each), one file each in sql/, and the one-row query Q_verso that drives the
// back page.
#include "platform/db/SqlitePragmas.h"
#include "platform/db/StatementSettings.h"

#include <QStringList>

namespace platform::db {
class Query;
}

QStringList antemortemOracleSql();
QStringList antemortemSqliteSql();
// The same rows on a plant database on a PostgreSQL server.
QStringList antemortemPostgresSql();
// What the report query runs with on a PostgreSQL server: no JIT compilation, which a large day's
// estimated cost starts for seconds that a statement run once never earns back, index reads
// costed as reads from memory, so that the day's lots are looked up rather than whole tables
// hashed, and no merge joins.
platform::db::ServerSettings antemortemServerSettings();
// What the report query runs with on the embedded database: a cap on SQLite's memory while its
// rows are read, so that the steps it keeps (the lots, their texts, the sorted rows) go to its
// temporary files instead of growing with the day.
platform::db::Pragmas antemortemSqlitePragmas();
QStringList versoSql();
// Sets the report statement, in its three texts, and what it runs with on `query`.
void prepareReportQuery(platform::db::Query& query);
// The companies with lots on the day (DATA_ABATE) among those chosen (CODIGO_EMPRESA, 0 for all),
// by code, with how many lots each has (LOTES), as the Oracle text and its SQLite and PostgreSQL
// counterparts.
QStringList firmsOfTheDayOracleSql();
QStringList firmsOfTheDaySqliteSql();
QStringList firmsOfTheDayPostgresSql();

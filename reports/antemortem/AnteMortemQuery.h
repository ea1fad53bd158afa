#pragma once
// The statements of the ante-mortem report: the report query Q_Relatorio, one row per slaughter
// lot of a day, as the plant's Oracle text and as its counterpart for the embedded SQLite
// database (parameters DATA_ABATE, CODIGO_EMPRESA, ORDENACAO, HABILITACAO in both), and the
// one-row query Q_verso that drives the back page.
#include <QStringList>

QStringList antemortemOracleSql();
QStringList antemortemSqliteSql();
// The same rows on a plant database on a PostgreSQL server.
QStringList antemortemPostgresSql();
QStringList versoSql();

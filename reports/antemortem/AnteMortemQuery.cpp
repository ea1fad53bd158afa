#include "reports/antemortem/AnteMortemQuery.h"

#include "platform/db/Query.h"

#include <QFile>

// The statements are a resource of the library, registered by a static initialiser that may run
// after the first caller.
static void registerStatements() { Q_INIT_RESOURCE(antemortem_statements); }

namespace {

// A statement file's lines (it ends with a line break).
QStringList statementLines(const char* dialect) {
    registerStatements();
    QFile file(QStringLiteral(":/antemortem/sql/antemortem.%1.sql").arg(QLatin1String(dialect)));
    if (!file.open(QIODevice::ReadOnly)) qFatal("The report statement %s is missing from the library", dialect);
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    lines.removeLast();
    return lines;
}

}  // namespace

QStringList antemortemOracleSql() {
    static const QStringList lines = statementLines("oracle");
    return lines;
}

QStringList antemortemSqliteSql() {
    static const QStringList lines = statementLines("sqlite");
    return lines;
}

QStringList antemortemPostgresSql() {
    static const QStringList lines = statementLines("postgresql");
    return lines;
}

// The day's lots are looked up by index in tables the server holds in memory while the plant works;
// the server's default cost of a page read at random (4, a spinning disk's) made the planner hash
// whole tables instead. 1.1 is the usual figure for data in memory or on solid-state disks. Merge
// joins never win on a day's rows, yet costing them reads the ends of the joined columns' indexes,
// a sixth of the planning in each new session.
platform::db::ServerSettings antemortemServerSettings() {
    return {{QStringLiteral("jit"), QStringLiteral("off")},
            {QStringLiteral("random_page_cost"), QStringLiteral("1.1")},
            {QStringLiteral("enable_mergejoin"), QStringLiteral("off")}};
}

// 8 MiB: what a day of a few hundred lots uses anyway; past it SQLite's page caches give pages back
// and its sorts go to their temporary files in parts.
platform::db::Pragmas antemortemSqlitePragmas() { return {{QStringLiteral("soft_heap_limit"), QStringLiteral("8388608")}}; }

QStringList versoSql() { return {QStringLiteral("select distinct 1 from vorta.config_vorta")}; }

void prepareReportQuery(platform::db::Query& query) {
    query.setSql(antemortemOracleSql(), antemortemSqliteSql(), antemortemPostgresSql());
    query.setServerSettings(antemortemServerSettings());
    query.setSqlitePragmas(antemortemSqlitePragmas());
}

namespace {

QStringList firmsOfTheDay(const QString& day) {
    return {QStringLiteral("SELECT O.CODIGO_EMPRESA, COUNT(*) LOTES"),
            QStringLiteral("FROM VORTA_PEC.LOTE_ABATE L, VORTA_PEC.ORDEM_COMPRA_GADO O"),
            QStringLiteral("WHERE L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO"),
            QStringLiteral("AND L.DATA = %1").arg(day),
            QStringLiteral("AND O.CODIGO_EMPRESA = CASE WHEN :CODIGO_EMPRESA = 0 THEN O.CODIGO_EMPRESA ELSE :CODIGO_EMPRESA END"),
            QStringLiteral("GROUP BY O.CODIGO_EMPRESA"),
            QStringLiteral("ORDER BY O.CODIGO_EMPRESA")};
}

}  // namespace

QStringList firmsOfTheDayOracleSql() { return firmsOfTheDay(QStringLiteral(":DATA_ABATE")); }
QStringList firmsOfTheDaySqliteSql() { return firmsOfTheDay(QStringLiteral("DATE(:DATA_ABATE)")); }
QStringList firmsOfTheDayPostgresSql() { return firmsOfTheDay(QStringLiteral("CAST(:DATA_ABATE AS date)")); }

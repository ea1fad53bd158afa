// How long the embedded plant database takes to seed, and to answer the report query on a
// day of 1,000 to 10,000 lots (all companies).
#include "plantdb/DemoData.h"
#include "plantdb/PlantDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "reports/antemortem/AnteMortemQuery.h"

#include <benchmark/benchmark.h>

namespace {

// The stress fill and the report's DATA_ABATE parameter share this day, so the query asks for the
// day that was filled.
const QDate kDay(2026, 12, 15);

void BM_CreateDemoDatabase(benchmark::State& state) {
    for (auto _ : state) {
        // An in-memory SQLite database lasts only as long as its connection, so each pass seeds an
        // empty one, and opening and closing it count in the time.
        plantdb::PlantConnection connection(QStringLiteral(":memory:"));
        plantdb::createSchema(connection.db());
        plantdb::fillDemo(connection.db(), 1, kDay);
    }
}
BENCHMARK(BM_CreateDemoDatabase)->Unit(benchmark::kMillisecond);

void BM_ReportQuery(benchmark::State& state) {
    plantdb::PlantConnection connection(QStringLiteral(":memory:"));
    plantdb::createSchema(connection.db());
    // Filled once, before the loop, so the seeding stays out of the query's time.
    plantdb::fillStress(connection.db(), kDay, int(state.range(0)), 1);
    platform::db::Database database;
    database.setDatabaseName(QStringLiteral("Data_Base"));
    database.setDriverName(QStringLiteral("SQLITE"));
    database.attach(connection.db().connectionName().toUtf8().constData());
    int rows = 0;
    for (auto _ : state) {
        platform::db::Query q;
        q.setSql(antemortemOracleSql(), antemortemSqliteSql());
        q.setParam(QStringLiteral("DATA_ABATE"), kDay);
        q.setParam(QStringLiteral("CODIGO_EMPRESA"), 0.0);
        q.setParam(QStringLiteral("ORDENACAO"), 1.0);
        q.setParam(QStringLiteral("HABILITACAO"), 0);
        q.open();
        // Walking to the end makes the time cover reading every row. The count restarts at 0 each
        // pass, so the counter shows one pass's rows, not their sum.
        for (rows = 0; !q.eof(); q.next()) ++rows;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ReportQuery)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

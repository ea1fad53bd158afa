// The report query on a plant database on a PostgreSQL server, checked row by row against the
// report worked out from the raw tables, as on the embedded database.
#include "tests/antemortem_query/ReportRows.h"
#include "tests/postgresql/ServerTestDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

using namespace antemortem::test;
using namespace plantdb::test;

namespace {

const QDate kToday(2026, 12, 15);

// One value of a statement run on the connection as it is.
QString valueOf(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q.value(0).toString();
}

// The steps of a plan (EXPLAIN ANALYZE, VERBOSE, as JSON) that repeat work for each row: an
// aggregate run more than once, one of the plant's functions called in a step that runs more
// than once or on more than one row, or the result of another step (which has no index) read
// again for each row.
void collectWorkPerRow(const QJsonObject& step, QStringList& found) {
    static const QRegularExpression plantFunction(QStringLiteral("\\bvorta\\w*\\.\\w+\\("));
    const double loops = step["Actual Loops"].toDouble();
    const double rows = step["Actual Rows"].toDouble();
    QJsonObject own = step;
    own.remove("Plans");
    const QString text = QString::fromUtf8(QJsonDocument(own).toJson(QJsonDocument::Compact));
    if (step["Node Type"].toString().endsWith("Aggregate") && loops > 1)
        found << QStringLiteral("aggregate run %1 times: %2").arg(loops).arg(text.left(300));
    if (plantFunction.match(text).hasMatch() && (loops > 1 || rows > 1))
        found << QStringLiteral("function called on %1 rows x %2: %3").arg(rows).arg(loops).arg(text.left(300));
    const double read = rows + step["Rows Removed by Filter"].toDouble();  // each per loop
    if (step["Node Type"].toString() == "CTE Scan" && loops > 1 && read > 1)
        found << QStringLiteral("step read %1 times: %2").arg(loops).arg(text.left(300));
    for (const QJsonValue child : step["Plans"].toArray()) collectWorkPerRow(child.toObject(), found);
}

// The plan of the statement under the given settings (for its transaction only).
QStringList workPerRow(QSqlDatabase db, const QDate& day, const platform::db::ServerSettings& settings) {
    platform::db::Query report;
    report.setSql(antemortemOracleSql(), antemortemSqliteSql(), antemortemPostgresSql());
    report.setParam("DATA_ABATE", day);
    for (const char* name : {"CODIGO_EMPRESA", "ORDENACAO", "HABILITACAO"}) report.setParam(name, 0);
    EXPECT_TRUE(db.transaction());
    for (const auto& [name, value] : settings)
        valueOf(db, QStringLiteral("SELECT set_config('%1', '%2', true)").arg(name, value));
    const QString plan = valueOf(db, "EXPLAIN (ANALYZE, VERBOSE, FORMAT JSON) " + report.statementWithLiterals());
    EXPECT_TRUE(db.rollback());
    QStringList found;
    const QJsonObject top = QJsonDocument::fromJson(plan.toUtf8()).array().first().toObject();
    EXPECT_TRUE(top.contains("Plan")) << plan.left(400).toStdString();
    collectWorkPerRow(top["Plan"].toObject(), found);
    return found;
}

class ServerReport : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_TEST_SERVER();
        host_ = std::make_unique<ServerHost>(serverDemoDatabase(11, kToday));
    }
    std::unique_ptr<ServerHost> host_;
};

TEST_P(ServerReport, RowsMatchTheReportWorkedOutFromTheTables) {
    expectDayMatchesReference(ReferenceReport(host_->db()), kToday.addDays(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Days, ServerReport, ::testing::Values(-20, -1, 0, 1, 19));

TEST_F(ServerReport, HabilitacaoSentenceAndTheDayBefore) {
    const QDate day = kToday.addDays(1);
    const auto rows = runReport(day, 0, 1, 1);
    expectSameRows(rows, ReferenceReport(host_->db()).rows(day, 0, 1, 1), "habilitacao 1");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front()[22].toStdString(), "COMUNICAMOS QUE PROGRAMAMOS, PARA O DIA 16/12/2026, O SEGUINTE ABATE:");
    EXPECT_EQ(rows.front()[23].toStdString(), "2026-12-15");
}

TEST_F(ServerReport, ADayWithoutLotsOrAnEmptyDateGivesNoRows) {
    EXPECT_TRUE(runReport(kToday.addDays(200), 0, 0).empty());
    EXPECT_TRUE(runReport(QDate(), 0, 0).empty());
}

// A large day on an empty database, and one among the demo days: the planner's estimates differ
// with what else the tables hold, and so do its plans.
TEST(ServerStress, AStressDayMatchesTooAndIsWorkedOutOncePerStep) {
    SKIP_WITHOUT_TEST_SERVER();
    const QDate day = kToday.addDays(60);
    for (const bool demoDays : {false, true}) {
        SCOPED_TRACE(demoDays ? "among the demo days" : "on an empty database");
        FreshServerDatabase fresh;
        {
            plantdb::PlantConnection db(fresh.uri());
            if (demoDays) plantdb::fillDemo(db.db(), 1, kToday);
            plantdb::fillStress(db.db(), day, 1200, 2);
        }
        ServerHost host(fresh.uri());
        const auto expected = ReferenceReport(host.db()).rows(day, 0, 0, 0);
        EXPECT_GT(expected.size(), 1100u);
        expectSameRows(runReport(day, 0, 0), expected, "stress day");
        // Sums and texts are worked out once per step, never again for each row of another step
        // (the day's totals once summed anew for every lot, the certificates of the day read
        // again for every lot: quadratic in the lots); with the report's settings, and as a server
        // that refuses them plans it.
        EXPECT_EQ(workPerRow(host.db(), day, antemortemServerSettings()).join("\n").toStdString(), "");
        EXPECT_EQ(workPerRow(host.db(), day, {}).join("\n").toStdString(), "");
    }
}

// The report's statement runs without JIT compilation, for its own transaction only: a session's
// own setting, and a transaction the host has open, are left as they were; a setting the server
// refuses is skipped, and those made before it stay.
TEST_F(ServerReport, TheStatementRunsWithoutJitInItsOwnTransaction) {
    QSqlDatabase db = host_->db();
    for (const bool hostTransaction : {false, true}) {
        SCOPED_TRACE(hostTransaction ? "inside the host's transaction" : "on its own");
        if (hostTransaction) {
            ASSERT_TRUE(db.transaction());
            valueOf(db, "select set_config('vorta.marca', 'host', true)");
        }
        platform::db::Query q;
        q.setSql({"select current_setting('jit') jit, current_setting('random_page_cost') custo"});
        q.setServerSettings(antemortemServerSettings() +
                            platform::db::ServerSettings{{"no_such_setting", "1"}, {"random_page_cost", "1.7"}});
        q.open();
        EXPECT_EQ(q.asString("jit").toStdString(), "off");
        EXPECT_EQ(q.asString("custo").toStdString(), "1.7");
        q.close();
        EXPECT_EQ(valueOf(db, "show jit").toStdString(), hostTransaction ? "off" : "on");
        if (hostTransaction) {
            // Still the host's transaction: not committed by the statement.
            EXPECT_EQ(valueOf(db, "select current_setting('vorta.marca', true)").toStdString(), "host");
            ASSERT_TRUE(db.rollback());
            EXPECT_EQ(valueOf(db, "show jit").toStdString(), "on");
        }
    }
}

}  // namespace

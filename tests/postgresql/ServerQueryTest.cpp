// The report query on a plant database on a PostgreSQL server, checked row by row against the
// report worked out from the raw tables, as on the embedded database.
#include "tests/antemortem_query/ReportRows.h"
#include "tests/postgresql/ServerTestDatabase.h"

using namespace antemortem::test;
using namespace plantdb::test;

namespace {

const QDate kToday(2026, 12, 15);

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

TEST(ServerStress, AStressDayOnAnEmptyDatabaseMatchesToo) {
    SKIP_WITHOUT_TEST_SERVER();
    FreshServerDatabase fresh;
    const QDate day = kToday.addDays(60);
    {
        plantdb::PlantConnection db(fresh.uri());
        plantdb::fillStress(db.db(), day, 1200, 2);
    }
    ServerHost host(fresh.uri());
    const auto expected = ReferenceReport(host.db()).rows(day, 0, 0, 0);
    EXPECT_GT(expected.size(), 1100u);
    expectSameRows(runReport(day, 0, 0), expected, "stress day");
}

}  // namespace

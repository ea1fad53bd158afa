// The report query on a plant database on a PostgreSQL server, checked row by row against the
// report worked out from the raw tables, as on the embedded database.
#include "reports/antemortem/AnteMortemQuery.h"
#include "tests/antemortem_query/ReferenceReport.h"
#include "tests/postgresql/ServerTestDatabase.h"

#include "platform/db/Query.h"

using antemortem::test::ReferenceReport;
using antemortem::test::reportColumns;
using namespace plantdb::test;

namespace {

const QDate kToday(2026, 12, 15);

// Q_Relatorio as the form runs it, every row as text ("<null>" for NULL).
std::vector<QStringList> runReport(const QDate& day, double company, double ordering, int habilitacao = 0) {
    platform::db::Query q;
    q.setSql(antemortemOracleSql(), antemortemSqliteSql(), antemortemPostgresSql());
    q.setParam("DATA_ABATE", day);
    q.setParam("CODIGO_EMPRESA", company);
    q.setParam("ORDENACAO", ordering);
    q.setParam("HABILITACAO", habilitacao);
    q.open();
    std::vector<QStringList> rows;
    for (; !q.eof(); q.next()) {
        QStringList row;
        for (int i = 0; i < q.fieldCount(); ++i) row << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        rows.push_back(row);
    }
    return rows;
}

void expectSameRows(const std::vector<QStringList>& actual, const std::vector<QStringList>& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    const QStringList columns = reportColumns();
    for (size_t r = 0; r < actual.size(); ++r)
        for (int c = 0; c < columns.size(); ++c)
            ASSERT_EQ(actual[r].value(c).toStdString(), expected[r].value(c).toStdString())
                << what << ", row " << r << ", column " << columns[c].toStdString();
}

class ServerReport : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_TEST_SERVER();
        host_ = std::make_unique<ServerHost>(serverDemoDatabase(11, kToday));
    }
    std::unique_ptr<ServerHost> host_;
};

}  // namespace

TEST_P(ServerReport, RowsMatchTheReportWorkedOutFromTheTables) {
    const QDate day = kToday.addDays(GetParam());
    const ReferenceReport reference(host_->db());
    for (const int company : {0, 1, 2, 3, 99})
        for (const int ordering : {0, 1}) {
            const auto expected = reference.rows(day, company, ordering, 0);
            const std::string what = QStringLiteral("day %1, company %2, ordering %3")
                                         .arg(day.toString(Qt::ISODate)).arg(company).arg(ordering).toStdString();
            if (company != 99) {
                ASSERT_GT(expected.size(), 0u) << what;
            }
            expectSameRows(runReport(day, company, ordering), expected, what);
        }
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

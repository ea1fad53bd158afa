// The report query: the Oracle text as the plant runs it, and the embedded database's
// counterpart checked row by row against the report worked out from the raw tables.
#include "reports/antemortem/AnteMortemQuery.h"
#include "tests/antemortem_query/ReportRows.h"
#include "tests/plantdb/HostDatabase.h"
#include "tests/plantdb/TestPlantDatabase.h"

#include "platform/db/SqlParameters.h"
#include "plantdb/DemoData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

using namespace antemortem::test;
using namespace plantdb::test;

namespace {

const QDate kToday(2026, 12, 15);

TEST(AnteMortemStatements, OracleTextIsTheReportStatementLineByLine) {
    const QStringList sql = antemortemOracleSql();
    // The plant's statement as its developers keep it: one line of the file per line.
    QFile file(QStringLiteral(REPORT_STATEMENT_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
    ASSERT_EQ(expected.takeLast(), QString());  // the file ends with a line break
    ASSERT_EQ(expected.size(), 133);
    ASSERT_EQ(sql.size(), expected.size());
    for (int i = 0; i < sql.size(); ++i)
        EXPECT_EQ(sql[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
    // Every text takes the same four parameters.
    const QStringList names{"DATA_ABATE", "HABILITACAO", "CODIGO_EMPRESA", "ORDENACAO"};
    EXPECT_EQ(platform::db::parameterNames(sql.join('\n')), names);
    QStringList sqliteNames = platform::db::parameterNames(antemortemSqliteSql().join('\n'));
    sqliteNames.sort();
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(sqliteNames, sorted);
    QStringList postgresNames = platform::db::parameterNames(antemortemPostgresSql().join('\n'));
    postgresNames.sort();
    EXPECT_EQ(postgresNames, sorted);
    EXPECT_EQ(versoSql(), QStringList{"select distinct 1 from vorta.config_vorta"});
}

// Each counterpart was written after another text: when that text changes, the counterpart must be
// looked at again, and the recorded fingerprint of the text it follows renewed.
TEST(AnteMortemStatements, EachCounterpartFollowsTheTextItWasWrittenAfter) {
    const QDir folder(QStringLiteral(STATEMENT_FOLDER));
    QFile list(folder.filePath(QStringLiteral("derived-texts.txt")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList followed;
    for (const QString& line : QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#')) continue;
        const QStringList fields = line.split(u' ');
        ASSERT_EQ(fields.size(), 3) << line.toStdString();
        QFile source(folder.filePath(fields[1]));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << fields[1].toStdString();
        EXPECT_EQ(QCryptographicHash::hash(source.readAll(), QCryptographicHash::Sha256).toHex().toStdString(),
                  fields[2].toStdString())
            << fields[1].toStdString() << " changed: bring " << fields[0].toStdString()
            << " in line with it, then renew its line in derived-texts.txt";
        followed << fields[0];
    }
    EXPECT_EQ(followed, (QStringList{"antemortem.sqlite.sql", "antemortem.postgresql.sql"}));
}

// The server's driver numbers the parameters itself and reads a quote in a comment as the start
// of a literal: the parameters after it would go unnumbered.
TEST(AnteMortemStatements, NoCommentHoldsAQuote) {
    for (const QStringList& text : {antemortemSqliteSql(), antemortemPostgresSql()})
        for (const QString& line : text)
            if (line.startsWith(QStringLiteral("--"))) {
                EXPECT_FALSE(line.contains(u'\'') || line.contains(u'"')) << line.toStdString();
            }
}

// The seeded demo database, made once for all cases and adopted as the host hands it over.
class DemoReport : public ::testing::TestWithParam<int> {
public:
    static void SetUpTestSuite() { demo_ = new TestPlantDatabase(11, kToday); }
    static void TearDownTestSuite() {
        delete demo_;
        demo_ = nullptr;
    }

protected:
    void SetUp() override { host_ = std::make_unique<HostDatabase>(demo_->location()); }
    void TearDown() override { host_.reset(); }

    static inline TestPlantDatabase* demo_ = nullptr;
    std::unique_ptr<HostDatabase> host_;
};

TEST_P(DemoReport, RowsMatchTheReportWorkedOutFromTheTables) {
    expectDayMatchesReference(ReferenceReport(host_->db()), kToday.addDays(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Days, DemoReport, ::testing::Values(-20, -1, 0, 1, 19));

TEST_F(DemoReport, ColumnsOrderAndHabilitacao) {
    const QDate day = kToday.addDays(1);
    QStringList columns;
    const auto rows = runReport(day, 0, 1, 1, &columns);
    // A server folds the unquoted names to lower case (Oracle to upper); fields are found by name
    // in any case.
    if (host_->onServer()) std::transform(columns.begin(), columns.end(), columns.begin(), [](const QString& c) { return c.toUpper(); });
    EXPECT_EQ(columns, reportColumns());
    expectSameRows(rows, ReferenceReport(host_->db()).rows(day, 0, 1, 1), "habilitacao 1");
    // Destinations by priority, lots without destination last; the sentence and the day before.
    const int priority = reportColumns().indexOf("PRIORIDADE_DESTINO");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back()[priority].toStdString(), "<null>");
    EXPECT_NE(rows.front()[priority].toStdString(), "<null>");
    EXPECT_EQ(rows.front()[22].toStdString(), "COMUNICAMOS QUE PROGRAMAMOS, PARA O DIA 16/12/2026, O SEGUINTE ABATE:");
    EXPECT_EQ(rows.front()[23].toStdString(), "2026-12-15");
}

TEST_F(DemoReport, ADayWithoutLotsOrAnEmptyDateGivesNoRows) {
    EXPECT_TRUE(runReport(kToday.addDays(200), 0, 0).empty());
    EXPECT_TRUE(runReport(QDate(), 0, 0).empty());
}

TEST_F(DemoReport, AStressDayMatchesToo) {
    const QDate day = kToday.addDays(60);
    QSqlDatabase db = host_->db();
    plantdb::fillStress(db, day, 1500, 2);
    const auto expected = ReferenceReport(db).rows(day, 0, 0, 0);
    EXPECT_GT(expected.size(), 1400u);
    expectSameRows(runReport(day, 0, 0), expected, "stress day");
}

// A hand-made day: lot 10 with two male kinds of which one had heads returned, lot 11 whose
// only heads were all returned, lot 12 with empty pens, lot 13 with females only.
class HandMadeDay : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = std::make_unique<HostDatabase>(database_.location());
        QSqlDatabase db = host_->db();
        for (const char* sql : {
                 "insert into vorta_fis.empresa values (1, 'FRIGORIFICO TESTE', null, 'ARAGUAINA', 'TO', 2543)",
                 "insert into vorta_ven.entidade values (1, 'AGENTE X', null), (2, 'DONO Y', null)",
                 "insert into vorta_pec.pecuarista values (1, 'PECUARISTA UM', null)",
                 "insert into vorta_pec.propriedade_rural values (1, 1, 'FAZENDA A', 'ARAGUAINA', 'TO')",
                 "insert into vorta_pec.especie_gado values (1, 'BOI', 'M'), (2, 'TOURO', 'M'), (4, 'VACA', 'F')",
                 "insert into vorta_pec.destino_abate values (1, 'UE', 'UNIAO EUROPEIA', 1), (2, 'MI', 'MERCADO INTERNO', 2)",
                 "insert into vorta_pec.curral values (1, 1), (2, 2)",
                 "insert into vorta_pec.ordem_compra_gado values (1, 1, 1, '2026-12-01', 1, 1, null, 1), "
                 "(2, 1, 2, '2026-12-01', null, 1, null, 1), (3, 1, 3, '2026-12-01', null, 1, 2, 1), "
                 "(4, 1, 4, '2026-12-01', 1, 1, null, null)",
                 "insert into vorta_pec.lote_abate values (10, 1, '2026-12-16', 1, 2, 1, 2, null, null), "
                 "(11, 2, '2026-12-16', 2, 1, 1, null, null, null), (12, 3, '2026-12-16', 3, 3, 0, 1, null, null), "
                 "(13, 4, '2026-12-16', 4, 4, 0, 1, null, null)",
                 "insert into vorta_pec.recebimento_gado values (100, 1, '2026-12-15', 6), (101, 1, '2026-12-15', 9), "
                 "(102, 2, '2026-12-15', 3), (103, 3, '2026-12-15', 4), (104, 4, '2026-12-15', 5)",
                 "insert into vorta_pec.item_recebimento_gado values (1, 100, 1, 10), (2, 100, 2, 5), (3, 101, 4, 8), "
                 "(4, 102, 1, 4), (5, 103, 1, 0), (6, 104, 4, 3)",
                 "insert into vorta_pec.lote_abate_curral values (1, 10, 1, 1, 9, 1, 0, 0), (2, 10, 2, 2, 5, 0, 0, 0), "
                 "(3, 10, 1, 3, 8, 0, 0, 0), (4, 11, 1, 4, 4, 0, 0, 0), (5, 12, 2, 5, 0, 0, 0, 0), (6, 13, 2, 6, 3, 0, 0, 0)",
                 "insert into vorta_pec.acerto values (1, 1, '2026-12-10'), (2, 2, '2026-12-10')",
                 "insert into vorta_pec.acerto_devolucao values (1, 1, 2, 2), (2, 2, 1, 4)"}) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql << ": " << q.lastError().text().toStdString();
        }
    }
    void TearDown() override { host_.reset(); }
    TestPlantDatabase database_;
    std::unique_ptr<HostDatabase> host_;
};

TEST_F(HandMadeDay, DistinctRowsReturnsDestinationsAndFallbacks) {
    const QStringList c = reportColumns();
    for (const int ordering : {0, 1}) {
        const auto rows = runReport(QDate(2026, 12, 16), 1, ordering, 1);
        expectSameRows(rows, ReferenceReport(host_->db()).rows(QDate(2026, 12, 16), 1, ordering, 1), "hand-made day");
        ASSERT_EQ(rows.size(), 3u);  // lot 12 has no heads
        auto at = [&](size_t r, const char* column) { return rows[r][c.indexOf(column)].toStdString(); };
        // Destination 1 first, then 2, then the lot without destination.
        EXPECT_EQ(at(0, "NUMERO_LOTE"), "4");
        EXPECT_EQ(at(1, "NUMERO_LOTE"), "1");
        EXPECT_EQ(at(2, "NUMERO_LOTE"), "2");
        // Lot 1: 15 males, of which the kind TOURO had 2 returned; that kind forms a row of its
        // own, so the males are counted (15 - 0) + (15 - 2) as the plant's report does.
        EXPECT_EQ(at(1, "QUANTIDADE_MACHO"), "28");
        EXPECT_EQ(at(1, "QUANTIDADE_FEMEA"), "8");
        EXPECT_EQ(at(1, "TEMPO_VIAGEM"), "9");
        EXPECT_EQ(at(1, "CURRAL"), "1, 2");
        // No rancher on the lot and no owner on the order: the purchase agent comes before the
        // order's rancher; without an agent the order's rancher is named.
        EXPECT_EQ(at(1, "PECUARISTA"), "AGENTE X");
        EXPECT_EQ(at(0, "PECUARISTA"), "PECUARISTA UM");
        EXPECT_EQ(at(1, "PROCEDENCIA"), "FAZENDA A - ARAGUAINA (MI)");
        // Lot 2: all 4 heads returned.
        EXPECT_EQ(at(2, "QUANTIDADE_MACHO"), "0");
        EXPECT_EQ(at(2, "PROCEDENCIA"), "FAZENDA A - ARAGUAINA (RASTR) ");
        EXPECT_EQ(at(2, "SIGLA_DESTINO"), "<null>");
        EXPECT_EQ(at(0, "PROCEDENCIA"), "FAZENDA A - ARAGUAINA");
        for (size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(at(r, "QUANTIDADE_MACHO_TOTAL"), "28");
            EXPECT_EQ(at(r, "QUANTIDADE_FEMEA_TOTAL"), "11");
            EXPECT_EQ(at(r, "QUANTIDADE_TOTAL"), "39");
            EXPECT_EQ(at(r, "EMPRESA"), "1 - FRIGORIFICO TESTE");
            EXPECT_EQ(at(r, "LOCALIZACAO"), "ARAGUAINA/TO");
        }
    }
}

// Oracle keeps an empty text as NULL, and the statement relies on it: an entity named with an
// empty text gives no owner, so the order's rancher is named; a destination whose code and
// description are empty texts has none, so a tracked lot reads (RASTR) and groups with the lots
// without destination.
TEST_F(HandMadeDay, AnEmptyTextIsNoTextAsOnOracle) {
    QSqlDatabase db = host_->db();
    for (const char* sql : {"insert into vorta_ven.entidade values (3, '', null)",
                            "update vorta_pec.ordem_compra_gado set id_entidade_acessor = 3 where id_ordem_compra_gado = 4",
                            "insert into vorta_pec.destino_abate values (3, '', '', 3)",
                            "update vorta_pec.lote_abate set id_destino_abate = 3 where id_lote_abate = 11"}) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql << ": " << q.lastError().text().toStdString();
    }
    const QStringList c = reportColumns();
    const auto rows = runReport(QDate(2026, 12, 16), 1, 0, 1);
    expectSameRows(rows, ReferenceReport(db).rows(QDate(2026, 12, 16), 1, 0, 1), "empty texts");
    ASSERT_EQ(rows.size(), 3u);
    auto at = [&](size_t r, const char* column) { return rows[r][c.indexOf(column)].toStdString(); };
    EXPECT_EQ(at(0, "NUMERO_LOTE"), "4");
    EXPECT_EQ(at(0, "PECUARISTA"), "PECUARISTA UM");
    EXPECT_EQ(at(2, "NUMERO_LOTE"), "2");
    EXPECT_EQ(at(2, "SIGLA_DESTINO"), "<null>");
    EXPECT_EQ(at(2, "DESCRICAO_PROCEDENCIA"), "<null>");
    EXPECT_EQ(at(2, "PROCEDENCIA"), "FAZENDA A - ARAGUAINA (RASTR) ");
}

}  // namespace

// The lot functions of the report query on a small hand-made slaughter.
#include "plantdb/LotFunctions.h"
#include "tests/plantdb/HostDatabase.h"
#include "tests/plantdb/TestPlantDatabase.h"

#include <sqlite3.h>
#include <string>

using namespace plantdb::test;

namespace {

// Checks the SQL functions that describe a slaughter lot, in two settings. LotFunctions fills a
// plant database with a few orders, receipts, pens and lots and asks through "Data_Base", so the
// same cases serve the embedded database and a server. LotStatementsOnAConnection registers the
// functions on a plain sqlite3 handle, where the statements they keep can be counted. The expected
// texts follow from the inserted ids, so a changed row must be traced through to the cases.
class LotFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = std::make_unique<HostDatabase>(database_.location());
        QSqlDatabase db = host_->db();
        // Rows that others refer to are inserted first, since a server with foreign keys may
        // refuse the opposite order.
        for (const char* sql : {
                 "insert into vorta_fis.empresa (codigo_empresa, razao_social) values (1, 'FRIGORIFICO TESTE')",
                 "insert into vorta_pec.pecuarista (id_pecuarista, nome) values (1, 'PECUARISTA DA ORDEM'), (2, 'PECUARISTA DO LOTE')",
                 "insert into vorta_pec.propriedade_rural values (1, 1, 'FAZENDA A', 'ARAGUAÍNA', 'TO'), (2, 2, 'FAZENDA B', null, 'PA')",
                 "insert into vorta_pec.especie_gado values (1, 'BOI', 'M'), (4, 'VACA', 'F')",
                 "insert into vorta_pec.curral values (1, 12), (2, 3), (3, 7)",
                 "insert into vorta_pec.ordem_compra_gado values (1, 1, 501, '2026-12-01', 1, 1, null, null), "
                 "(2, 1, 502, '2026-12-01', null, 1, null, null)",
                 // Lot 10 names its own rancher and property, lot 11 takes its order's, lot 12 has no pens.
                 "insert into vorta_pec.lote_abate values (10, 1, '2026-12-15', 1, 1, 0, null, 2, 2), "
                 "(11, 1, '2026-12-15', 2, 2, 0, null, null, null), (12, 2, '2026-12-15', 3, 3, 0, null, null, null)",
                 "insert into vorta_pec.recebimento_gado values (100, 1, '2026-12-14', 5), (101, 1, '2026-12-14', 7), "
                 "(102, 2, '2026-12-14', 9)",
                 "insert into vorta_pec.item_recebimento_gado values (1000, 100, 1, 10), (1001, 101, 4, 5), (1002, 100, 4, 4)",
                 "insert into vorta_pec.gta_recebimento values (1, 100, '222222', 'B', 5), (2, 100, '111111', 'A', 5), "
                 "(3, 100, '111111', 'A', 5), (4, 101, '333333', 'C', 5), (5, 102, '999999', 'Z', 5), "
                 "(6, 101, '44444', 'D', 5), (7, 101, '333333', 'A', 5)",
                 "insert into vorta_pec.lote_abate_curral values (1, 10, 1, 1000, 6, 0, 0, 0), (2, 10, 2, 1000, 4, 0, 0, 0), "
                 "(3, 10, 2, 1002, 4, 0, 0, 0), (4, 11, 3, 1001, 5, 0, 0, 0)"}) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql << ": " << q.lastError().text().toStdString();
        }
    }
    // The connection is closed before the database it uses goes away; declaring database_ before
    // host_ gives the same order on plain destruction.
    void TearDown() override { host_.reset(); }
    TestPlantDatabase database_;
    std::unique_ptr<HostDatabase> host_;
};

// Lot 10 holds items 1000 and 1002, both of receipt 100, whose certificate 111111-A is stored
// twice but listed once. Lot 11 holds item 1001 of receipt 101. Receipt 102 of order 2 has no item
// in a pen, so order 2 gives NULL for certificates.
TEST_F(LotFunctions, AnswerFromTheSlaughterTables) {
    // Pens sort as numbers, "3, 12", where text order would put 12 first, and pen 3 appears once
    // though two rows of lot 10 name it. FAZENDA B has no municipality, so its name stands without
    // the dash.
    const struct {
        const char* call;
        const char* expected;  // nullptr: NULL
    } cases[] = {
        {"vorta_pec_pkg_lote_abate_nome_pecuarista_lote(10)", "PECUARISTA DO LOTE"},
        {"vorta_pec_pkg_lote_abate_nome_pecuarista_lote(11)", nullptr},
        {"vorta_pec_pkg_lote_abate_nome_pecuarista(1)", "PECUARISTA DA ORDEM"},
        {"vorta_pec_pkg_lote_abate_nome_pecuarista(2)", nullptr},
        {"vorta_pec_pkg_lote_abate_propriedade_rural_municipio(10)", "FAZENDA B"},
        {"vorta_pec_pkg_lote_abate_propriedade_rural_municipio(11)", "FAZENDA A - ARAGUAÍNA"},
        {"vorta_pec_pkg_lote_abate_propriedade_rural_municipio(999)", nullptr},
        {"vorta_pec_pkg_lote_abate_propriedade_rural_uf(10)", "PA"},
        {"vorta_pec_pkg_lote_abate_propriedade_rural_uf(11)", "TO"},
        // Certificates of the order's receipts whose cattle are in the lot, once each, in order.
        {"vorta_pec_pkg_registro_abate_gta_lote_abate(1, 10)", "GTA 111111-A, GTA 222222-B"},
        // Numbers are texts: "333333" comes before "44444"; one number's series in order.
        {"vorta_pec_pkg_registro_abate_gta_lote_abate(1, 11)", "GTA 333333-A, GTA 333333-C, GTA 44444-D"},
        {"vorta_pec_pkg_registro_abate_gta_lote_abate(2, 10)", nullptr},
        {"vorta_pec_pkg_registro_abate_gta_lote_abate(2, 12)", nullptr},
        {"vorta_pec_pkg_lote_abate_currais(10)", "3, 12"},
        {"vorta_pec_pkg_lote_abate_currais(11)", "7"},
        {"vorta_pec_pkg_lote_abate_currais(12)", nullptr},
        {"vorta_pec_pkg_especie_gado_especie_gado(1, 1, 10)", "BOI, VACA"},
        {"vorta_pec_pkg_especie_gado_especie_gado(1, 1, 11)", "VACA"},
        {"vorta_pec_pkg_especie_gado_especie_gado(1, 2, 10)", nullptr},
    };
    for (const auto& c : cases) {
        // value() turns the call into its "schema.routine" form for a server, so the cases need
        // only the embedded spelling.
        const QVariant v = value(QStringLiteral("select %1 from dual").arg(QLatin1String(c.call)));
        // NULL is tested by isNull() because toString() would make it an empty text, the same as a
        // function that returned ''.
        if (c.expected) EXPECT_EQ(v.toString().toStdString(), c.expected) << c.call;
        else EXPECT_TRUE(v.isNull()) << c.call << " gave " << v.toString().toStdString();
    }
}

TEST_F(LotFunctions, AFailingLookupIsAnError) {
    // A server keeps the pens' foreign keys: they go with the table.
    run(host_->onServer() ? "drop table vorta_pec.curral cascade" : "drop table vorta_pec.curral");
    // Lot 10 has pens. A NULL here would read as a lot without any, so the failure has to reach
    // the caller as an exception.
    EXPECT_THROW(value("select vorta_pec_pkg_lote_abate_currais(10) from dual"), platform::EDatabaseError);
}

// A bare SQLite connection with only the pens of two lots, so that the statements the lot
// functions leave on it can be counted and its closing checked.
class LotStatementsOnAConnection : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // The attached in-memory database supplies the schema name VORTA_PEC. It holds the pen
        // tables alone, so only the pens function can be called on this connection.
        ASSERT_EQ(sqlite3_exec(db_,
                               "ATTACH ':memory:' AS VORTA_PEC;"
                               "CREATE TABLE VORTA_PEC.CURRAL (ID_CURRAL INTEGER, NUMERO INTEGER);"
                               "CREATE TABLE VORTA_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE INTEGER, ID_CURRAL INTEGER);"
                               "INSERT INTO VORTA_PEC.CURRAL VALUES (1, 12), (2, 3), (3, 7);"
                               "INSERT INTO VORTA_PEC.LOTE_ABATE_CURRAL VALUES (10, 1), (10, 2), (11, 3);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(plantdb::registerLotFunctions(db_), SQLITE_OK);
    }
    void TearDown() override {
        // db_ is null when the test has closed it itself. Unlike sqlite3_close, the v2 call also
        // accepts a handle that still has statements.
        if (db_) sqlite3_close_v2(db_);
    }
    std::string text(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        std::string result = "<error>";
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* t = sqlite3_column_text(stmt, 0);
            // The text is copied before the finalize below, which frees the column's memory. That
            // finalize also leaves statementsLeft() to count only what the functions keep.
            result = t ? reinterpret_cast<const char*>(t) : "<null>";
        }
        sqlite3_finalize(stmt);
        return result;
    }
    int statementsLeft() const {
        int count = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, s)) ++count;
        return count;
    }
    sqlite3* db_ = nullptr;
};

TEST_F(LotStatementsOnAConnection, EveryRowGetsItsOwnAnswerFromOneKeptStatement) {
    EXPECT_EQ(statementsLeft(), 0);  // nothing is prepared before the first call
    // Lot 10 comes first and last: the same answer twice shows that nothing of lots 11 and 12
    // stays in the reused statement. Lot 12 needs the '-' because group_concat skips NULL.
    EXPECT_EQ(text("SELECT group_concat(coalesce(vorta_pec_pkg_lote_abate_currais(ID), '-'), '|') FROM "
                   "(SELECT 10 ID UNION ALL SELECT 11 UNION ALL SELECT 12 UNION ALL SELECT 10)"),
              "3, 12|7|-|3, 12");
    EXPECT_EQ(statementsLeft(), 1);
    // Each round is a new outer statement, so the count of 1 after it shows that the kept one
    // belongs to the connection, not to the calling query.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(text("SELECT vorta_pec_pkg_lote_abate_currais(11)"), "7");
    EXPECT_EQ(statementsLeft(), 1);
}

TEST_F(LotStatementsOnAConnection, AKeptStatementDoesNotHoldTheConnectionOpen) {
    // This call makes the function keep a statement; without it the close below would prove
    // nothing.
    EXPECT_EQ(text("SELECT vorta_pec_pkg_lote_abate_currais(10)"), "3, 12");
    // The legacy close, as the Qt driver calls it, refuses while any statement is left.
    EXPECT_EQ(sqlite3_close(db_), SQLITE_OK) << sqlite3_errmsg(db_);
    // Keeps TearDown from closing the handle a second time.
    db_ = nullptr;
}

TEST_F(LotStatementsOnAConnection, ATableDroppedAfterUseGivesAnErrorNotAStaleAnswer) {
    EXPECT_EQ(text("SELECT vorta_pec_pkg_lote_abate_currais(10)"), "3, 12");
    // SQLite refuses to drop a table while a statement is still reading, so success here also
    // shows that the kept one was reset after its answer.
    ASSERT_EQ(sqlite3_exec(db_, "DROP TABLE VORTA_PEC.CURRAL", nullptr, nullptr, nullptr), SQLITE_OK);
    // The outer query names only the function and still prepares; the error comes when it is
    // stepped.
    EXPECT_EQ(text("SELECT vorta_pec_pkg_lote_abate_currais(10)"), "<error>");
}

}  // namespace

// The common database look-ups on the embedded plant database, adopted as the host hands it over.
#include "module/CommonRoutines.h"
#include "plantdb/SqliteHandle.h"
#include "tests/plantdb/HostDatabase.h"
#include "tests/plantdb/TestPlantDatabase.h"

using namespace plantdb::test;

namespace {

// Without any database "Data_Base" a routine that touches the database fails.
TEST(NomeDaEmpresaWithoutDatabase, AllCompaniesNeedNoDatabase) {
    for (const double code : {0.0, -5.0, -0.5})
        EXPECT_EQ(NomeDaEmpresa(code).toStdString(), "<Todas>") << code;
    EXPECT_THROW(NomeDaEmpresa(1), platform::Exception);
}

// A plant database with two companies; on the embedded database every statement the
// connection prepares is recorded (a server's copy of these cases checks the answers only).
class DatabaseRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = std::make_unique<HostDatabase>(database_.location());
        run(QStringLiteral("INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, SIF) VALUES "
                           "(1, 'Frigorífico Vale do Araguaia Ltda', 'TO', 2543), "
                           "(2, 'Frigorífico Vale - Filial Redenção', 'PA', NULL)"));
        if (traced()) sqlite3_trace_v2(plantdb::sqliteHandle(host_->db()), SQLITE_TRACE_STMT, &DatabaseRoutines::trace, &statements_);
    }
    void TearDown() override {
        if (traced()) sqlite3_trace_v2(plantdb::sqliteHandle(host_->db()), 0, nullptr, nullptr);
        host_.reset();
    }
    bool traced() const { return !database_.onServer(); }
    // The statements run on the connection that read the table, as SQLite received them.
    QStringList statementsOn(const QString& table) const { return statements_.filter(table, Qt::CaseInsensitive); }

private:
    static int trace(unsigned, void* context, void* statement, void*) {
        static_cast<QStringList*>(context)->append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))));
        return 0;
    }
    TestPlantDatabase database_;
    std::unique_ptr<HostDatabase> host_;
    QStringList statements_;
};

TEST_F(DatabaseRoutines, NomeDaEmpresaGivesTheNameInCapitalsOrNothing) {
    EXPECT_EQ(NomeDaEmpresa(1).toStdString(), "FRIGORÍFICO VALE DO ARAGUAIA LTDA");
    EXPECT_EQ(NomeDaEmpresa(2.0).toStdString(), "FRIGORÍFICO VALE - FILIAL REDENÇÃO");
    EXPECT_EQ(NomeDaEmpresa(99).toStdString(), "");
    EXPECT_EQ(NomeDaEmpresa(0).toStdString(), "<Todas>");
    if (traced()) {
        EXPECT_EQ(statementsOn(QStringLiteral("VORTA_FIS.EMPRESA")).size(), 3);  // not for 0
    }
}

TEST_F(DatabaseRoutines, BuscaCampoWithoutConditionRunsOneLine) {
    const QVariant sif = BuscaCampo(QStringLiteral("VORTA_FIS.EMPRESA"), QStringLiteral("SIF"),
                                    QStringLiteral("CODIGO_EMPRESA"), QString(), 1);
    EXPECT_EQ(sif.toInt(), 2543);
    if (!traced()) return;
    const QStringList sql = statementsOn(QStringLiteral("VORTA_FIS.EMPRESA"));
    ASSERT_EQ(sql.size(), 1);
    EXPECT_TRUE(sql[0].startsWith(QStringLiteral("SELECT SIF FROM VORTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = ")))
        << sql[0].toStdString();
    EXPECT_FALSE(sql[0].contains(u'\n')) << sql[0].toStdString();
}

TEST_F(DatabaseRoutines, BuscaCampoPutsTheConditionInParenthesesOnASecondLine) {
    const QString condicao = QStringLiteral("UF = 'PA' OR UF = 'TO'");
    EXPECT_EQ(BuscaCampo(QStringLiteral("VORTA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                         QStringLiteral("CODIGO_EMPRESA"), condicao, QStringLiteral("2"))
                  .toString()
                  .toStdString(),
              "Frigorífico Vale - Filial Redenção");
    // Without the parentheses the OR would find company 1 for a key that does not exist.
    EXPECT_TRUE(BuscaCampo(QStringLiteral("VORTA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                           QStringLiteral("CODIGO_EMPRESA"), condicao, 7)
                    .isNull());
    if (!traced()) return;
    const QStringList sql = statementsOn(QStringLiteral("VORTA_FIS.EMPRESA"));
    ASSERT_EQ(sql.size(), 2);
    const QStringList lines = sql[0].split(u'\n');
    ASSERT_EQ(lines.size(), 2) << sql[0].toStdString();
    EXPECT_EQ(lines[1].toStdString(), "AND (UF = 'PA' OR UF = 'TO')");
}

TEST_F(DatabaseRoutines, BuscaCampoGivesNullForNoRowAndTheValueAsItComes) {
    const auto busca = [](const char* campo, const QVariant& chave) {
        return BuscaCampo(QStringLiteral("VORTA_FIS.EMPRESA"), QString::fromLatin1(campo),
                          QStringLiteral("CODIGO_EMPRESA"), QString(), chave);
    };
    EXPECT_TRUE(busca("RAZAO_SOCIAL", 3).isNull());
    EXPECT_TRUE(busca("SIF", 2).isNull());  // a null column is Null as well
    // The server's driver gives its 4-byte integers as int, the embedded database all as 64-bit.
    EXPECT_EQ(busca("SIF", 1.0).typeId(), traced() ? QMetaType::LongLong : QMetaType::Int);
    EXPECT_EQ(busca("UF", 2).typeId(), QMetaType::QString);
    EXPECT_THROW(busca("NAO_EXISTE", 1), platform::EDatabaseError);
}

TEST_F(DatabaseRoutines, EmpresaPadraoIsTheSessionsCurrentCompanyAsAnInteger) {
    for (const int code : {2, 1}) {
        run(QStringLiteral("SELECT vorta_pkg_vorta_set_empresa(:empresa)"), {{QStringLiteral("empresa"), code}});
        const QVariant empresa = EmpresaPadrao();
        EXPECT_EQ(empresa.typeId(), QMetaType::Int);
        EXPECT_EQ(empresa.toInt(), code);
    }
}

TEST_F(DatabaseRoutines, DataHoraServidorIsTheServersClock) {
    // The server's clock runs 3 h 10 min ahead of this computer's.
    run(QStringLiteral("UPDATE VORTA.RELOGIO_SERVIDOR SET DESLOCAMENTO_SEGUNDOS = 11400"));
    const QDateTime expected = QDateTime::currentDateTime().addSecs(11400);
    const QDateTime server = DataHoraServidor();
    ASSERT_TRUE(server.isValid());
    EXPECT_LE(std::abs(server.secsTo(expected)), 60) << server.toString(Qt::ISODate).toStdString();
}

}  // namespace

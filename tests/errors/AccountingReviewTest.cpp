// An error whose message carries "CTB_ONLINE" starts the review of the accounting
// inconsistencies instead of the error dialog: the database records them, the inconsistency
// window shows them when there are any, and the database resets them and empties the table.
#include "forms/U_ProcessarContabilizacaoInconsistencia.h"
#include "plantdb/SqliteHandle.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBGrid.h"
#include "tests/errors/ErrorScene.h"

#include <QLabel>

using namespace errorstest;
using forms::F_ProcessarContabilizacaoInconsistencia;
using forms::TF_ProcessarContabilizacaoInconsistencia;
using plantdb::test::run;
using plantdb::test::value;

namespace {

class AccountingReview : public ErrorScene {
protected:
    void SetUp() override {
        ErrorScene::SetUp();
        // An earlier error, whose text and technical message the review must leave alone.
        raise(error(QStringLiteral("ORA-00001: anterior")));
    }
    void TearDown() override {
        if (!host_->onServer()) sqlite3_set_authorizer(plantdb::sqliteHandle(host_->db()), nullptr, nullptr);
        ErrorScene::TearDown();
    }
    static void pend(int rows) {
        for (int i = 1; i <= rows; ++i)
            run(QStringLiteral("INSERT INTO VORTA_FIS.INCONSISTENCIA_CONTABIL_PENDENTE "
                               "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                               "VALUES (1, '2026-12-1%1', %1, 'NF-e', 'DOC-%1', 'Conta contábil não encontrada')")
                    .arg(i));
    }
    static int count(const char* table) {
        return value(QStringLiteral("SELECT COUNT(*) FROM VORTA_FIS.%1").arg(QLatin1String(table))).toInt();
    }
    void expectEarlierErrorKept() const {
        EXPECT_EQ(F_Erro->sMensagemTecnica.toStdString(), "ORA-00001: anterior");
        EXPECT_EQ(F_Erro->Memo1->toPlainText().toStdString(),
                  "Registro já cadastrado: já existe um registro com estes dados.");
    }
    // After the review: the window released and the recorded and pending rows gone.
    void expectReset() const {
        EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(platform::Application::instance().owner()->findChildren<TF_ProcessarContabilizacaoInconsistencia*>().isEmpty());
        EXPECT_EQ(count("INCONSISTENCIA_CONTABILIZACAO"), 0);
        EXPECT_EQ(count("INCONSISTENCIA_CONTABIL_PENDENTE"), 0);
    }
};

class MarkerAnywhere : public AccountingReview, public ::testing::WithParamInterface<const char*> {};

TEST_P(MarkerAnywhere, RecordedRowsAreShownThenReset) {
    pend(3);
    int rowsShown = -1, recorded = -1;
    bool closedByEscape = false;
    QString footer;
    const auto seen = raise(error(QString::fromUtf8(GetParam())), [&](QWidget* window) {
        auto* form = F_ProcessarContabilizacaoInconsistencia;
        if (window != form) {
            ADD_FAILURE() << "another window showed: " << window->objectName().toStdString();
            return static_cast<QDialog*>(window)->done(QDialog::Rejected);
        }
        rowsShown = form->cxGrid1->countRows(100);
        footer = form->cxGrid1Footer->text();
        recorded = count("INCONSISTENCIA_CONTABILIZACAO");
        QTest::keyClick(form->cxGrid1, Qt::Key_Escape);
        closedByEscape = !window->isVisible();
        if (!closedByEscape) form->done(QDialog::Rejected);  // never hang the test
    });
    EXPECT_TRUE(closedByEscape);
    ASSERT_EQ(seen.size(), 1u);  // the inconsistency window only, no error dialog
    EXPECT_EQ(seen[0].objectName.toStdString(), "F_ProcessarContabilizacaoInconsistencia");
    EXPECT_EQ(rowsShown, 3);
    EXPECT_EQ(recorded, 3);
    EXPECT_EQ(footer.toStdString(), "Total:3");
    expectReset();
    expectEarlierErrorKept();
}

INSTANTIATE_TEST_SUITE_P(Messages, MarkerAnywhere,
                         ::testing::Values("CTB_ONLINE", "ORA-20900: CTB_ONLINE - documento 12 sem conta",
                                           "ORA-06512: at line 4\nORA-20900: erro na contabilização CTB_ONLINE"));

TEST_F(AccountingReview, WithoutInconsistenciesTheWindowIsNotShownButTheTableIsEmptied) {
    const auto seen = raise(error(QStringLiteral("ORA-20900: CTB_ONLINE")));
    EXPECT_TRUE(seen.empty());
    expectReset();
    expectEarlierErrorKept();
}

TEST_F(AccountingReview, TheMarkerCountsOnlyAsWritten) {
    pend(2);
    const auto seen = raise(error(QStringLiteral("ORA-20900: ctb_online")));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].objectName.toStdString(), "F_Erro");
    EXPECT_EQ(count("INCONSISTENCIA_CONTABIL_PENDENTE"), 2);  // no review ran
    EXPECT_EQ(count("INCONSISTENCIA_CONTABILIZACAO"), 0);
}

// Refuses the inconsistency window's reading of the descriptions, so that the review fails after
// the inconsistencies were recorded.
int refuseDescriptions(void*, int action, const char* table, const char* column, const char*, const char*) {
    const bool refused = action == SQLITE_READ && table && column &&
                         QByteArray(table).compare("INCONSISTENCIA_CONTABILIZACAO", Qt::CaseInsensitive) == 0 &&
                         QByteArray(column).compare("DESCRICAO_ERRO", Qt::CaseInsensitive) == 0;
    return refused ? SQLITE_DENY : SQLITE_OK;
}

TEST_F(AccountingReview, AReviewThatFailsStillEmptiesTheTableAndShowsTheError) {
    pend(2);
    sqlite3_set_authorizer(plantdb::sqliteHandle(host_->db()), &refuseDescriptions, nullptr);
    const QString raw = QStringLiteral("ORA-20900: CTB_ONLINE documento sem conta");
    const auto seen = raise(error(raw));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].objectName.toStdString(), "F_Erro");
    EXPECT_EQ(seen[0].memo.toStdString(), raw.toStdString());  // no rule: the raw text
    EXPECT_EQ(F_Erro->sMensagemTecnica.toStdString(), raw.toStdString());
    expectReset();
}

TEST_F(AccountingReview, WhenRecordingFailsThePendingInconsistenciesAreKept) {
    pend(2);
    // A view of the session's rows on a server.
    run(host_->onServer() ? QStringLiteral("DROP VIEW VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO")
                          : QStringLiteral("DROP TABLE VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO"));
    const QString raw = QStringLiteral("ORA-20900: CTB_ONLINE");
    const auto seen = raise(error(raw));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].memo.toStdString(), raw.toStdString());
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_EQ(count("INCONSISTENCIA_CONTABIL_PENDENTE"), 2);  // not reset: nobody has seen them
}

}  // namespace

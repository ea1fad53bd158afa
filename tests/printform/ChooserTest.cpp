// The export chooser, driven through its widgets.
#include "forms/C_Print_Form5.h"
#include "tests/support/ModalDialogs.h"
#include "forms/U_RelatorioExportar.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "tests/printform/Answers.h"
#include "tests/printform/TestDatabase.h"
#include "tests/printform/XlsxReader.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest/QTest>

using forms::TF_RelatorioExportar;
using testsupport::answerModals;

namespace {

// Drives the export chooser by keyboard and mouse against a small query and a report built on it,
// then checks the dialogs that appeared and the files left in the test's directory. Most tests
// show a chooser, pick a format, type a path and press the save button while a callback answers
// the dialogs that follow. The chooser relies on a hidden report form, reached through a global
// pointer, which has to disappear with it; the teardown checks this after each test. That form
// keeps its workbook between saves, so a second save in the same chooser does not start afresh.
const std::string kExportado = "Relatório exportado com sucesso";

class Chooser : public TestDatabase {
protected:
    // The report prints `nome` from the same query that the spreadsheet export reads, so both
    // formats draw on one data set.
    void SetUp() override {
        TestDatabase::SetUp();
        query_.setSql({"select codigo, nome from lote order by codigo"});
        query_.open();
        report_.detail().height = 8;
        report_.detail().elements.push_back(
            platform::report::field(QStringLiteral("nome"), QRectF(20, 0, 100, 6), platform::report::arial(10)));
        report_.setDataPipeline(&query_);
    }
    void TearDown() override {
        // Null in a test that never calls showChooser(). The release has to come before the check
        // below, as the hidden form lives as long as the chooser.
        if (chooser_) release(chooser_);
        EXPECT_EQ(forms::F_Print_Form5, nullptr);  // the hidden instance goes with the chooser
        TestDatabase::TearDown();
    }
    static void release(QWidget* window) {
        window->deleteLater();
        // deleteLater() alone would wait for an event loop; sending the deferred deletes here
        // destroys the window before the next statement.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Shows a chooser for the test's query and report, as the user sees it.
    void showChooser() {
        chooser_ = new TF_RelatorioExportar(nullptr);
        // These two are set by hand because the chooser is created directly here and not through
        // exportar_relatorio.
        chooser_->Q_Registro = &query_;
        chooser_->ppRelatorio = &report_;
        chooser_->show();
        ASSERT_TRUE(testsupport::activateAndWait(chooser_));
    }
    void choosePdf() {
        // One step down from the initial "Excel" entry reaches the PDF entry, so this must be
        // called once per chooser.
        chooser_->cxComboFormaExportar->setFocus();
        QTest::keyClick(chooser_->cxComboFormaExportar, Qt::Key_Down);
    }
    void type(const QString& path) {
        chooser_->caminho->setFocus();
        QTest::keyClicks(chooser_->caminho, path);
    }
    // `dialogs` is the number of dialogs the click is expected to bring up, with `answer` called
    // on them; the result lists them in order of appearance.
    QList<testsupport::SeenDialog> save(const std::function<void(QWidget*)>& answer, int dialogs = 1) {
        return answerModals([&] { QTest::mouseClick(chooser_->B_Localiza, Qt::LeftButton); }, answer, dialogs);
    }
    // Hidden files are listed too, so a leftover temporary file would show up in the comparisons.
    QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

    // Declared before the report that points to it, so that it is destroyed after the report.
    platform::db::Query query_{nullptr, QStringLiteral("Data_Base")};
    platform::report::Report report_;
    TF_RelatorioExportar* chooser_ = nullptr;
};

TEST_F(Chooser, OpensModallyWithItsHiddenReportFormAndIsReleased) {
    forms::TF_Print_Form5 form(nullptr);
    // An ASSERT inside the callback leaves the callback only. This flag shows that its last checks
    // were reached.
    bool checked = false;
    answerModals([&] { form.exportar_relatorio(&query_, &report_, 7); },
                 [&](QWidget* d) {
                     // Stops here if another dialog came up, before the global pointer is used.
                     ASSERT_EQ(d, forms::F_RelatorioExportar);
                     EXPECT_EQ(forms::F_RelatorioExportar->Q_Registro, &query_);
                     EXPECT_EQ(forms::F_RelatorioExportar->ppRelatorio, &report_);
                     EXPECT_EQ(forms::F_RelatorioExportar->NumeroTotalColunas, 7);
                     EXPECT_EQ(d->windowTitle().toStdString(), "Exportar");
                     EXPECT_EQ(forms::F_RelatorioExportar->cxComboFormaExportar->currentText().toStdString(), "Excel");
                     EXPECT_EQ(forms::F_RelatorioExportar->B_Localiza->text().toStdString(), "&Salvar");
                     ASSERT_NE(forms::F_Print_Form5, nullptr);
                     EXPECT_FALSE(forms::F_Print_Form5->isVisible());
                     checked = true;
                     // Closes the dialog, which lets exportar_relatorio return.
                     QTest::keyClick(d, Qt::Key_Escape);
                 });
    EXPECT_TRUE(checked);
    EXPECT_EQ(forms::F_RelatorioExportar, nullptr);
    // chooser_ stays null in this test, so TearDown releases nothing; pending deletions have to
    // run here, before it checks that the hidden form is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Excel goes under the path as typed; the PDF always gets ".pdf" appended.
struct SaveCase {
    bool pdf;
    // A name within the test's directory, not a full path.
    const char* typed;
    // The whole directory listing joined with "|", so an additional file fails the case too.
    const char* written;
    const char* message;
};

class SaveRules : public Chooser, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveRules, WritesUnderTheNameTheRuleGives) {
    const SaveCase& c = GetParam();
    showChooser();
    if (c.pdf) choosePdf();
    type(path(c.typed));
    // `decline` fits both formats: it clicks "No" on the question about opening the spreadsheet
    // and "OK" on the PDF's plain message.
    const auto seen = save(decline);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].text.toStdString(), c.message);
    EXPECT_EQ(files().join(u'|').toStdString(), c.written);
    EXPECT_TRUE(chooser_->isVisible());  // the chooser stays open for another save
}

// The index counts over the whole list, which gives the names Excel0, Pdf1 and Pdf2.
INSTANTIATE_TEST_SUITE_P(
    Chooser, SaveRules,
    ::testing::Values(SaveCase{false, "relatorio", "relatorio", "Exportação concluída! \r\nDeseja visualizar a planilha?"},
                      SaveCase{true, "relatorio", "relatorio.pdf", "Relatório exportado com sucesso"},
                      SaveCase{true, "relatorio.xlsx", "relatorio.xlsx.pdf", "Relatório exportado com sucesso"}),
    [](const auto& info) { return std::string(info.param.pdf ? "Pdf" : "Excel") + std::to_string(info.index); });

TEST_F(Chooser, AnEmptyPathIsReportedAndTheCaretGoesToIt) {
    showChooser();
    // Puts the focus away from the path field, so that finding it there afterwards shows that the
    // failed save moved it.
    chooser_->cxComboFormaExportar->setFocus();
    const auto seen = save(press("OK"));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].title.toStdString(), "Information");
    EXPECT_EQ(seen[0].text.toStdString(), "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
    EXPECT_EQ(chooser_->focusWidget(), chooser_->caminho);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(Chooser, SavingTwiceAsksOnlyForThePdf) {
    showChooser();
    type(path("lotes"));
    save(decline);
    auto seen = save(decline);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].title.toStdString(), ".:: Processo Concluído ::.");
    // The first save writes two sheets and the second adds one, which makes three.
    EXPECT_EQ(xlsx::read(path("lotes")).size(), 3);  // the hidden form's workbook grew by one sheet

    // The path stays "lotes", but the PDF goes to "lotes.pdf". That file does not exist yet, so
    // the first PDF save shows the confirmation alone and the second one asks first.
    choosePdf();
    save(agree);
    seen = save(agree, 2);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].text.toStdString(), "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
    EXPECT_EQ(seen[1].text.toStdString(), kExportado);
}

TEST_F(Chooser, TheFilePickerFillsThePathWithItsExtension) {
    showChooser();
    // The bare name typed below is resolved against this directory.
    chooser_->SaveDialog1->setDirectory(dir_.path());
    const auto seen = answerModals([&] { QTest::mouseClick(chooser_->b_arquivo, Qt::LeftButton); },
                                   [](QWidget* dialog) {
                                       // Qt's own file dialog gives its name field this object
                                       // name; a native dialog would have no such child.
                                       auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                                       ASSERT_NE(name, nullptr);
                                       QTest::keyClicks(name, "relatorio");
                                       QTest::keyClick(name, Qt::Key_Return);
                                   });
    ASSERT_EQ(seen.size(), 1);
    // "relatorio" was typed without an extension; the picker added the one of the selected format.
    EXPECT_EQ(chooser_->caminho->text().toStdString(), path("relatorio.xlsx").toStdString());
}

}  // namespace

// The ante-mortem report window driven as a clerk drives it, on a seeded demo plant database
// adopted by the module's shared database.
#include "forms/ElidedLabel.h"
#include "forms/NumEdit.h"
#include "forms/U_Preview.h"
#include "forms/ReportViewer.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "module/CommonRoutines.h"
#include "module/U_Datamodule_Library.h"
#include "platform/app/Application.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/plantdb/TestPlantDatabase.h"
#include "plantdb/DemoData.h"
#include "platform/db/Query.h"
#include "reports/antemortem/AnteMortemExports.h"
#include "reports/antemortem/AnteMortemRun.h"
#include "reports/antemortem/ConsultasPorFirma.h"
#include "reports/antemortem/LastingCopy.h"
#include "reports/antemortem/PDFSplitMerge_TLB.h"
#include "reports/antemortem/RunProgress.h"
#include "reports/antemortem/U_RAnteMortemV3.h"
#include "tests/antemortem/TestCertificates.h"
#include "tests/support/FakeDesktop.h"
#include "tests/support/ModalDialogs.h"

#include <poppler/qt6/poppler-form.h>
#include <poppler/qt6/poppler-qt6.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QRadioButton>
#include <QScreen>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Drives the report form with simulated keys and clicks and checks what the clerk gets: message
// boxes, the opened PDF, archived rows, signatures and progress. Each test runs on a temporary
// folder, data module and connection of its own, while the demo database is one for the whole
// suite, so a test that breaks a table or row other cases need puts it back. Message boxes are
// answered by the modal helpers, errors gather in errors_, and opened documents are read from
// desktop_. The tests outside the fixture check the progress window, the lasting copy and the
// clock rule directly.
class ReportWindow : public ::testing::Test {
protected:
    // Built once for the suite and counted from today's date. What a test commits here stays
    // visible to the tests after it.
    static void SetUpTestSuite() { demo_ = new plantdb::test::TestPlantDatabase(11, QDate::currentDate()); }
    static void TearDownTestSuite() { delete demo_; }

    // The environment comes first, because the temporary, data and documents folders are looked up
    // through these variables. The data module must exist before the lookup form and before any
    // report window is opened.
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        qputenv("TMPDIR", temp_.path().toUtf8());
        qputenv("XDG_DATA_HOME", temp_.filePath("data").toUtf8());
        qputenv("HOME", temp_.filePath("home").toUtf8());  // the user's documents folder is the test's own
        // The module's Database1 takes over this connection by its name, so the form and the
        // test's own SQL share one session. That is why a change the test has not committed is
        // still visible to the form.
        host_ = std::make_unique<plantdb::PlantConnection>(demo_->location());
        DataModule_Library = new TDataModule_Library;
        DataModule_Library->Database1->attach(host_->db().connectionName().toUtf8().constData());
        platform::Application::instance().createForm(F_PesquisaGlobal5);
        // Errors that reach the application's handler are collected rather than shown, so a test
        // can tell a failed run (errors_) from a warning in a message box (the seen dialogs).
        platform::Application::instance().setOnException(
            [this](QObject*, const platform::Exception& e) { errors_ << e.message(); });
        // The offset is a row of the shared database and outlives the test that sets it, so every
        // test starts by putting the server clock back level with the local one.
        setServerClockOffset(0);
    }
    // The handler goes first because it holds a pointer to this fixture. The forms go before the
    // data module, and the module before the connection it is attached to.
    void TearDown() override {
        platform::Application::instance().setOnException(nullptr);
        // Deletes the window the shared reference names at that moment, or nothing when it is
        // null. A test that deletes its window itself must therefore null the reference, or the
        // window would be deleted twice.
        delete F_RAnteMortemV3;
        F_RAnteMortemV3 = nullptr;
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        delete DataModule_Library;
        DataModule_Library = nullptr;
        host_.reset();
        for (const char* name : {"TMPDIR", "XDG_DATA_HOME"}) qunsetenv(name);
        qputenv("HOME", home_);
    }

    // Shifts the server's clock by whole seconds: 24 * 3600 = 86400 puts it one day ahead, a
    // negative number puts it behind. The ASSERT leaves only this helper; the calling test goes on
    // with its failure recorded.
    void setServerClockOffset(int seconds) {
        QSqlQuery q(host_->db());
        ASSERT_TRUE(q.exec(QStringLiteral("update vorta.relogio_servidor set deslocamento_segundos = %1").arg(seconds)));
    }

    // Opens the window non-modally, as the host's non-modal call does.
    TF_RAnteMortemV3* openWindow() {
        // The call hands back no window; the form is found through the shared reference, which
        // names the window opened last. On failure the pointer may be null, so callers assert it
        // before use.
        Ex_F_RAnteMortemV3(0, false);
        TF_RAnteMortemV3* form = F_RAnteMortemV3;
        EXPECT_TRUE(form && form->isVisible());
        if (form) {
            // Focus changes and key presses count only in an active window, so the tests wait for
            // the activation before typing.
            EXPECT_TRUE(testsupport::activateAndWait(form));
        }
        return form;
    }

    // Types over the selected code, so the old one is replaced. The focus stays in the box, and
    // the company label follows only once something takes the focus away.
    static void typeCompany(TF_RAnteMortemV3* form, const QString& code) {
        form->edEmpresa->setFocus();
        form->edEmpresa->selectAll();
        QTest::keyClicks(form->edEmpresa, code);
    }

    // Delete on the full selection leaves the blank mask, and home puts the cursor at the first
    // digit of the day. Digits then fill from the left; an empty string types nothing and leaves
    // the date blank.
    static void typeDate(TF_RAnteMortemV3* form, const QString& date) {
        form->cxDataAbate->setFocus();
        form->cxDataAbate->selectAll();
        QTest::keyClick(form->cxDataAbate, Qt::Key_Delete);
        form->cxDataAbate->home(false);
        QTest::keyClicks(form->cxDataAbate, date);
    }

    // Clicks a tool-bar button and answers the message boxes it shows with OK.
    QList<testsupport::SeenDialog> click(QToolButton* button, int expectedMessages = 0) {
        // Returns the dialogs that appeared, so a caller checks both their number and their text.
        // A size of 0 means the click ran through without a message.
        return testsupport::answerModals([&] { QTest::mouseClick(button, Qt::LeftButton); },
                                         [](QWidget* d) { testsupport::clickButton(d, "OK"); }, expectedMessages);
    }

    // Reads the expected name from the database through the module's shared connection, so the
    // tests hold no company names that depend on the demo data.
    static QString companyName(int code) {
        platform::db::Query q;
        q.setSql({"select razao_social from vorta_fis.empresa where codigo_empresa = :c"});
        q.setParam("c", code);
        q.open();
        return q.asString("razao_social");
    }

    // The folders the report's runs made in the temporary folder, one per run.
    QStringList runFolders() const { return QDir(temp_.path()).entryList({"AnteMortem-*"}, QDir::Dirs); }

    // The copy of the document that outlasts the run's folder, in the user's documents folder.
    QString lastingCopy(const QDate& day) const {
        // For 16 December 2026 this gives home/Documents/AnteMortem-16-12-2026.pdf under the
        // test's folder, because SetUp points HOME there.
        return temp_.filePath("home/Documents/AnteMortem-" + day.toString("dd-MM-yyyy") + ".pdf");
    }

    static inline plantdb::test::TestPlantDatabase* demo_ = nullptr;
    // Read when the fixture is constructed, before SetUp replaces HOME, so TearDown can put the
    // real value back.
    const QByteArray home_ = qgetenv("HOME");
    // A fixture object is made for each test, so each test starts with an empty folder, and the
    // run folders counted in it are its own.
    QTemporaryDir temp_;
    std::unique_ptr<plantdb::PlantConnection> host_;
    // Stands in for the desktop's opener: it lists the paths handed to it and can be told to fail
    // or to be missing.
    testsupport::FakeDesktop desktop_;
    QStringList errors_;
};

// Has the same dd/MM/yyyy shape as the date edit and the report's heading, so one string serves
// for typing and for comparing.
const QString kTomorrow = QDate::currentDate().addDays(1).toString("dd/MM/yyyy");

TEST_F(ReportWindow, ShowsTheCurrentCompanyTodayAndTheLabel) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle().toStdString(), "Relatório Ante Mortem");
    // No company is typed here: the window itself opens with code 1 and already shows that
    // company's name, before any focus change.
    EXPECT_EQ(form->edEmpresa->GetValue(), 1);
    EXPECT_EQ(form->cxDataAbate->Date(), QDate::currentDate());
    EXPECT_EQ(form->lblEmpresa->text().toStdString(), companyName(1).toStdString());
    EXPECT_EQ(form->cxOrdenacao->ItemIndex(), 0);
    EXPECT_FALSE(form->cbTempoViagem->isChecked());
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(ReportWindow, EmptyDateEditReadsTheBlankMask) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    form->cxDataAbate->setFocus();
    form->cxDataAbate->selectAll();
    QTest::keyClick(form->cxDataAbate, Qt::Key_Delete);
    // A cleared edit still holds ten characters: two blanks, a slash, two blanks, a slash and four
    // blanks. A test for an empty string would not recognise a missing date.
    EXPECT_EQ(form->cxDataAbate->Text().toStdString(), "  /  /    ");
}

TEST_F(ReportWindow, CompanyLabelFollowsTheTypedCodeWhenTheFocusLeaves) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    // Code 0 means all companies and has a label of its own. An unknown code only empties the
    // label here; the warning about it comes when the report is run.
    const struct {
        const char* typed;
        QString label;
    } cases[] = {{"0", "< Todas >"}, {"2", companyName(2)}, {"987654", ""}};
    for (const auto& c : cases) {
        typeCompany(form, c.typed);
        QTest::keyClick(form->edEmpresa, Qt::Key_Tab);
        EXPECT_EQ(form->lblEmpresa->text().toStdString(), c.label.toStdString()) << c.typed;
    }
}

TEST_F(ReportWindow, VisualizaOpensTheMergedDocumentWithTheTypedCompany) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    typeCompany(form, "0");
    typeDate(form, kTomorrow);
    // The click takes the focus off the company box first: its label follows the typed code.
    click(form->B_Visualiza);
    EXPECT_EQ(form->lblEmpresa->text().toStdString(), "< Todas >");
    // The opener may be called after the click has returned, so the test waits for the first path
    // before it counts them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop_.opened().isEmpty(); }));
    ASSERT_EQ(desktop_.opened().size(), 1) << errors_.join('\n').toStdString();
    // The run's files share a folder of the run's own in the temporary folder.
    const QFileInfo document(desktop_.opened()[0]);
    EXPECT_EQ(document.fileName().toStdString(), "AnteMortem.pdf");
    // The document's folder is the run's own, and the parent of that folder is the temporary
    // folder itself.
    EXPECT_EQ(QFileInfo(document.absolutePath()).absolutePath(), temp_.path());
    auto merged = Poppler::Document::load(desktop_.opened()[0]);
    // relatorio.pdf holds the front pages alone and stays in the run's folder beside the merged
    // file. The merged document has exactly one page more, the back page: 3 front pages would make
    // 4.
    auto front = Poppler::Document::load(document.absolutePath() + "/relatorio.pdf");
    ASSERT_TRUE(merged && front);
    EXPECT_EQ(merged->numPages(), front->numPages() + 1);
    EXPECT_TRUE(merged->page(0)->text(QRectF()).contains("PARA O DIA " + kTomorrow));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // the hourglass is gone
}

TEST_F(ReportWindow, ImprimeProducesTheSameDocumentAsVisualiza) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    typeDate(form, kTomorrow);
    QStringList texts;
    // Both buttons run on the same window with the same company and day, so nothing but the button
    // differs between the two documents.
    for (QToolButton* button : {form->B_Visualiza, form->B_Imprime}) {
        // The list of opened documents grows over the whole test, so each pass waits for one more
        // than before its own click.
        const qsizetype openedBefore = desktop_.opened().size();
        click(button);
        ASSERT_TRUE(QTest::qWaitFor([&] { return desktop_.opened().size() == openedBefore + 1; }))
            << button->objectName().toStdString();
        auto merged = Poppler::Document::load(desktop_.opened().back());
        ASSERT_TRUE(merged) << button->objectName().toStdString();
        QString text;
        // The text of all pages is compared rather than the bytes of the files, so details a PDF
        // writer may vary, such as identifiers or times, play no part.
        for (int p = 0; p < merged->numPages(); ++p) text += merged->page(p)->text(QRectF());
        texts << text;
    }
    // Each run opened a document of its own.
    ASSERT_EQ(desktop_.opened().size(), 2);
    EXPECT_NE(desktop_.opened()[0], desktop_.opened()[1]);
    EXPECT_TRUE(texts[0].contains("PARA O DIA " + kTomorrow));
    EXPECT_EQ(texts[0].toStdString(), texts[1].toStdString());
}

TEST_F(ReportWindow, TwoWindowsNeverShareADocument) {
    // The desktop's PDF program reads the document after the run: a later run of another window
    // must not have replaced it by its own day.
    TF_RAnteMortemV3* first = openWindow();
    ASSERT_TRUE(first);
    TF_RAnteMortemV3* second = openWindow();  // the shared reference now names the second window
    // TearDown deletes only the window named by the shared reference, which is now the second one.
    // This pointer owns the first and also frees it when a later assertion leaves the test early.
    std::unique_ptr<TF_RAnteMortemV3> closeFirst(first);
    ASSERT_TRUE(second);
    const QString dayAfter = QDate::currentDate().addDays(2).toString("dd/MM/yyyy");
    second->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(second));
    // Both days are typed before either run, so each window must keep its own date while the other
    // one is used. A date shared between the windows would give both documents the same day.
    typeDate(second, dayAfter);
    first->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));
    typeDate(first, kTomorrow);
    click(first->B_Visualiza);
    second->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(second));
    click(second->B_Visualiza);
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop_.opened().size() == 2; })) << errors_.join('\n').toStdString();
    EXPECT_NE(desktop_.opened()[0], desktop_.opened()[1]);
    const QString days[] = {kTomorrow, dayAfter};
    for (int i = 0; i < 2; ++i) {
        auto document = Poppler::Document::load(desktop_.opened()[i]);
        ASSERT_TRUE(document);
        // The documents are checked only after both runs have ended, so the first would show the
        // second day if the later run had written over it.
        EXPECT_TRUE(document->page(0)->text(QRectF()).contains("PARA O DIA " + days[i] + ",")) << i;
    }
}

TEST_F(ReportWindow, WarningsEndTheRunWithoutOpeningAnything) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    // The three cases stop at different checks: a blank date, a company code that does not exist,
    // and a valid date without lots. Each ends in exactly one message.
    const struct {
        const char* company;
        QString date;
        const char* warning;
    } cases[] = {
        {"1", "", "Por Favor, informe uma data!"},
        {"987654", kTomorrow, "Não existe empresa com o código 987654."},
        {"0", "01/01/1990", "Não existem dados a serem exibidos para a data informada."},
    };
    for (const auto& c : cases) {
        typeCompany(form, c.company);
        typeDate(form, c.date);
        const auto seen = click(form->B_Visualiza, 1);
        ASSERT_EQ(seen.size(), 1) << c.warning;
        EXPECT_EQ(seen[0].text.toStdString(), c.warning);
    }
    EXPECT_TRUE(desktop_.opened().isEmpty());
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
    // A run may already have made its folder before it finds there is nothing to show, so the
    // folder itself is allowed; only a finished document in it is not.
    for (const QString& folder : runFolders()) EXPECT_FALSE(QFile::exists(temp_.filePath(folder + "/AnteMortem.pdf")));
}

TEST_F(ReportWindow, DatabaseErrorsReachTheErrorHandler) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    // The lots table goes missing for this run; the other tests of the suite still need it.
    QSqlQuery rename(host_->db());
    ASSERT_TRUE(rename.exec("alter table vorta_pec.lote_abate rename to lote_abate_fora"));
    // Set up only after the rename has succeeded, and declared after the query it uses, so it runs
    // before that query is destroyed. It puts the table back even when an assertion leaves the
    // test early.
    const auto restore = qScopeGuard(
        [&] { EXPECT_TRUE(rename.exec("alter table vorta_pec.lote_abate_fora rename to lote_abate")); });
    typeDate(form, kTomorrow);
    click(form->B_Visualiza);
    // A database failure goes to the error handler once, and the hourglass cursor must be taken
    // off on this path as well as after a good run.
    ASSERT_EQ(errors_.size(), 1);
    EXPECT_TRUE(desktop_.opened().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The merge component is missing and cannot be installed (the user's data folder cannot hold a
// folder): the clerk is told to call IT, the run's error follows, and nothing is opened. The
// test binary finds the component beside itself, so the test runs again in a copy of the
// binary in a folder without the component.
TEST_F(ReportWindow, AComponentThatCannotBeInstalledAsksForIT) {
    // True when the component is found, which is the case in the normal folder of the test binary.
    // The copy started below finds none, skips this block and runs the real check.
    if (DLLDisponivel(QString::fromLatin1(kPDFSplitMergeDll))) {
        QTemporaryDir deployment;
        ASSERT_TRUE(deployment.isValid());
        const QString self = QCoreApplication::applicationFilePath();
        const QString copy = deployment.filePath(QFileInfo(self).fileName());
        ASSERT_TRUE(QFile::copy(self, copy));
        // The server library is copied along with the binary, so that only the merge component is
        // absent from the new folder.
        ASSERT_TRUE(QFile::copy(QFileInfo(self).dir().filePath("libplantdb_server.so"),
                                deployment.filePath("libplantdb_server.so")));
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(copy, {"--gtest_filter=ReportWindow.AComponentThatCannotBeInstalledAsksForIT"});
        // The limit is in milliseconds: 300000 allows the second process five minutes.
        ASSERT_TRUE(run.waitForFinished(300000));
        const QString output = QString::fromUtf8(run.readAll());
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        // The exit code alone is not enough, since a run whose filter matches no test also ends
        // with 0. The line with one passed test shows that the check really ran.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
    // XDG_DATA_HOME names this path. With a plain file lying there, no folder can be created below
    // it, so the installation of the component has to fail.
    QFile blocking(temp_.filePath("data"));
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    typeDate(form, kTomorrow);
    const auto seen = click(form->B_Visualiza, 1);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].text.toStdString(),
              "É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, contacte o Setor de T.I. ");
    // The clerk's message and the run's error are separate: the box appears once, and the error
    // that ends the run then reaches the handler, naming the component.
    ASSERT_EQ(errors_.size(), 1);
    EXPECT_TRUE(errors_[0].contains("PDFSplitMerge")) << errors_[0].toStdString();
    EXPECT_TRUE(desktop_.opened().isEmpty());
    EXPECT_FALSE(QFileInfo(temp_.filePath("common")).isDir());
}

// A warning stays up as long as the clerk reads it, well past the moment the run's progress
// would show, and still takes Enter (Return or the keypad's); the focus is back on the date.
TEST_F(ReportWindow, AWarningOutlastsTheProgressDelayAndClosesWithEnter) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    // Each case pairs a different reason for the warning with a key that closes it, so both Return
    // and the keypad's Enter are covered.
    const struct {
        const char* name;
        QString date;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {{"empty date, Return", "", Qt::Key_Return, Qt::NoModifier},
                 {"no lots, keypad Enter", "01/01/1990", Qt::Key_Enter, Qt::KeypadModifier},
                 {"half date, Return", "16/1", Qt::Key_Return, Qt::NoModifier}};
    for (const auto& c : cases) {
        typeDate(form, c.date);
        // The flags start at the values that fail the checks, so a handler that never runs, or
        // leaves early, cannot pass the test.
        bool stillOnTop = false, progressShown = true, closed = false;
        const auto seen = testsupport::answerModals(
            [&] { QTest::mouseClick(form->B_Visualiza, Qt::LeftButton); },
            [&](QWidget* box) {
                ASSERT_TRUE(QTest::qWaitForWindowActive(box));
                // Waits half a second past the delay after which the progress window would appear.
                // A progress timer still running behind the warning would show itself by then.
                QTest::qWait(TF_RAnteMortemV3::kProgressDelayMs + 500);
                stillOnTop = QApplication::activeModalWidget() == box && box->isActiveWindow();
                // The progress window is looked for among the form's children. One that exists but
                // is hidden is allowed; a visible one would cover the warning.
                const auto progress = form->findChildren<QProgressDialog*>();
                progressShown = std::any_of(progress.begin(), progress.end(), [](QWidget* p) { return p->isVisible(); });
                QTest::keyClick(box, c.key, c.modifiers);
                closed = !box->isVisible();
                if (!closed) static_cast<QDialog*>(box)->reject();  // never hang the test
            });
        ASSERT_EQ(seen.size(), 1) << c.name;
        EXPECT_TRUE(stillOnTop) << c.name;
        EXPECT_FALSE(progressShown) << c.name;
        EXPECT_TRUE(closed) << c.name;
        EXPECT_EQ(form->focusWidget(), form->cxDataAbate) << c.name;
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(ReportWindow, AnIncompleteDateIsAWarningInTheClerksLanguage) {
    const struct {
        int language;
        const char* caption;
        const char* warning;
    } cases[] = {{1, "Relatório Ante Mortem", "Data inválida! Informe a data no formato dd/mm/aaaa."},
                 {2, "Informe Ante Mortem", "¡Fecha inválida! Informe la fecha en el formato dd/mm/aaaa."},
                 {3, "Ante-Mortem Report", "Invalid date! Enter the date as dd/mm/yyyy."}};
    for (const auto& c : cases) {
        // The language is set before the window is opened, so caption and warning are both checked
        // on a window created in that language. The data module is rebuilt for each test, so the
        // choice does not carry over.
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(c.language);
        TF_RAnteMortemV3* form = openWindow();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->windowTitle().toStdString(), c.caption);
        // Only three digits are typed, which leaves the month and year unfinished. This must give
        // the warning about the format, not the one for a blank date.
        typeDate(form, "12/1");
        const auto seen = click(form->B_Visualiza, 1);
        ASSERT_EQ(seen.size(), 1) << c.language;
        EXPECT_EQ(seen[0].text.toStdString(), c.warning);
        EXPECT_EQ(form->focusWidget(), form->cxDataAbate);
        // The next language needs a window of its own. The shared reference is cleared with it,
        // because TearDown deletes whatever it still names.
        delete form;
        F_RAnteMortemV3 = nullptr;
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
    EXPECT_TRUE(desktop_.opened().isEmpty());
}

// Without a program for PDF files, or without the desktop's opener at all, the clerk still sees
// the run: the whole document (its front pages, then its back page) in one preview window, paged
// with the keyboard to its last page.
TEST_F(ReportWindow, AFailingOrMissingDesktopOpenEndsInOnePreviewOfTheWholeDocument) {
    // The first pass has an opener that starts and fails, the second has none at all. Both must
    // end in the same preview.
    for (const bool missing : {false, true}) {
        TF_RAnteMortemV3* form = openWindow();
        ASSERT_TRUE(form);
        typeCompany(form, "0");
        typeDate(form, kTomorrow);
        desktop_.setFailing(!missing);
        desktop_.setMissing(missing);
        // The first pass leaves its folder behind. Taking the earlier names away from the later
        // list leaves the folder of this run alone.
        const QStringList earlierRuns = runFolders();
        int pages = 0, lastShown = 0;
        QString lastStatus;
        bool previewed = false;
        const auto seen = testsupport::answerModals(
            [&] {
                QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
                // The desktop's opener tells of its failure when it ends.
                EXPECT_TRUE(QTest::qWaitFor([&] { return previewed; }, 20000));
            },
            [&](QWidget* d) {
                auto* preview = qobject_cast<forms::TF_Preview*>(d);
                ASSERT_TRUE(preview);
                ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
                // The page count stays at 0 until the document is loaded, and only then does
                // paging to the end mean anything.
                EXPECT_TRUE(QTest::qWaitFor([&] { return preview->ppViewer1->PageCount() > 0; }));
                pages = preview->ppViewer1->PageCount();
                // The key goes to whatever holds the focus, as a real key press would, so this
                // also shows that the preview can be paged without clicking into it first.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
                lastShown = preview->ppViewer1->AbsolutePageNo();
                lastStatus = preview->L_Status->text();
                previewed = true;
                QTest::keyClick(preview, Qt::Key_Escape);
            },
            2);
        desktop_.setMissing(false);
        ASSERT_EQ(seen.size(), 1) << "missing " << missing << ": " << errors_.join('\n').toStdString();
        QStringList thisRun = runFolders();
        for (const QString& earlier : earlierRuns) thisRun.removeOne(earlier);
        ASSERT_EQ(thisRun.size(), 1);
        auto front = Poppler::Document::load(temp_.filePath(thisRun[0] + "/relatorio.pdf"));
        ASSERT_TRUE(front);
        // The count includes the back page, so a preview of the front pages alone would be one
        // page short.
        EXPECT_EQ(pages, front->numPages() + 1) << "missing " << missing;
        EXPECT_EQ(lastShown, pages);
        // Both places in the text are %1, so one argument fills both: with 4 pages it reads
        // "Página 4 de 4".
        EXPECT_EQ(lastStatus.toStdString(), QStringLiteral("Página %1 de %1").arg(pages).toStdString());
        EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
        delete form;
        F_RAnteMortemV3 = nullptr;
    }
}

TEST_F(ReportWindow, ImprimeWithoutPrinterOrPdfProgramNamesTheDocument) {
    // Which path the button takes depends on the printers of the machine, so the case is skipped
    // where one is installed.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    typeDate(form, kTomorrow);
    desktop_.setFailing(true);
    bool answered = false;
    const auto seen = testsupport::answerModals(
        [&] {
            QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
            // The message comes after the opener has reported its failure, which may be later than
            // the end of the click. The flag keeps the action running until the box has been
            // answered, for 20 seconds at most.
            EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 20000));
        },
        [&](QWidget* d) {
            testsupport::clickButton(d, "OK");
            answered = true;
        });
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].text.startsWith("Nenhuma impressora está configurada neste computador."));
    ASSERT_EQ(runFolders().size(), 1);
    // Named at a copy that outlasts the run's folder, the same document.
    const QDate tomorrow = QDate::currentDate().addDays(1);
    EXPECT_TRUE(seen[0].text.endsWith(lastingCopy(tomorrow))) << seen[0].text.toStdString();
    QFile run(temp_.filePath(runFolders()[0] + "/AnteMortem.pdf")), copy(lastingCopy(tomorrow));
    ASSERT_TRUE(run.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    // The copy is compared byte for byte with the run's document: the clerk is pointed to the same
    // file, not to one generated again.
    EXPECT_EQ(run.readAll(), copy.readAll());
}

// The date edit keeps every digit typed, even one that makes the date impossible for a moment;
// the date is judged when it is used.
TEST_F(ReportWindow, TheDateEditKeepsEveryDigitAndJudgesTheDateWhenUsed) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    // The mask places the digits without judging them: 3102 shows 31/02 although February has no
    // such day. 29/02 is valid in 2028, a leap year, and not in 2026.
    const struct {
        const char* typed;
        const char* shown;
        bool valid;
    } cases[] = {{"3102", "31/02/    ", false},       {"0113", "01/13/    ", false},
                 {"3212", "32/12/    ", false},       {"29022026", "29/02/2026", false},
                 {"29022028", "29/02/2028", true},    {"31122026", "31/12/2026", true},
                 {"00", "00/  /    ", false}};
    for (const auto& c : cases) {
        typeDate(form, c.typed);
        EXPECT_EQ(form->cxDataAbate->Text().toStdString(), c.shown) << c.typed;
        EXPECT_EQ(form->cxDataAbate->Date().isValid(), c.valid) << c.typed;
    }
}

// However the clerk reaches the date, a whole date typed over the shown one replaces it.
TEST_F(ReportWindow, ADateTypedOverTheShownOneReplacesIt) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    const std::function<void()> tabFromCompany = [form] {
        form->edEmpresa->setFocus();
        QTest::keyClick(form->edEmpresa, Qt::Key_Tab);
    };
    const std::function<void()> enterFromCompany = [form] {
        form->edEmpresa->setFocus();
        QTest::keyClick(form->edEmpresa, Qt::Key_Return);
    };
    const std::function<void()> backFromTheOrder = [form] {
        form->cxOrdenacao->item(0)->setFocus();
        QTest::keyClick(form->cxOrdenacao->item(0), Qt::Key_Backtab, Qt::ShiftModifier);
    };
    // An impossible date sent to the run: the warning's OK gives the focus back to the date.
    const std::function<void()> afterAWarning = [this, form] {
        form->cxDataAbate->SetDate(QDate(2026, 12, 15));
        form->cxDataAbate->setFocus();
        QTest::keyClick(form->cxDataAbate, Qt::Key_End);
        // Removes the last digit of the year, so 15/12/2026 becomes 15/12/202. The run answers
        // with one warning and hands the focus back to the date.
        QTest::keyClick(form->cxDataAbate, Qt::Key_Backspace);
        ASSERT_EQ(click(form->B_Visualiza, 1).size(), 1);
    };
    const struct {
        const char* how;
        // Refers to the functions defined above, which live as long as the table, so several cases
        // can share one way of reaching the date.
        const std::function<void()>& reach;
        const char* typed;
        QDate expected;
    } cases[] = {
        {"Tab from the company, a day impossible for a moment", tabFromCompany, "30122026", QDate(2026, 12, 30)},
        {"Tab from the company, with the slashes", tabFromCompany, "31/12/2026", QDate(2026, 12, 31)},
        {"Enter from the company", enterFromCompany, "31122026", QDate(2026, 12, 31)},
        {"Shift+Tab from the order", backFromTheOrder, "01022027", QDate(2027, 2, 1)},
        {"after a warning", afterAWarning, "31122026", QDate(2026, 12, 31)},
        {"a two-digit year", tabFromCompany, "311226", QDate(2026, 12, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case starts from the same whole date. A digit of 15/12/2026 that survives the
        // typing would show up in the result.
        form->cxDataAbate->SetDate(QDate(2026, 12, 15));
        c.reach();
        // Some of these ways open and close another window, so the form is made active again
        // before the focus is checked.
        ASSERT_TRUE(testsupport::activateAndWait(form));
        // The way itself must bring the focus to the date; the test does not set it here. Keys
        // typed into another field would make the comparison below meaningless.
        ASSERT_EQ(QApplication::focusWidget(), form->cxDataAbate);
        QTest::keyClicks(form->cxDataAbate, c.typed);
        // The date is read after the focus has left, because that is when a two-digit year is
        // completed: 311226 becomes 31/12/2026.
        QTest::keyClick(form->cxDataAbate, Qt::Key_Tab);
        EXPECT_EQ(form->cxDataAbate->Date(), c.expected) << form->cxDataAbate->Text().toStdString();
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(ReportWindow, ATwoDigitYearMeansThisCentury) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    typeDate(form, "010127");
    QTest::keyClick(form->cxDataAbate, Qt::Key_Tab);
    EXPECT_EQ(form->cxDataAbate->Date(), QDate(2027, 1, 1));

    // Typed over a whole date from the first digit of its year: the year typed replaces it.
    form->cxDataAbate->setFocus();
    // In 01/01/2027 the positions count from 0: day 0 and 1, month 3 and 4, slashes 2 and 5, so 6
    // is the first digit of the year.
    form->cxDataAbate->setCursorPosition(6);
    QTest::keyClicks(form->cxDataAbate, "26");
    QTest::keyClick(form->cxDataAbate, Qt::Key_Tab);
    // Plain overwriting would turn 2027 into 2627. The expected year is 2026, so the two old
    // digits left behind must not count.
    EXPECT_EQ(form->cxDataAbate->Date(), QDate(2026, 1, 1));
}

TEST_F(ReportWindow, TheCalendarDropsDownAndPicksTheDate) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    form->cxDataAbate->setFocus();
    QTest::keyClick(form->cxDataAbate, Qt::Key_F4);
    QCalendarWidget* calendar = form->cxDataAbate->calendar();
    ASSERT_TRUE(calendar && calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());
    // The calendar passes its keys to an inner widget that shows the days. The keys are sent to
    // that widget, or to the calendar itself when it names none.
    QWidget* days = calendar->focusWidget() ? calendar->focusWidget() : calendar;
    // Right moves the selection from today to tomorrow, and Return takes that day over into the
    // edit and closes the calendar.
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(form->cxDataAbate->Date(), QDate::currentDate().addDays(1));
}

TEST_F(ReportWindow, TheWindowOpensCentredWithOnlyTheCloseBox) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    // The available area leaves out task bars and panels, so the middle may differ from that of
    // the whole screen.
    const QPoint middle = form->screen()->availableGeometry().center();
    // Within a few pixels: a window frame may shift it by its border.
    const QPoint offset = form->frameGeometry().center() - middle;
    EXPECT_LE(std::abs(offset.x()), 4);
    EXPECT_LE(std::abs(offset.y()), 4);
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

// The part of a name that tells the branches apart is its end: it stays readable.
TEST_F(ReportWindow, ALongCompanyNameKeepsItsEndAndShowsWhollyAsTip) {
    // The other cases of the suite need the company as it was, in the order the lookup lists it
    // (a server stores a changed row anew): the new name lives in a transaction rolled back.
    ASSERT_TRUE(host_->db().transaction());
    const auto restore = qScopeGuard([&] { EXPECT_TRUE(host_->db().rollback()); });
    QSqlQuery rename(host_->db());
    const QString longName = "FRIGORÍFICO VALE DO ARAGUAIA INDÚSTRIA E COMÉRCIO DE CARNES LTDA - FILIAL REDENÇÃO";
    ASSERT_TRUE(rename.exec("update vorta_fis.empresa set razao_social = '" + longName + "' where codigo_empresa = 2"));
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    typeCompany(form, "2");
    QTest::keyClick(form->edEmpresa, Qt::Key_Tab);
    // text() still gives the whole name while shownText() gives only what fits, so code that
    // compares the label's text is not affected by the shortening.
    EXPECT_EQ(form->lblEmpresa->text(), longName);
    const QString shown = form->lblEmpresa->shownText();
    EXPECT_LT(shown.size(), longName.size());
    EXPECT_TRUE(shown.endsWith("FILIAL REDENÇÃO")) << shown.toStdString();
    EXPECT_EQ(form->lblEmpresa->toolTip(), longName);
}

TEST_F(ReportWindow, F3OpensTheCompanyLookupAndCancelKeepsTheCompany) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    // Company 2 differs from the one the window opens with, so a cancel that fell back to the
    // opening state would be noticed.
    typeCompany(form, "2");
    QTest::keyClick(form->edEmpresa, Qt::Key_Tab);
    const QString label = form->lblEmpresa->text();
    form->edEmpresa->setFocus();
    const auto seen = testsupport::answerModals([&] { QTest::keyClick(form->edEmpresa, Qt::Key_F3); },
                                                [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].objectName.toStdString(), "F_PesquisaGlobal5");
    EXPECT_EQ(form->edEmpresa->GetValue(), 2);
    EXPECT_EQ(form->lblEmpresa->text(), label);
}

TEST_F(ReportWindow, LookupChoiceBecomesTheCompany) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    testsupport::answerModals([&] { QTest::mouseClick(form->b_empresa, Qt::LeftButton); },
                              [](QWidget* d) {
                                  ASSERT_TRUE(QTest::qWaitForWindowActive(d));
                                  auto* grid = d->findChild<platform::widgets::DBGrid*>("DBGrid1");
                                  ASSERT_TRUE(grid);
                                  grid->setFocus();
                                  // From the first row, two steps down reach the third, which is
                                  // company 3 in the order of the lookup. Return then chooses it
                                  // and closes the dialog.
                                  QTest::keyClick(grid, Qt::Key_Down);
                                  QTest::keyClick(grid, Qt::Key_Down);
                                  QTest::keyClick(grid, Qt::Key_Return);
                                  if (d->isVisible()) static_cast<QDialog*>(d)->reject();  // never hang the test
                              });
    EXPECT_EQ(form->edEmpresa->GetValue(), 3);
    EXPECT_EQ(form->lblEmpresa->text().toStdString(), companyName(3).toStdString());
}

// The clerk never leaves the keyboard: F3, a word, Enter, down to the second row, Enter.
TEST_F(ReportWindow, TheCompanyLookupFromTheKeyboardAlone) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    form->edEmpresa->setFocus();
    QStringList focusPath;
    const auto seen = testsupport::answerModals(
        [&] { QTest::keyClick(form->edEmpresa, Qt::Key_F3); },
        [&](QWidget* d) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            auto* lookup = static_cast<TF_PesquisaGlobal5*>(d);
            // Looks up the focused widget afresh for every key, as a keyboard does. Sending the
            // keys to a fixed widget would hide a focus that went astray.
            const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
            focusPath << QApplication::focusWidget()->objectName();
            key(Qt::Key_Tab);
            focusPath << QApplication::focusWidget()->objectName();
            key(Qt::Key_Backtab);
            focusPath << QApplication::focusWidget()->objectName();
            QTest::keyClicks(lookup->Word_Search, "frig");
            key(Qt::Key_Return);  // three companies: the rows stay for the clerk to pick
            focusPath << QApplication::focusWidget()->objectName();
            key(Qt::Key_Down);  // from the first row found to the second, in the grid
            focusPath << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
            if (d->isVisible()) static_cast<QDialog*>(d)->reject();  // never hang the test
        });
    ASSERT_EQ(seen.size(), 1);
    // The five entries are the focus on opening, after Tab, after Shift+Tab, after the search and
    // after Down. The fourth shows that a search with several hits leaves the focus in the search
    // box.
    EXPECT_EQ(focusPath.join(' ').toStdString(), "Word_Search DBGrid1 Word_Search Word_Search DBGrid1");
    EXPECT_EQ(form->edEmpresa->GetValue(), 2);
    EXPECT_EQ(form->lblEmpresa->text().toStdString(), companyName(2).toStdString());
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

// The bar of a run's progress, as the window shows it, on a day of 3,000 lots of all companies
// (some 200 pages): always growing, full at the end, and moving all through the lots' pages rather
// than standing while most of them are written.
TEST_F(ReportWindow, TheProgressBarMovesAllThroughTheRun) {
    // The many lots stay in the shared database, so they go on a day far from the ones the other
    // tests report on.
    const QDate day = QDate::currentDate().addDays(400);
    plantdb::fillStress(host_->db(), day, 3000, 5);
    QWidget window;
    window.show();
    ASSERT_TRUE(testsupport::activateAndWait(&window));
    // With a delay of 0 the progress shows at once, so the bar can be read from the first step on.
    RunProgress progress(&window, 0);
    const QProgressDialog& bar = progress.dialog();
    platform::db::Query relatorio, verso;
    PrepararConsultasAnteMortem(relatorio, verso);
    ConsultasPorFirma lotes(relatorio);
    QList<int> values, atFrontPage;
    int steps = 0;
    AnteMortemAvisos avisos;
    // A warning would mean that the day has no data or the request was refused, so it fails the
    // test with its own text.
    avisos.aviso = [](const QString& text) { FAIL() << text.toStdString(); };
    avisos.erroComponente = [](const QString&) {};
    avisos.etapa = [&](const QString& text) {
        // Counts the steps as they are announced. The page callback below uses the count to keep
        // only the pages written during the second step.
        ++steps;
        progress.step(text);
        values << bar.value();
    };
    avisos.andamento = [&](double share) {
        progress.workDone(share);
        values << bar.value();
    };
    avisos.pagina = [&](int pages) {
        progress.pagesDone(pages);
        if (steps == 2) atFrontPage << bar.value();
    };
    GerarAnteMortem(lotes, verso, {day.toString("dd/MM/yyyy"), 0, 0, false}, avisos);
    // Equal neighbours are allowed here: the bar may rest for a moment but must never go back, not
    // even when a new step begins.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(values.back(), bar.maximum());
    // Enough pages are needed for the comparison below, which looks ten pages back for each page
    // from the eleventh on.
    ASSERT_GT(atFrontPage.size(), 150);
    // Every ten pages move the bar on; the pages take their share of the run between them.
    for (int page = 10; page < atFrontPage.size(); ++page)
        EXPECT_GT(atFrontPage[page], atFrontPage[page - 10]) << "the bar stood still up to page " << page + 1;
    // Between the first and the last of these pages the bar must cover more than two fifths of its
    // range: more than 400 on a bar from 0 to 1000.
    EXPECT_GT(atFrontPage.back() - atFrontPage.front(), (bar.maximum() - bar.minimum()) * 2 / 5);
    progress.close();
}

// The archived documents of the day, counted on a connection of their own: what is committed.
int archivedDocuments(const QString& database, const QDate& day) {
    plantdb::PlantConnection other(database);
    QSqlQuery q(other.db());
    q.prepare("SELECT COUNT(*) FROM VORTA_PEC.DOCUMENTO_ANTE_MORTEM WHERE DATA_ABATE = ?");
    q.addBindValue(day);
    // A failed query is recorded as a failure here, so a wrong count is not mistaken for missing
    // documents.
    EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
    return q.value(0).toInt();
}

TEST_F(ReportWindow, AnEarlierDocumentThatSaysSomethingElseIsToldBeforeTheNewOneOpens) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    typeCompany(form, "0");
    typeDate(form, kTomorrow);
    const QDate day = QDate::fromString(kTomorrow, "dd/MM/yyyy");
    click(form->B_Visualiza);
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop_.opened().size() == 1; })) << errors_.join('\n').toStdString();
    EXPECT_EQ(archivedDocuments(demo_->location(), day), 1);

    // One more head in a pen of the day's first lot.
    QSqlQuery change(host_->db());
    // A single changed quantity is enough to make the next document say something different for
    // the same day. The lowest lot number of the day makes the choice repeatable.
    ASSERT_TRUE(change.exec(QStringLiteral("UPDATE VORTA_PEC.LOTE_ABATE_CURRAL SET QUANTIDADE = QUANTIDADE + 1 WHERE ID_LOTE_ABATE = "
                                           "(SELECT MIN(ID_LOTE_ABATE) FROM VORTA_PEC.LOTE_ABATE WHERE DATA = '%1')")
                                .arg(day.toString(Qt::ISODate))))
        << change.lastError().text().toStdString();
    QSqlQuery earlier(host_->db());
    ASSERT_TRUE(earlier.exec("SELECT GERADO_POR, GERADO_EM FROM VORTA_PEC.DOCUMENTO_ANTE_MORTEM") && earlier.next());
    const QString madeBy = earlier.value(0).toString();
    // Written in the format of the message, since the text expected below is put together from
    // this value.
    const QString madeAt = platform::db::toDateTime(earlier.value(1)).toString("dd/MM/yyyy HH:mm:ss");
    // Ends the read at once. A result left open could keep its lock on the table while the next
    // run wants to archive its document there.
    earlier.finish();
    EXPECT_FALSE(madeBy.isEmpty());

    // While the clerk reads the warning the new document is archived, committed, and not yet opened.
    int openedWhileWarned = -1, archivedWhileWarned = -1;
    // The counts are taken inside the handler, before OK is pressed, because they must describe
    // the moment at which the clerk is still reading.
    const QList<testsupport::SeenDialog> seen = testsupport::answerModals(
        [&] { QTest::mouseClick(form->B_Visualiza, Qt::LeftButton); },
        [&](QWidget* dialog) {
            openedWhileWarned = int(desktop_.opened().size());
            archivedWhileWarned = archivedDocuments(demo_->location(), day);
            testsupport::clickButton(dialog, "OK");
        });
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].text.contains(
        QString("A inspeção já recebeu um documento deste dia, gerado por %1 em %2 (documento nº 1), e o que ele diz é "
                "diferente deste novo documento.").arg(madeBy, madeAt)))
        << seen[0].text.toStdString();
    EXPECT_EQ(openedWhileWarned, 1);
    // The second document is already stored, and is counted over another connection, while the
    // list of opened files still holds only the first.
    EXPECT_EQ(archivedWhileWarned, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop_.opened().size() == 2; })) << errors_.join('\n').toStdString();

    // The same day again, unchanged: no message.
    EXPECT_EQ(click(form->B_Visualiza).size(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop_.opened().size() == 3; }));
    EXPECT_EQ(archivedDocuments(demo_->location(), day), 3);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(ReportWindow, ADocumentThatCannotBeArchivedStillOpensAndTheClerkIsTold) {
    const bool onServer = demo_->onServer();
    QSqlQuery q(host_->db());
    // Both variants make every insert into the archive table fail with the same text. PostgreSQL
    // needs a function for the trigger to call, while SQLite raises the error in the trigger
    // itself.
    const QStringList refuse =
        onServer ? QStringList{"CREATE FUNCTION vorta_pec.sem_espaco() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                               "RAISE EXCEPTION 'sem espaco no disco'; END $$",
                               "CREATE TRIGGER tr_sem_espaco BEFORE INSERT ON vorta_pec.documento_ante_mortem "
                               "FOR EACH ROW EXECUTE FUNCTION vorta_pec.sem_espaco()"}
                 : QStringList{"CREATE TRIGGER VORTA_PEC.TR_SEM_ESPACO BEFORE INSERT ON DOCUMENTO_ANTE_MORTEM "
                               "BEGIN SELECT RAISE(ABORT, 'sem espaco no disco'); END"};
    for (const QString& sql : refuse) ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    const auto putBack = qScopeGuard([&] {
        QSqlQuery drop(host_->db());
        // CASCADE removes the trigger along with the function it depends on. In SQLite there is
        // only the trigger to drop.
        drop.exec(onServer ? "DROP FUNCTION vorta_pec.sem_espaco() CASCADE" : "DROP TRIGGER VORTA_PEC.TR_SEM_ESPACO");
    });
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    typeDate(form, kTomorrow);
    const QList<testsupport::SeenDialog> seen = click(form->B_Visualiza, 1);
    ASSERT_EQ(seen.size(), 1);
    // The message begins with a fixed sentence and then carries the database's own reason, so both
    // parts are checked.
    EXPECT_TRUE(seen[0].text.startsWith("O documento não foi arquivado no banco de dados:\n")) << seen[0].text.toStdString();
    EXPECT_TRUE(seen[0].text.contains("sem espaco no disco")) << seen[0].text.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop_.opened().size() == 1; })) << errors_.join('\n').toStdString();
    EXPECT_TRUE(Poppler::Document::load(desktop_.opened()[0]));
}

// With a certificate configured the document opens signed; one that cannot sign is told, and no
// unsigned document opens in its place.
TEST_F(ReportWindow, TheDocumentOpensSignedAndACertificateThatCannotSignOpensNone) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const TestCertificates certificates(folder.path());
    qputenv("PLANT_SIGN_CERT", QFile::encodeName(certificates.signer("expired", -1)));
    qputenv("PLANT_SIGN_PASSWORD", TestCertificates::kPassword);
    // The environment belongs to the whole process, so without this the later tests would sign
    // their documents too.
    const auto unset = qScopeGuard([] {
        qunsetenv("PLANT_SIGN_CERT");
        qunsetenv("PLANT_SIGN_PASSWORD");
    });
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    typeDate(form, kTomorrow);
    // The run fails as a run does: its message goes to the application's error handler.
    EXPECT_TRUE(click(form->B_Visualiza, 0).isEmpty());
    ASSERT_EQ(errors_.size(), 1);
    EXPECT_TRUE(errors_[0].contains("o certificado venceu em")) << errors_[0].toStdString();
    EXPECT_TRUE(errors_[0].contains("O documento não foi gerado")) << errors_[0].toStdString();
    EXPECT_TRUE(desktop_.opened().isEmpty());
    errors_.clear();

    // The same window is used again after the setting has changed, so the certificate has to be
    // read at each run and not when the window opens.
    qputenv("PLANT_SIGN_CERT", QFile::encodeName(certificates.signer("signer", 10)));
    EXPECT_TRUE(click(form->B_Visualiza, 0).isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop_.opened().size() == 1; })) << errors_.join('\n').toStdString();
    auto document = Poppler::Document::load(desktop_.opened()[0]);
    ASSERT_TRUE(document);
    const auto signatures = document->signatures();
    ASSERT_EQ(signatures.size(), 1u);
    const Poppler::SignatureValidationInfo info = signatures[0]->validate(0, QDateTime::currentDateTime());
    // This status tells whether the signature matches the signed contents. The standing of the
    // certificate is a separate result that this test does not ask for.
    EXPECT_EQ(info.signatureStatus(), Poppler::SignatureValidationInfo::SignatureValid);
    EXPECT_EQ(info.signerName().toStdString(), TestCertificates::kSigner);
}

TEST_F(ReportWindow, ADatabaseWithoutTheArchiveSaysSoOnceInTheClerksLanguage) {
    QSqlQuery q(host_->db());
    // Without this table the documents can be made but not kept. The guard below gives it its name
    // back for the other tests.
    ASSERT_TRUE(q.exec("ALTER TABLE VORTA_PEC.DOCUMENTO_ANTE_MORTEM RENAME TO DOCUMENTO_GUARDADO")) << q.lastError().text().toStdString();
    const auto putBack = qScopeGuard([&] {
        QSqlQuery rename(host_->db());
        rename.exec("ALTER TABLE VORTA_PEC.DOCUMENTO_GUARDADO RENAME TO DOCUMENTO_ANTE_MORTEM");
    });
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(2);
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    typeDate(form, kTomorrow);
    for (int run = 0; run < 2; ++run) {
        // 1 - run is 1 on the first pass and 0 on the second: the notice comes once and is not
        // repeated in the same window.
        const QList<testsupport::SeenDialog> seen = click(form->B_Visualiza, 1 - run);
        ASSERT_EQ(seen.size(), 1 - run) << run;
        if (run == 0)
            EXPECT_TRUE(seen[0].text.startsWith("Los documentos no se están archivando")) << seen[0].text.toStdString();
        // Both runs open their document, with or without the notice, so the list holds run + 1
        // paths.
        ASSERT_TRUE(QTest::qWaitFor([&] { return desktop_.opened().size() == run + 1; })) << errors_.join('\n').toStdString();
    }
}


// The run's progress: over its window once the delay has passed, its bar at the share of the work
// done and its text at the step and page, and the clerk's keys of the run dropped rather than kept
// for afterwards.
TEST(RunProgress, ShowsOverItsWindowTheWorkDoneAndDropsTheKeysOfTheRun) {
    QWidget window;
    window.setWindowTitle("Relatório Ante Mortem");
    window.resize(500, 300);
    auto* field = new QLineEdit(&window);
    window.show();
    ASSERT_TRUE(testsupport::activateAndWait(&window));
    field->setFocus();

    RunProgress progress(&window, 0);
    progress.step("Gerando a página dos lotes...");
    QProgressDialog& dialog = progress.dialog();
    ASSERT_TRUE(dialog.isVisible());
    // The distance is the sum of the horizontal and vertical offsets between the two centres,
    // which leaves a few pixels for rounding and frames.
    EXPECT_LE((dialog.geometry().center() - window.geometry().center()).manhattanLength(), 4);
    EXPECT_EQ(dialog.value(), dialog.minimum());
    progress.workDone(0.4);
    progress.pagesDone(3);
    // A share of 0.4 is two fifths of the range: 40 on a bar from 0 to 100. The page number
    // changes the text and leaves the bar where it is.
    EXPECT_EQ(dialog.value(), dialog.minimum() + (dialog.maximum() - dialog.minimum()) * 2 / 5);
    EXPECT_TRUE(dialog.labelText().endsWith("Página 3")) << dialog.labelText().toStdString();
    progress.step("Gerando o verso...");
    EXPECT_TRUE(dialog.labelText().startsWith("Gerando o verso..."));
    progress.workDone(1);
    EXPECT_EQ(dialog.value(), dialog.maximum());

    // The field has the focus, so these keys would land in it if the progress did not hold them
    // back. After close they must not arrive late either.
    QTest::keyClicks(field, "123");  // typed during the run
    progress.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(field->text().toStdString(), "");
    QTest::keyClicks(field, "45");  // typed after it
    EXPECT_EQ(field->text().toStdString(), "45");
}

// Each copy of a day's document gets its own name; an earlier one is never overwritten.
TEST(LastingCopy, NeverOverwritesAnEarlierCopy) {
    QTemporaryDir dir;
    const QString source = dir.filePath("AnteMortem.pdf");
    const QString folder = dir.filePath("Documents/ante mortem");
    // The file is closed when the function ends, so its contents are complete before it is copied
    // or read.
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(source, "second run");
    ASSERT_TRUE(QDir().mkpath(folder));
    write(folder + "/AnteMortem-15-12-2026.pdf", "first run");
    const QDate day(2026, 12, 15);
    // The plain name is taken, so the first free number is 2, and the same call again finds that
    // one taken as well and moves on to 3.
    EXPECT_EQ(keepLastingCopy(source, day, folder).toStdString(), (folder + "/AnteMortem-15-12-2026 (2).pdf").toStdString());
    EXPECT_EQ(keepLastingCopy(source, day, folder).toStdString(), (folder + "/AnteMortem-15-12-2026 (3).pdf").toStdString());
    QFile first(folder + "/AnteMortem-15-12-2026.pdf"), copy(folder + "/AnteMortem-15-12-2026 (3).pdf");
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll().toStdString(), "first run");
    EXPECT_EQ(copy.readAll().toStdString(), "second run");
    // A source that cannot be copied gives an empty path, which a caller can test before naming
    // the copy to anyone.
    EXPECT_TRUE(keepLastingCopy(dir.filePath("missing.pdf"), day, folder).isEmpty());
}

TEST_F(ReportWindow, ModalCallChecksTheServerClock) {
    // A day off: the warning, and no window stays.
    setServerClockOffset(24 * 3600);
    // A modal call does not return until its window is closed, so the answers have to come from
    // the handler.
    auto seen = testsupport::answerModals([] { Ex_F_RAnteMortemV3(0, true); },
                                          [](QWidget* d) { testsupport::clickButton(d, "OK"); });
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].text.toStdString(), "Data/hora do servidor é muito diferente do computador local.");
    EXPECT_EQ(F_RAnteMortemV3, nullptr);

    // Clocks together: each modal call shows its own window and destroys it when it closes.
    setServerClockOffset(0);
    for (int call = 0; call < 2; ++call) {
        // Becomes null by itself when the widget is destroyed, which lets the test see after the
        // call that the window is gone and not merely hidden.
        QPointer<QWidget> shown;
        seen = testsupport::answerModals([] { Ex_F_RAnteMortemV3(0, true); },
                                         [&](QWidget* d) {
                                             shown = d;
                                             QTest::mouseClick(static_cast<TF_RAnteMortemV3*>(d)->B_Sair,
                                                               Qt::LeftButton);
                                         });
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen[0].objectName.toStdString(), "F_RAnteMortemV3");
        EXPECT_TRUE(shown.isNull());
        EXPECT_EQ(F_RAnteMortemV3, nullptr);
    }
}

TEST_F(ReportWindow, NonModalCallSkipsTheClockCheck) {
    // The same difference that stops a modal call is set here, in the other direction, and the
    // window must open all the same.
    setServerClockOffset(-24 * 3600);
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    form->close();
    EXPECT_EQ(F_RAnteMortemV3, form);  // closing only hides it
}

TEST(ClockRule, DifferenceOfExactlyThreeHoursPasses) {
    const QDateTime local(QDate(2026, 12, 15), QTime(10, 0));
    // The limit itself still passes, in both directions. One second more, 10801 instead of 10800,
    // already counts as apart, so the difference must not be rounded down to minutes or hours.
    const struct {
        qint64 offsetSeconds;
        bool apart;
    } cases[] = {{0, false}, {3 * 3600, false}, {-3 * 3600, false}, {3 * 3600 + 60, true}, {-(3 * 3600 + 60), true},
                 {3 * 3600 + 1, true}};
    for (const auto& c : cases)
        EXPECT_EQ(RelogiosDivergem(local.addSecs(c.offsetSeconds), local), c.apart) << c.offsetSeconds;
}

}  // namespace

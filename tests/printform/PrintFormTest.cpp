// The report-filter base window: its tool bar, the click guard and its translations.
#include "forms/C_Print_Form5.h"
#include "tests/support/ModalDialogs.h"
#include "module/U_Datamodule_Library.h"
#include "platform/app/Application.h"
#include "platform/app/Exceptions.h"
#include "platform/app/MessageDialogs.h"
#include "tests/printform/Answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using forms::TF_Print_Form5;

namespace {

// A report form as descendants write it: a filter field whose exit processing is recorded,
// a preview handler that may run a nested loop, and the print button bound to the preview
// handler (as the ante-mortem form binds it).
class FilterForm : public TF_Print_Form5 {
public:
    explicit FilterForm(QWidget* owner) : TF_Print_Form5(owner) {
        filtro->setGeometry(20, 60, 100, 21);
        // QLineEdit emits editingFinished on Return and on losing the focus, so the recorded
        // "exit" entry shows when the field's processing ran relative to the report.
        connect(filtro, &QLineEdit::editingFinished, [this] { events << "exit " + filtro->text(); });
    }
    // The event is recorded before `during` runs, so a run that throws from there still counts as
    // one entry.
    void B_VisualizaClick(QObject* Sender) override {
        TF_Print_Form5::B_VisualizaClick(Sender);
        events << QStringLiteral("visualiza");
        if (during) during();
    }
    // Printing records "visualiza" as well; the tests tell runs apart by number, not by button.
    void B_ImprimeClick(QObject* Sender) override { B_VisualizaClick(Sender); }

    QLineEdit* filtro = new QLineEdit(this);
    QStringList events;
    std::function<void()> during;
};

// Shows an active window for each test, since the focus checks depend on activation, and collects
// the messages of exceptions that reach the application's handler.
class ReportWindow : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Application::instance().setOnException(
            [this](QObject*, const platform::Exception& e) { reported_ << e.message(); });
        form_.show();
        ASSERT_TRUE(testsupport::activateAndWait(&form_));
    }
    // The handler captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { platform::Application::instance().setOnException(nullptr); }

    FilterForm form_{nullptr};
    QStringList reported_;
};

TEST_F(ReportWindow, ToolBarShowsPreviewPrintAndExit) {
    struct Button {
        QToolButton* button;
        const char* caption;
        const char* hint;
        bool visible;
        int left;
    };
    // The visible buttons stand at multiples of their width of 65: 0, 65 and 130. The two hidden
    // ones take up no room between them, and their left of -1 is a filler that is not compared.
    const Button buttons[] = {
        {form_.B_Visualiza, "&Visualiza", "Exibir o relatório em vídeo", true, 0},
        {form_.B_Imprime, "&Imprime", "Imprimir o relatório", true, 65},
        {form_.B_Exportar, "E&xportar", "Exportar", false, -1},
        {form_.B_Envia, "&Envia", "Enviar E-mail", false, -1},
        {form_.B_Sair, "&Sair", "Fechar a janela", true, 130},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(b.button->text().toStdString(), b.caption);
        EXPECT_EQ(b.button->toolTip().toStdString(), b.hint);
        EXPECT_EQ(b.button->isVisible(), b.visible);
        EXPECT_EQ(b.button->size(), QSize(65, 26));
        if (b.visible) {
            EXPECT_EQ(b.button->x(), b.left);
        }
    }
    EXPECT_EQ(form_.windowTitle().toStdString(), "Relatorio");
    EXPECT_EQ(form_.size(), QSize(481, 199));
    EXPECT_EQ(form_.Panel_ToolBar->height(), 37);
}

// By default a QToolButton takes no focus when clicked, so the click alone would not finish the
// edit. The window has to move the focus out of the field before it calls the handler; otherwise
// the report would run before the filter's exit processing.
TEST_F(ReportWindow, TheFieldsExitRunsBeforeTheReport) {
    form_.filtro->setFocus();
    QTest::keyClicks(form_.filtro, "12");
    QTest::mouseClick(form_.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(form_.events.join(u'|').toStdString(), "exit 12|visualiza");
    EXPECT_FALSE(form_.filtro->hasFocus());
}

TEST_F(ReportWindow, EnterMovesToTheNextField) {
    // A child added to a window already on screen stays hidden until shown, and a hidden field
    // cannot receive the focus.
    auto* second = new QLineEdit(&form_);
    second->setGeometry(20, 90, 100, 21);
    second->show();
    form_.filtro->setFocus();
    QTest::keyClick(form_.filtro, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(form_.filtro->text().toStdString(), "");
}

// Escape belongs to single-record, consultation and preview windows: in a report's filters it
// closes nothing, in the window shown and in the window run modally, and the typed filter stays.
TEST_F(ReportWindow, EscapeKeepsTheWindowAndItsFilters) {
    form_.filtro->setFocus();
    QTest::keyClicks(form_.filtro, "123");
    // Escape is sent to the field and then to the window itself, as either could be the one to act
    // on it.
    QTest::keyClick(form_.filtro, Qt::Key_Escape);
    QTest::keyClick(&form_, Qt::Key_Escape);
    EXPECT_TRUE(form_.isVisible());
    EXPECT_EQ(form_.filtro->text().toStdString(), "123");

    bool openAfterEscape = false;
    // exec() blocks until the window closes, so the modal half of the test is queued first and
    // runs inside its event loop.
    QTimer::singleShot(0, &form_, [&] {
        EXPECT_TRUE(testsupport::activateAndWait(&form_));
        QTest::keyClick(form_.filtro, Qt::Key_Escape);
        // Noted before Alt+S closes the window; after exec() returns, the window is hidden
        // whichever key closed it.
        openAfterEscape = form_.isVisible();
        // Alt+S is the shortcut from the caption "&Sair".
        QTest::keyClick(form_.filtro, Qt::Key_S, Qt::AltModifier);  // Sair still closes it
    });
    form_.exec();
    EXPECT_TRUE(openAfterEscape);
    EXPECT_FALSE(form_.isVisible());
    EXPECT_EQ(form_.filtro->text().toStdString(), "123");
}

TEST_F(ReportWindow, AClickWhileTheReportRunsIsDropped) {
    // The report processes messages while it runs; clicks on either button arrive meanwhile.
    for (QToolButton* second : {form_.B_Visualiza, form_.B_Imprime}) {
        // The second round, with the print button as the late click, starts from an empty record.
        form_.events.clear();
        form_.during = [&] {
            form_.during = nullptr;
            QEventLoop loop;
            // The zero timer fires once the nested loop runs, so the second click arrives while
            // the first click's handler is still on the stack.
            QTimer::singleShot(0, [&] {
                QTest::mouseClick(second, Qt::LeftButton);
                loop.quit();
            });
            loop.exec();
        };
        QTest::mouseClick(form_.B_Visualiza, Qt::LeftButton);
        // A single entry means the nested click never reached the handler; had it done so, the
        // record would read "visualiza|visualiza".
        EXPECT_EQ(form_.events.join(u'|').toStdString(), "visualiza") << second->objectName().toStdString();
        // Once the report is done, the next click runs it again.
        QTest::mouseClick(form_.B_Imprime, Qt::LeftButton);
        // One entry from the first click and one from the later print click. A guard still held
        // after the report would leave it at 1.
        EXPECT_EQ(form_.events.size(), 2);
    }
    EXPECT_TRUE(reported_.isEmpty());  // the dropped clicks are silent
}

// The exception must reach the application's handler and still free the guard on its way. Both
// runs leave an entry, the failing one because it is recorded before the throw, so the size is 2;
// a guard left set would drop the second click and give 1.
TEST_F(ReportWindow, AFailingReportReleasesTheGuard) {
    form_.during = [] { throw platform::EDatabaseError(QStringLiteral("ORA-00942")); };
    QTest::mouseClick(form_.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(reported_.join(u'|').toStdString(), "ORA-00942");
    form_.during = nullptr;
    QTest::mouseClick(form_.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(form_.events.size(), 2);
}

// Uses the base window itself, with no descendant overriding the click handlers: preview and print
// must neither report an error nor close the window, while the exit button works without help from
// a descendant.
TEST(ReportWindowBase, WithoutHandlersTheButtonsDoNothing) {
    TF_Print_Form5 form(nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QStringList reported;
    // Installed after the fatal check above, so an early return cannot leave a handler that refers
    // to the local list.
    platform::Application::instance().setOnException(
        [&](QObject*, const platform::Exception& e) { reported << e.message(); });
    QTest::mouseClick(form.B_Visualiza, Qt::LeftButton);
    QTest::mouseClick(form.B_Imprime, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    QTest::mouseClick(form.B_Sair, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    // Removed before `reported` goes out of scope, because the handler holds a reference to it.
    platform::Application::instance().setOnException(nullptr);
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(ReportWindow, SetUpRunsThePrintDialogAndTheExtraCloseHandlerCloses) {
    // The handler opens a modal dialog and returns only when that is closed, so the answer is
    // supplied alongside the call. Escape cancels the dialog, and the window behind it must stay
    // open.
    const auto seen = testsupport::answerModals([&] { form_.B_ConfiguraClick(&form_); },
                                   [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].objectName.toStdString(), "PrintDialog1");
    EXPECT_TRUE(form_.isVisible());
    form_.ToolButton6Click(&form_);
    EXPECT_FALSE(form_.isVisible());
}

// Captions and hints of the window and the captions of the standard message dialogs follow
// the user's language.
struct LanguageCase {
    // The number handed to the language dispatcher; the texts after it are what the window and the
    // warning dialog must then show.
    int language;
    const char* title;
    const char* visualiza;
    const char* visualizaHint;
    const char* sair;
    const char* sairHint;
    const char* warning;
    QStringList buttons;
};

// The data module is a global that owns the language dispatcher, so each case gets a new one and
// no language carries over. The form in the test body is a local and is gone before TearDown
// deletes the module; the pointer is then cleared so that later tests find no dangling one.
class Languages : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override { DataModule_Library = new TDataModule_Library; }
    void TearDown() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
};

TEST_P(Languages, CaptionsHintsAndDialogs) {
    const LanguageCase& c = GetParam();
    // Built before the language is set, so the case shows that an existing window follows a change
    // of language, not just that a new one starts in it.
    TF_Print_Form5 form(nullptr);
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(c.language);
    // Gives posted events their turn before the captions are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.windowTitle().toStdString(), c.title);
    EXPECT_EQ(form.B_Visualiza->text().toStdString(), c.visualiza);
    EXPECT_EQ(form.B_Visualiza->toolTip().toStdString(), c.visualizaHint);
    EXPECT_EQ(form.B_Sair->text().toStdString(), c.sair);
    EXPECT_EQ(form.B_Sair->toolTip().toStdString(), c.sairHint);

    QStringList buttons;
    const auto seen = testsupport::answerModals(
        [] {
            platform::MessageDlg(QStringLiteral("O Arquivo informado já existe."), platform::MsgDlgType::Warning,
                                 platform::mbYes | platform::mbNo | platform::mbCancel);
        },
        [&](QWidget* d) {
            // The captions are read while the dialog is open and in the order of its child
            // buttons, so the comparison below also fixes their order: "&Sí|&No|Cancelar" in
            // Spanish.
            for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) buttons << b->text();
            QTest::keyClick(d, Qt::Key_Escape);
        });
    // Fatal, because the checks below read the first entry.
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].title.toStdString(), c.warning);
    EXPECT_EQ(buttons.join(u'|').toStdString(), c.buttons.join(u'|').toStdString());
    EXPECT_EQ(seen[0].text.toStdString(), "O Arquivo informado já existe.");  // messages stay Portuguese
}

// The title also names each case. GoogleTest needs these names to be unique and made of letters,
// digits or underscores, which "Relatorio", "Reporte" and "Report" are; a new language with a
// title already used or with a space needs another name source.
INSTANTIATE_TEST_SUITE_P(
    PrintForm5, Languages,
    ::testing::Values(
        LanguageCase{1, "Relatorio", "&Visualiza", "Exibir o relatório em vídeo", "&Sair", "Fechar a janela",
                     "Warning", {"&Yes", "&No", "Cancel"}},
        LanguageCase{2, "Reporte", "&Ver", "Vea el informe en video", "&Salir", "Cierre la ventana", "Advertencia",
                     {"&Sí", "&No", "Cancelar"}},
        LanguageCase{3, "Report", "&View", "View the report on video", "E&xit", "Close the window", "Warning",
                     {"&Yes", "&No", "Cancel"}}),
    [](const auto& info) { return std::string(info.param.title); });

}  // namespace

// The ante-mortem report window driven as a clerk drives it, on a seeded demo plant database
// adopted by the module's shared database.
#include "forms/NumEdit.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "module/U_Datamodule_Library.h"
#include "platform/app/Application.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/antemortem/DemoDatabase.h"
#include "reports/antemortem/AnteMortemExports.h"
#include "reports/antemortem/U_RAnteMortemV3.h"
#include "tests/support/ModalDialogs.h"

#include <poppler/qt6/poppler-qt6.h>

#include <QCheckBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QtTest/QTest>
#include <gtest/gtest.h>

// Receives the desktop's "open" requests instead of a PDF viewer.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    QStringList paths;
    Q_INVOKABLE void open(const QUrl& url) { paths << url.toLocalFile(); }
};

namespace {

class ReportWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { demo_ = new DemoDatabase(11, QDate::currentDate()); }
    static void TearDownTestSuite() { delete demo_; }

    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        qputenv("TMPDIR", temp_.path().toUtf8());
        qputenv("PLANT_COMMON_DATA", temp_.filePath("common").toUtf8());
        host_ = std::make_unique<plantdb::PlantConnection>(demo_->file());
        DataModule_Library = new TDataModule_Library;
        DataModule_Library->Database1->attach(host_->db().connectionName().toUtf8().constData());
        platform::Application::instance().createForm(F_PesquisaGlobal5);
        platform::Application::instance().setOnException(
            [this](QObject*, const platform::Exception& e) { errors_ << e.message(); });
        QDesktopServices::setUrlHandler("file", &opened_, "open");
        setServerClockOffset(0);
    }
    void TearDown() override {
        QDesktopServices::unsetUrlHandler("file");
        platform::Application::instance().setOnException(nullptr);
        delete F_RAnteMortemV3;
        F_RAnteMortemV3 = nullptr;
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        delete DataModule_Library;
        DataModule_Library = nullptr;
        host_.reset();
        for (const char* name : {"TMPDIR", "PLANT_COMMON_DATA"}) qunsetenv(name);
    }

    void setServerClockOffset(int seconds) {
        QSqlQuery q(host_->db());
        ASSERT_TRUE(q.exec(QStringLiteral("update vorta.relogio_servidor set deslocamento_segundos = %1").arg(seconds)));
    }

    // Opens the window non-modally, as the host's non-modal call does.
    TF_RAnteMortemV3* openWindow() {
        Ex_F_RAnteMortemV3(0, false);
        TF_RAnteMortemV3* form = F_RAnteMortemV3;
        EXPECT_TRUE(form && form->isVisible());
        if (form) {
            EXPECT_TRUE(testsupport::activateAndWait(form));
        }
        return form;
    }

    static void typeCompany(TF_RAnteMortemV3* form, const QString& code) {
        form->edEmpresa->setFocus();
        form->edEmpresa->selectAll();
        QTest::keyClicks(form->edEmpresa, code);
    }

    static void typeDate(TF_RAnteMortemV3* form, const QString& date) {
        form->cxDataAbate->setFocus();
        form->cxDataAbate->selectAll();
        QTest::keyClick(form->cxDataAbate, Qt::Key_Delete);
        form->cxDataAbate->home(false);
        QTest::keyClicks(form->cxDataAbate, date);
    }

    // Clicks a tool-bar button and answers the message boxes it shows with OK.
    QList<testsupport::SeenDialog> click(QToolButton* button, int expectedMessages = 0) {
        return testsupport::answerModals([&] { QTest::mouseClick(button, Qt::LeftButton); },
                                         [](QWidget* d) { testsupport::clickButton(d, "OK"); }, expectedMessages);
    }

    static QString companyName(int code) {
        platform::db::Query q;
        q.setSql({"select razao_social from vorta_fis.empresa where codigo_empresa = :c"});
        q.setParam("c", code);
        q.open();
        return q.asString("razao_social");
    }

    static inline DemoDatabase* demo_ = nullptr;
    QTemporaryDir temp_;
    std::unique_ptr<plantdb::PlantConnection> host_;
    OpenedFiles opened_;
    QStringList errors_;
};

const QString kTomorrow = QDate::currentDate().addDays(1).toString("dd/MM/yyyy");

}  // namespace

TEST_F(ReportWindow, ShowsTheCurrentCompanyTodayAndTheLabel) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle().toStdString(), "Relatório Ante Mortem");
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
    EXPECT_EQ(form->cxDataAbate->Text().toStdString(), "  /  /    ");
}

TEST_F(ReportWindow, CompanyLabelFollowsTheTypedCodeWhenTheFocusLeaves) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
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
    ASSERT_EQ(opened_.paths, QStringList{temp_.filePath("AnteMortem.pdf")}) << errors_.join('\n').toStdString();
    auto merged = Poppler::Document::load(opened_.paths[0]);
    auto front = Poppler::Document::load(temp_.filePath("relatorio.pdf"));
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
    for (QToolButton* button : {form->B_Visualiza, form->B_Imprime}) {
        click(button);
        auto merged = Poppler::Document::load(temp_.filePath("AnteMortem.pdf"));
        ASSERT_TRUE(merged);
        QString text;
        for (int p = 0; p < merged->numPages(); ++p) text += merged->page(p)->text(QRectF());
        texts << text;
    }
    EXPECT_EQ(opened_.paths.size(), 2);
    EXPECT_EQ(texts[0].toStdString(), texts[1].toStdString());
}

TEST_F(ReportWindow, WarningsEndTheRunWithoutOpeningAnything) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    const struct {
        const char* company;
        QString date;
        const char* warning;
    } cases[] = {
        {"1", "", "Por Favor, informe uma data!"},
        {"987654", kTomorrow, "Não existem dados a serem exibidos para a data informada."},
        {"0", "01/01/1990", "Não existem dados a serem exibidos para a data informada."},
    };
    for (const auto& c : cases) {
        typeCompany(form, c.company);
        typeDate(form, c.date);
        const auto seen = click(form->B_Visualiza, 1);
        ASSERT_EQ(seen.size(), 1) << c.warning;
        EXPECT_EQ(seen[0].text.toStdString(), c.warning);
    }
    EXPECT_TRUE(opened_.paths.isEmpty());
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(temp_.filePath("AnteMortem.pdf")));
}

TEST_F(ReportWindow, HalfTypedDateAndDatabaseErrorsReachTheErrorHandler) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    typeDate(form, "16/1");
    click(form->B_Visualiza);
    ASSERT_EQ(errors_.size(), 1);
    EXPECT_TRUE(errors_[0].contains("is not a valid date")) << errors_[0].toStdString();

    QSqlQuery drop(host_->db());
    ASSERT_TRUE(drop.exec("drop table vorta_pec.lote_abate"));
    typeDate(form, kTomorrow);
    click(form->B_Visualiza);
    ASSERT_EQ(errors_.size(), 2);
    EXPECT_TRUE(opened_.paths.isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ReportWindow, F3OpensTheCompanyLookupAndCancelKeepsTheCompany) {
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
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
                                  auto* grid = d->findChild<platform::widgets::DBGrid*>("DBGrid1");
                                  ASSERT_TRUE(grid);
                                  grid->setFocus();
                                  QTest::keyClick(grid, Qt::Key_Down);
                                  QTest::keyClick(grid, Qt::Key_Down);
                                  QTest::keyClick(grid, Qt::Key_Return);
                              });
    EXPECT_EQ(form->edEmpresa->GetValue(), 3);
    EXPECT_EQ(form->lblEmpresa->text().toStdString(), companyName(3).toStdString());
}

TEST_F(ReportWindow, ModalCallChecksTheServerClock) {
    // A day off: the warning, and no window stays.
    setServerClockOffset(24 * 3600);
    auto seen = testsupport::answerModals([] { Ex_F_RAnteMortemV3(0, true); },
                                          [](QWidget* d) { testsupport::clickButton(d, "OK"); });
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].text.toStdString(), "Data/hora do servidor é muito diferente do computador local.");
    EXPECT_EQ(F_RAnteMortemV3, nullptr);

    // Clocks together: each modal call shows its own window and destroys it when it closes.
    setServerClockOffset(0);
    for (int call = 0; call < 2; ++call) {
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
    setServerClockOffset(-24 * 3600);
    TF_RAnteMortemV3* form = openWindow();
    ASSERT_TRUE(form);
    form->close();
    EXPECT_EQ(F_RAnteMortemV3, form);  // closing only hides it
}

TEST(ClockRule, DifferenceOfExactlyThreeHoursPasses) {
    const QDateTime local(QDate(2026, 12, 15), QTime(10, 0));
    const struct {
        qint64 offsetSeconds;
        bool apart;
    } cases[] = {{0, false}, {3 * 3600, false}, {-3 * 3600, false}, {3 * 3600 + 60, true}, {-(3 * 3600 + 60), true},
                 {3 * 3600 + 1, true}};
    for (const auto& c : cases)
        EXPECT_EQ(RelogiosDivergem(local.addSecs(c.offsetSeconds), local), c.apart) << c.offsetSeconds;
}

#include "ReportWindowTest.moc"

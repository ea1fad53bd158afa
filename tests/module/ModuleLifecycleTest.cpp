// Loads the module as the host does and checks start-up, DBSync and LibExit, with the host's
// connection to the embedded database or to the plant's server. Each test runs in a process of
// its own (ctest), so each loads a fresh module.
#include "plantdb/PlantDatabase.h"
#include "tests/plantdb/HostDatabase.h"
#include "tests/plantdb/TestPlantDatabase.h"

#include "tests/support/FakeDesktop.h"
#include "tests/support/ModalDialogs.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QHeaderView>
#include <QLibrary>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdexcept>

// Read through the module's own headers: only inline members are used, nothing is linked.
#include "module/U_Datamodule_Library.h"

namespace {

class LoadedModule : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = std::make_unique<plantdb::PlantConnection>(database_.location());
        library_.setFileName(MODULE_PATH);
        ASSERT_TRUE(library_.load()) << library_.errorString().toStdString();
    }

    void writeSession(const QList<std::tuple<QString, QVariant, int>>& rows) {
        QSqlQuery q(host_->db());
        ASSERT_TRUE(q.prepare(plantdb::test::ownSessionRowInsert(host_->db())));
        for (const auto& [name, value, order] : rows) {
            q.bindValue(0, name);
            q.bindValue(1, value);
            q.bindValue(2, order);
            ASSERT_TRUE(q.exec());
        }
    }

    int sessionRows() {
        QSqlQuery q(host_->db());
        EXPECT_TRUE(q.exec("select count(*) from vorta.vorta_session"));
        q.next();
        return q.value(0).toInt();
    }

    void dbSync(const char* handle) {
        using Fn = void (*)(qint32, const char*, qint32);
        reinterpret_cast<Fn>(library_.resolve("DBSync"))(0, handle, 0);
    }
    void libExit() { reinterpret_cast<void (*)()>(library_.resolve("LibExit"))(); }
    template <class T>
    T* global(const char* name) {
        auto** reference = reinterpret_cast<T**>(library_.resolve(name));
        return reference ? *reference : nullptr;
    }
    TDataModule_Library* dataModule() { return global<TDataModule_Library>("DataModule_Library"); }

    // DBSync with the host's connection, then the report window, open and active.
    QWidget* openReportWindow() {
        const QByteArray name = host_->db().connectionName().toUtf8();
        dbSync(name.constData());
        reinterpret_cast<void (*)(qint32, bool)>(library_.resolve("Ex_F_RAnteMortemV3"))(0, false);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != "F_RAnteMortemV3" || !w->isVisible()) continue;
            w->activateWindow();
            return QTest::qWaitForWindowActive(w) ? w : nullptr;
        }
        return nullptr;
    }
    // Types a whole new date over the date edit's text, as the clerk does.
    static void retype(QLineEdit* date, const QString& text) {
        date->setFocus();
        date->selectAll();
        QTest::keyClick(date, Qt::Key_Delete);
        date->home(false);
        QTest::keyClicks(date, text);
    }

    plantdb::test::TestPlantDatabase database_;
    std::unique_ptr<plantdb::PlantConnection> host_;
    QLibrary library_;
};

// A host whose plant database holds the demo days around 15/12/2026.
class LoadedModuleOnADemoDay : public LoadedModule {
protected:
    void SetUp() override {
        LoadedModule::SetUp();
        host_ = std::make_unique<plantdb::PlantConnection>(demo_.location());
    }
    plantdb::test::TestPlantDatabase demo_{7, QDate(2026, 12, 15)};
};

// Whether the object's class is one of the module's own: its table of virtual functions lies in
// the module's file, which is gone once the module is unloaded.
bool madeOfTheModule(const QObject* object) {
    Dl_info info{};
    return ::dladdr(*reinterpret_cast<void* const*>(object), &info) != 0 && info.dli_fname &&
           QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath() == QFileInfo(MODULE_PATH).canonicalFilePath();
}

// A host started under a US English locale, whose short date format is month first with a
// two-digit year: the module must show and read its dates as the plant writes them.
class LoadedModuleUnderAnEnglishLocale : public LoadedModule {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        LoadedModule::SetUp();
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

const char* kSharedInstances[] = {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_Erro",
                                  "DataModule_Library"};

TEST_F(LoadedModule, StartUpCreatesTheSharedInstancesAndLibExitClearsThem) {
    for (const char* name : kSharedInstances) EXPECT_NE(global<void>(name), nullptr) << name;
    libExit();
    for (const char* name : kSharedInstances) EXPECT_EQ(global<void>(name), nullptr) << name;
}

// The shared dialogs are made at load, but not their widgets: a grid or a line edit measures
// text when made, which loads the whole font database, and a run that never shows the dialogs
// (the headless report) must not pay for it. The lookup the clerk opens by F3 then shows its
// columns, bold titles and focus as ever; the dialogs not opened still hold no widgets.
TEST_F(LoadedModule, SharedDialogsMakeTheirWidgetsWhenFirstShown) {
    const auto madeWidgets = [this](const char* name) {
        auto* dialog = global<QWidget>(name);
        return dialog ? dialog->findChildren<QWidget*>().size() : -1;
    };
    for (const char* name : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_Erro"})
        EXPECT_EQ(madeWidgets(name), 0) << name;

    QWidget* form = openReportWindow();
    ASSERT_NE(form, nullptr);
    auto* company = form->findChild<QWidget*>("edEmpresa");
    ASSERT_NE(company, nullptr);
    company->setFocus();
    QStringList titles;
    bool boldTitles = false;
    QString focus;
    const auto seen = testsupport::answerModals([&] { QTest::keyClick(company, Qt::Key_F3); },
                                                [&](QWidget* lookup) {
                                                    auto* grid = lookup->findChild<QTableView*>("DBGrid1");
                                                    if (!grid) return;
                                                    for (int i = 0; i < grid->model()->columnCount(); ++i)
                                                        titles << grid->model()->headerData(i, Qt::Horizontal).toString();
                                                    boldTitles = grid->horizontalHeader()->font().bold();
                                                    focus = QApplication::focusWidget()->objectName();
                                                    QTest::mouseClick(lookup->findChild<QToolButton*>("B_Cancela"),
                                                                      Qt::LeftButton);
                                                });
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].objectName.toStdString(), "F_PesquisaGlobal5");
    EXPECT_EQ(titles.join('|').toStdString(), "Código|Razão Social");
    EXPECT_TRUE(boldTitles);
    EXPECT_EQ(focus.toStdString(), "Word_Search");
    for (const char* name : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_Erro"}) EXPECT_EQ(madeWidgets(name), 0) << name;
    libExit();
}

TEST_F(LoadedModule, DBSyncTakesOverTheSessionParametersAndLanguage) {
    writeSession({{"*BDE*SERVER NAME", QVariant(), 1},
                  {"*BDE*LANGUAGE", "3", 2},
                  {"*BDE*LANGUAGE", "2", 3},
                  {"*bde*USER NAME", "ignored: prefix letter case counts", 4},
                  {"OTHER", "kept", 5}});
    const QByteArray name = host_->db().connectionName().toUtf8();
    dbSync(name.constData());
    TDataModule_Library* dm = dataModule();
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->Database1->params(), QStringList({"SERVER NAME=", "LANGUAGE=3", "LANGUAGE=2"}));
    EXPECT_EQ(dm->siLangDispatcher_Main->activeLanguage(), 3);
    // The module's own compiled translations serve the language (they are there at load time).
    EXPECT_EQ(QCoreApplication::translate("forms::TF_Print_Form5", "Relatorio").toStdString(), "Report");
    EXPECT_TRUE(dm->Database1->attached());
    EXPECT_EQ(sessionRows(), 2);  // the "*BDE*" rows were consumed, the others stay

    // A second DBSync without new rows finds none: empty parameters, language 1.
    dbSync(name.constData());
    EXPECT_TRUE(dm->Database1->params().isEmpty());
    EXPECT_EQ(dm->siLangDispatcher_Main->activeLanguage(), 1);

    libExit();
    EXPECT_TRUE(host_->db().isOpen());  // the module never closes the host's connection
    QSqlQuery stillUsable(host_->db());
    EXPECT_TRUE(stillUsable.exec("select count(*) from vorta.vorta_session"));
}

TEST_F(LoadedModule, LanguageThatIsNotANumberSelectsPortuguese) {
    writeSession({{"*BDE*LANGUAGE", "English", 1}});
    const QByteArray name = host_->db().connectionName().toUtf8();
    dbSync(name.constData());
    EXPECT_EQ(dataModule()->siLangDispatcher_Main->activeLanguage(), 1);
}

TEST_F(LoadedModule, ForeignHandleFailsWithTheSessionMessage) {
    try {
        dbSync("not-a-connection-of-this-process");
        FAIL() << "DBSync accepted a foreign handle";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Database handle owned by a different session");
    }
}

TEST_F(LoadedModule, MissingSessionTableFailsDBSyncAndKeepsTheHostConnection) {
    QSqlQuery drop(host_->db());
    ASSERT_TRUE(drop.exec(plantdb::test::sessionTableDrop(host_->db())));
    const QByteArray name = host_->db().connectionName().toUtf8();
    EXPECT_THROW(dbSync(name.constData()), std::exception);
    libExit();
    EXPECT_TRUE(host_->db().isOpen());
}

// The error dialog becomes the handler of every error only through DBSync: an error raised by a
// module window afterwards reaches it, and the dialog shows the database's text for it.
TEST_F(LoadedModule, AfterDBSyncAWindowsErrorReachesTheErrorDialog) {
    QSqlQuery rule(host_->db());
    // Each database's rules hold its engine's own words for a missing table.
    ASSERT_TRUE(rule.prepare("insert into vorta.erro_mensagem (ordem, padrao, mensagem) values (1, ?, ?)"));
    rule.addBindValue(database_.onServer() ? "does not exist" : "no such table");
    rule.addBindValue("Os lotes de abate não estão disponíveis.");
    ASSERT_TRUE(rule.exec());
    // The run's query fails on the database: the purchase orders table is gone.
    ASSERT_TRUE(rule.exec("alter table vorta_pec.ordem_compra_gado rename to ordem_compra_gado_fora"));
    QWidget* form = openReportWindow();
    ASSERT_NE(form, nullptr);
    auto* date = form->findChild<QLineEdit*>("cxDataAbate");
    auto* visualiza = form->findChild<QToolButton*>("B_Visualiza");
    ASSERT_TRUE(date && visualiza);
    retype(date, QDate::currentDate().addDays(1).toString("dd/MM/yyyy"));

    QStringList shown;
    testsupport::answerModals([&] { QTest::mouseClick(visualiza, Qt::LeftButton); },
                              [&](QWidget* dialog) {
                                  auto* memo = dialog->findChild<QPlainTextEdit*>("Memo1");
                                  shown << dialog->objectName() + ": " + (memo ? memo->toPlainText() : QString());
                                  if (auto* ok = dialog->findChild<QToolButton*>("SpeedButton1")) ok->click();
                              });
    EXPECT_EQ(shown.join('|').toStdString(), "F_Erro: Os lotes de abate não estão disponíveis.");
    libExit();
}

// The date format the module sets at load, not the host's locale, is what the clerk sees and
// types: today's date in the window reads day first with four-digit year, and a date typed
// that way is taken.
TEST_F(LoadedModuleUnderAnEnglishLocale, DatesFollowThePlantsFormatNotTheHostsLocale) {
    ASSERT_EQ(QLocale().dateFormat(QLocale::ShortFormat).toStdString(), "M/d/yy");
    QWidget* form = openReportWindow();
    ASSERT_NE(form, nullptr);
    auto* date = form->findChild<QLineEdit*>("cxDataAbate");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text().toStdString(), QDate::currentDate().toString("dd/MM/yyyy").toStdString());
    EXPECT_EQ(date->inputMask().section(';', 0, 0).toStdString(), "99/99/9999");

    retype(date, "31/01/2027");
    EXPECT_EQ(date->text().toStdString(), "31/01/2027");
    EXPECT_TRUE(date->hasAcceptableInput());
    libExit();
}

// The clerk's whole session in the window: the lookup, a second hand-over in another language,
// a document the desktop cannot open (the module's preview then shows it), an error of the
// database in the error dialog, and the window closed as its close button closes it. After
// LibExit nothing of the module's own classes may stay with the host's application object, or
// the host would destroy it after the unload, with its code gone.
TEST_F(LoadedModuleOnADemoDay, NothingOfTheModuleOutlivesLibExitAndTheModuleLeavesTheProcess) {
    testsupport::FakeDesktop desktop;
    desktop.setFailing(true);
    writeSession({{"*BDE*LANGUAGE", "3", 1}});
    QPointer<QWidget> form = openReportWindow();
    ASSERT_NE(form, nullptr);
    auto* company = form->findChild<QWidget*>("edEmpresa");
    auto* date = form->findChild<QLineEdit*>("cxDataAbate");
    auto* visualiza = form->findChild<QToolButton*>("B_Visualiza");
    ASSERT_TRUE(company && date && visualiza);
    company->setFocus();
    const auto lookup = testsupport::answerModals([&] { QTest::keyClick(company, Qt::Key_F3); }, [](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QToolButton*>("B_Cancela"), Qt::LeftButton);
    });
    ASSERT_EQ(lookup.size(), 1);

    writeSession({{"*BDE*LANGUAGE", "2", 1}});
    const QByteArray name = host_->db().connectionName().toUtf8();
    dbSync(name.constData());
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->windowTitle() == "Informe Ante Mortem"; })) << form->windowTitle().toStdString();

    retype(date, "16/12/2026");
    bool previewShown = false;
    const auto preview = testsupport::answerModals(
        [&] {
            QTest::mouseClick(visualiza, Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return previewShown; }, 60000));
        },
        [&](QWidget* dialog) {
            previewShown = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
    ASSERT_EQ(preview.size(), 1);
    EXPECT_EQ(preview[0].objectName.toStdString(), "F_Preview");

    QSqlQuery gone(host_->db());
    ASSERT_TRUE(gone.exec("alter table vorta_pec.ordem_compra_gado rename to ordem_compra_gado_fora"));
    const auto error = testsupport::answerModals([&] { QTest::mouseClick(visualiza, Qt::LeftButton); },
                                                 [](QWidget* dialog) {
                                                     if (auto* ok = dialog->findChild<QToolButton*>("SpeedButton1")) ok->click();
                                                 });
    ASSERT_EQ(error.size(), 1);
    EXPECT_EQ(error[0].objectName.toStdString(), "F_Erro");
    form->close();

    libExit();
    for (const QObject* child : qApp->children())
        EXPECT_FALSE(madeOfTheModule(child)) << "left to the application: " << child->objectName().toStdString();
    for (const QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(madeOfTheModule(window)) << "window left: " << window->objectName().toStdString();
    EXPECT_TRUE(form.isNull());

    ASSERT_TRUE(library_.unload()) << library_.errorString().toStdString();
    void* stillThere = ::dlopen(MODULE_PATH, RTLD_LAZY | RTLD_NOLOAD);
    EXPECT_EQ(stillThere, nullptr);
    if (stillThere) ::dlclose(stillThere);
}

}  // namespace

// The module's compiled translations: the data module hands them to its language dispatcher,
// an open window follows each switch, a language is added by one more compiled .ts file, and a
// text that file leaves untranslated shows in Portuguese.
#include "forms/C_Print_Form5.h"
#include "forms/NumEdit.h"
#include "module/U_Datamodule_Library.h"
#include "platform/app/Exceptions.h"
#include "platform/app/FormatSettings.h"
#include "platform/widgets/ComponentTexts.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/antemortem/U_RAnteMortemV3.h"
#include "translations/ModuleTranslations.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QLabel>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

using forms::TF_Print_Form5;

namespace {

// The texts of the date popup's two buttons, "Today|Clear".
std::string popupButtons(const platform::widgets::DateEdit& edit) {
    const auto* today = edit.calendar()->window()->findChild<QPushButton*>("todayButton");
    const auto* clear = edit.calendar()->window()->findChild<QPushButton*>("clearButton");
    return today && clear ? (today->text() + u'|' + clear->text()).toStdString() : std::string("no buttons");
}

// Gives each test a new data module and a shown window, so language switches and added languages
// start from the module's own dispatcher.
class CompiledTranslations : public ::testing::Test {
protected:
    void SetUp() override {
        DataModule_Library = new TDataModule_Library;
        form_ = new TF_Print_Form5(nullptr);
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_));
    }
    void TearDown() override {
        // The window goes while the data module still exists. Deleting a null pointer does
        // nothing, so a test may release the data module itself as long as it resets the global.
        delete form_;
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    platform::LanguageDispatcher& dispatcher() { return *DataModule_Library->siLangDispatcher_Main; }
    void switchTo(int language) {
        dispatcher().setActiveLanguage(language);
        // Delivers the events that the switch left in the queue, so the texts are read after the
        // window has handled them.
        QCoreApplication::processEvents();
    }
    // Joins five texts in a fixed order that the expected strings must follow. Four come from the
    // window; the last is looked up directly in the application, which shows that dialog captions
    // change too.
    std::string shown() const {
        return (form_->windowTitle() + u'|' + form_->B_Visualiza->text() + u'|' + form_->B_Imprime->toolTip() +
                u'|' + form_->B_Sair->text() + u'|' + QCoreApplication::translate("MessageDlg", "Confirm"))
            .toStdString();
    }

    TF_Print_Form5* form_ = nullptr;
};

TEST_F(CompiledTranslations, TheOpenWindowFollowsEachSwitchOfTheDispatcher) {
    // Language 2 comes twice, with 3 and 1 between, so a switch that worked only the first time
    // would fail. In language 1 the last text is "Confirm", the same as the key looked up.
    const struct {
        int language;
        const char* texts;
    } cases[] = {
        {2, "Reporte|&Ver|Imprimir el informe|&Salir|Confirmar"},
        {3, "Report|&View|Print the report|E&xit|Confirm"},
        {1, "Relatorio|&Visualiza|Imprimir o relatório|&Sair|Confirm"},
        {2, "Reporte|&Ver|Imprimir el informe|&Salir|Confirmar"},
        {7, "Relatorio|&Visualiza|Imprimir o relatório|&Sair|Confirm"},  // unknown: language 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        switchTo(c.language);
        EXPECT_EQ(shown(), c.texts);
    }
    // After the request for 7 the dispatcher reports 1, the language it fell back to, not the
    // number asked for.
    EXPECT_EQ(dispatcher().activeLanguage(), 1);
}

TEST_F(CompiledTranslations, TheLibraryCarriesSpanishAndEnglish) {
    platform::LanguageDispatcher other;
    // The result lists the languages registered by this call, here 2 and 3. A separate dispatcher
    // keeps the module's own registrations out of it.
    EXPECT_EQ(translations::registerTranslations(other), (QList<int>{2, 3}));
}

TEST_F(CompiledTranslations, AFourthLanguageFileServesItsTextsAndLeavesTheRestInPortuguese) {
    // The language joins the dispatcher that the open window already follows, so the window needs
    // no reopening to show it.
    EXPECT_EQ(translations::registerTranslations(dispatcher(), QStringLiteral(":/fourth-language")), QList<int>{4});
    switchTo(4);
    EXPECT_EQ(dispatcher().activeLanguage(), 4);
    // "&Sair" has no translation in the file; the hints and dialog captions are not in it at all.
    EXPECT_EQ(shown(), "Rapport|&Voir|Imprimir o relatório|&Sair|Confirm");
    // Going back to 3 must replace all five texts, including the three that language 4 showed
    // untranslated.
    switchTo(3);
    EXPECT_EQ(shown(), "Report|&View|Print the report|E&xit|Confirm");
}

TEST_F(CompiledTranslations, ReleasingTheDataModuleRemovesItsTranslators) {
    switchTo(3);
    ASSERT_EQ(form_->windowTitle().toStdString(), "Report");
    // The window outlives the data module here and is deleted in TearDown, which then meets a null
    // module pointer.
    delete DataModule_Library;
    DataModule_Library = nullptr;
    // Language 3 was active, so a translator left installed would give "Report". Getting the key
    // itself back shows that none answers any more.
    EXPECT_EQ(QCoreApplication::translate("forms::TF_Print_Form5", "Relatorio").toStdString(), "Relatorio");
}

TEST_F(CompiledTranslations, TheAnteMortemWindowKeepsItsOwnCaptionInEachLanguage) {
    // Created once, before the first switch, so each row checks an open window changing its
    // language. The last row checks the way back to Portuguese.
    TF_RAnteMortemV3 window(nullptr);
    const struct {
        int language;
        const char* caption;
        const char* exit;
    } cases[] = {{1, "Relatório Ante Mortem", "&Sair"},
                 {2, "Informe Ante Mortem", "&Salir"},
                 {3, "Ante-Mortem Report", "E&xit"},
                 {1, "Relatório Ante Mortem", "&Sair"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        switchTo(c.language);
        EXPECT_EQ(window.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(window.B_Sair->text().toStdString(), c.exit);
    }
}

// A window opened in the session's language shows its fields' captions in it; a caption longer
// that does not fit at its designed left moves left and never runs under its field.
TEST_F(CompiledTranslations, TheAnteMortemWindowsCaptionsFitBesideTheirFields) {
    const struct {
        int language;
        const char* captions;
    } cases[] = {{1, "Empresa|Data Abate|Ordenar por|Ocultar Tempo de Viagem"},
                 {2, "Empresa|Fecha de Faena|Ordenar por|Ocultar Tiempo de Viaje"},
                 {3, "Company|Slaughter Date|Sort by|Hide Travel Time"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        switchTo(c.language);
        // Created after the switch, unlike in the test before, so the captions must have their
        // language and place as soon as the window is constructed.
        TF_RAnteMortemV3 window(nullptr);
        EXPECT_EQ((QStringList{window.Label1->text(), window.Label2->text(), window.Label3->text(),
                               window.cbTempoViagem->text()}.join(u'|'))
                      .toStdString(),
                  c.captions);
        const std::pair<QLabel*, QWidget*> besides[] = {
            {window.Label1, window.edEmpresa}, {window.Label2, window.cxDataAbate}, {window.Label3, window.cxOrdenacao}};
        for (const auto& [caption, field] : besides) {
            EXPECT_GE(caption->x(), 0) << caption->text().toStdString();
            // right() is the last pixel column inside the caption: at x 10 with width 50 it is 59,
            // so a field at 60 passes and one at 59 fails.
            EXPECT_LT(caption->geometry().right(), field->x()) << caption->text().toStdString();
        }
        // These are upper bounds: a longer caption may start further left, but no caption may
        // start further right.
        EXPECT_LE(window.Label2->x(), 65);
        EXPECT_LE(window.Label3->x(), 63);
    }
}

// Qt's own texts (the print dialog, standard buttons), the framework's conversion errors and the
// calendar speak the module's language.
TEST_F(CompiledTranslations, QtsOwnTextsConversionErrorsAndTheCalendarSpeakTheLanguage) {
    const struct {
        int language;
        const char* printDialog;  // Qt's own, from its translations folder
        const char* dateError;
        const char* integerError;
        const char* month;  // of 15/12/2026 in the calendar's month button
        Qt::DayOfWeek firstDay;
        const char* popupButtons;  // under the month, without a localizer file
    } cases[] = {
        {1, "Imprimir", "'31/02/2026' não é uma data válida", "'99999999999' não é um valor inteiro válido", "dezembro",
         Qt::Sunday, "Hoje|Limpar"},
        {2, "Imprimir", "'31/02/2026' no es una fecha válida", "'99999999999' no es un valor entero válido", "diciembre",
         Qt::Monday, "Hoy|Borrar"},
        {3, "Print", "'31/02/2026' is not a valid date", "'99999999999' is not a valid integer value", "December",
         Qt::Sunday, "Today|Clear"},
    };
    platform::widgets::DateEdit edit;
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        switchTo(c.language);
        EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print").toStdString(), c.printDialog);
        const auto errorOf = [](const std::function<void()>& conversion) {
            try {
                conversion();
            } catch (const platform::EConvertError& e) {
                return e.message().toStdString();
            }
            return std::string("no error");
        };
        EXPECT_EQ(errorOf([] { platform::StrToDate("31/02/2026"); }), c.dateError);
        EXPECT_EQ(errorOf([] { platform::StrToInt("99999999999"); }), c.integerError);
        // A text from outside is shown on one line and cut when long.
        const std::string long_ = errorOf([] { platform::StrToDate(QString(100000, u'1') + "\nforged"); });
        EXPECT_EQ(long_.find('\n'), std::string::npos) << long_.substr(0, 200);
        EXPECT_LT(long_.size(), 300u);

        edit.SetDate(QDate(2026, 12, 15));
        edit.setFocus();
        QTest::keyClick(&edit, Qt::Key_F4);
        QCalendarWidget* calendar = edit.calendar();
        ASSERT_TRUE(calendar && calendar->isVisible());
        auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_TRUE(month);
        EXPECT_EQ(month->text().toStdString(), c.month);
        EXPECT_EQ(calendar->firstDayOfWeek(), c.firstDay);
        EXPECT_EQ(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
        EXPECT_EQ(popupButtons(edit), c.popupButtons);
        QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Escape);
    }
}

// The localizer file ("traducaodevexpress.ini") names the components' texts by identifier, one
// section per language in the file's own order; its second section gives the date popup's
// buttons their texts, in every language of the module, until the texts are cleared. A file
// written by the localizer's editor (Western single-byte text, CR LF) reads as well.
TEST(ComponentTexts, TheFilesSecondLanguageGivesTheDatePopupItsTexts) {
    QTemporaryDir dir;
    const QString file = dir.filePath("traducaodevexpress.ini");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("[3082]\r\ncxSDatePopupToday=Hoy mismo\r\ncxSDatePopupClear=Vaciar\r\n"
              "[1046]\r\ncxSDatePopupToday=Dia de hoje\r\ncxSDatePopupClear=Limpar a data\xe7\r\n"
              "scxGridNoDataInfoText=<Sem dados>\r\n");
    out.close();
    ASSERT_TRUE(platform::widgets::loadComponentTexts(file, 1));

    platform::widgets::DateEdit edit;
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    edit.SetDate(QDate(2026, 12, 15));
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_F4);
    ASSERT_TRUE(edit.calendar() && edit.calendar()->isVisible());
    EXPECT_EQ(popupButtons(edit), "Dia de hoje|Limpar a data\u00e7");
    QTest::mouseClick(edit.calendar()->window()->findChild<QPushButton*>("clearButton"), Qt::LeftButton);
    EXPECT_FALSE(edit.calendar()->isVisible());
    EXPECT_TRUE(edit.IsEmpty());
    QTest::keyClick(&edit, Qt::Key_F4);
    QTest::mouseClick(edit.calendar()->window()->findChild<QPushButton*>("todayButton"), Qt::LeftButton);
    EXPECT_EQ(edit.Date(), QDate::currentDate());

    platform::widgets::clearComponentTexts();
    QTest::keyClick(&edit, Qt::Key_F4);
    EXPECT_EQ(popupButtons(edit), "Hoje|Limpar");
    QTest::keyClick(edit.calendar()->focusWidget() ? edit.calendar()->focusWidget() : edit.calendar(), Qt::Key_Escape);

    // A file with one language has no second one: the built-in texts stay.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write("[1046]\ncxSDatePopupToday=Dia de hoje\n");
    out.close();
    EXPECT_FALSE(platform::widgets::loadComponentTexts(file, 1));
    EXPECT_EQ(platform::widgets::componentText("cxSDatePopupToday", "Hoje").toStdString(), "Hoje");
}

}  // namespace

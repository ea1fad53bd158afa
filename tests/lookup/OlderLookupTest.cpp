/*
 * Drives two lookup dialogs modally, with real keys and clicks, against the ten companies of the
 * host database. Each test hands its steps to an open helper; asUser runs them from a timer inside
 * the dialog's event loop, and the picked value comes back once the dialog has closed. The
 * fixtures create the dialog after the database and destroy it before the database is detached.
 * TF_PesquisaGlobal2 receives the statement through Open and writes the condition into its text,
 * while TF_PesquisaGlobal runs the query set on it beforehand, puts the word in a parameter and
 * rewrites the statement only for sorting.
 */
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "platform/app/LetterByLetterCase.h"
#include "platform/app/MessageDialogs.h"
#include "tests/lookup/AsUser.h"
#include "tests/lookup/HostDatabase.h"
#include "tests/support/ModalDialogs.h"

#include <QComboBox>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

using namespace lookuptest;

namespace {

// The column order matters, because the tests name result and default fields by position counted
// from 1: codigo is 1, razao 2 and cidade 3.
const QString kCompanies = "select codigo, razao, cidade from empresa";

// ---- Second generation: the word search without its refinements.

class SecondGeneration : public HostDatabase {
protected:
    void SetUp() override {
        HostDatabase::SetUp();
        // Created only after the base class has set up and attached the database.
        dialog_ = std::make_unique<TF_PesquisaGlobal2>(nullptr);
    }
    void TearDown() override {
        // Must precede the base class call, so that the dialog and its query are gone before the
        // connection is closed and removed.
        dialog_.reset();
        HostDatabase::TearDown();
    }
    QVariant open(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                  const std::function<void()>& user) {
        // Capturing by reference is fine here because asUser returns only after Open has returned,
        // while the arguments still exist.
        return asUser<QVariant>(
            *dialog_, [&] { return dialog_->Open(sql, resultField, defaultField, defaultOperator, style); }, user);
    }
    // Rows are identified by codigo, in display order, so one comparison checks both the filter
    // and the sorting.
    QList<int> shown() { return shownValues(*dialog_->DBGrid1, "codigo"); }
    std::unique_ptr<TF_PesquisaGlobal2> dialog_;
};

TEST_F(SecondGeneration, ItsOwnComparisonListMenusAndWindow) {
    // Field 2 and operator 1 preselect razao and "Contendo"; both positions count from 1, while
    // the combo boxes themselves count from 0.
    open(kCompanies, 1, 2, 1, pgWordSearch, [&] {
        EXPECT_EQ(dialog_->ComboBox2->currentText().toStdString(), "Contendo");
        EXPECT_EQ(dialog_->ComboBox1->currentText().toStdString(), asShown("razao"));
        EXPECT_EQ(QApplication::focusWidget(), dialog_->Word_Search);
        EXPECT_EQ(dialog_->size(), QSize(705, 440));
        EXPECT_EQ(dialog_->windowTitle().toStdString(), "Pesquisa ");
        EXPECT_TRUE(dialog_->B_Pesquisa->isVisible());
        EXPECT_TRUE(dialog_->B_Pesquisa->isEnabled());
        pressKey(Qt::Key_Escape);
    });
    QStringList comparisons;
    for (int i = 0; i < dialog_->ComboBox2->count(); ++i) comparisons << dialog_->ComboBox2->itemText(i);
    EXPECT_EQ(comparisons.join(' ').toStdString(), "Contendo Iniciado Finalizado = < <= > >= <>");
    EXPECT_EQ(menuEntries(dialog_->PopupMenu1), "&Pesquisar|F3;-;OK|Return;Cancela|Esc");
    EXPECT_EQ(menuEntries(dialog_->PopupMenu2), "&Localizar|Return");
    EXPECT_EQ(dialog_->B_Pesquisa->text().toStdString(), "&Pesquisar");
    // Called directly: the quote inside the word is doubled, "Iniciado" puts the wildcard only
    // behind it, the letter case stays as given, and the result ends in a space.
    EXPECT_EQ(dialog_->Predicado("Iniciado", "d'O").toStdString(), "LIKE 'd''O%' ");
}

TEST_F(SecondGeneration, OneRowLeavesTheDialogOpenUntilTheUserConfirms) {
    // Operator 3 is "Finalizado", so the wildcard goes in front of the word; result field 2
    // returns the company name rather than its number.
    const QVariant result = open(kCompanies, 2, 2, 3, pgWordSearch, [&] {
        typeWord(dialog_->Word_Search, "ltda");
        pressKey(Qt::Key_Return);  // the panel's menu: search, then the grid
        EXPECT_TRUE(dialog_->isVisible());
        // The condition occupies the fifth line of the statement. Column and word are both in
        // capitals, so the typed "ltda" finds "Ltda".
        EXPECT_EQ(dialog_->Query->sql()[4].toStdString(), "WHERE Upper(\"razao\") LIKE '%LTDA' ");
        EXPECT_EQ(shown(), QList<int>{3});
        EXPECT_EQ(QApplication::focusWidget(), dialog_->DBGrid1);
        // The same key has two meanings depending on the focus: in the panel it searches, and in
        // the grid, where the search left the focus, it confirms the row.
        pressKey(Qt::Key_Return);  // in the grid: confirm
    });
    EXPECT_EQ(result.toString().toStdString(), "Boi Gordo Ltda");
}

TEST_F(SecondGeneration, EnterAnywhereInThePanelSearchesAndF3Too) {
    open(kCompanies, 1, 2, 2, pgWordSearch, [&] {
        typeWord(dialog_->Word_Search, "boi");
        // Compares with the case as typed: of the names beginning with "Boi" or "boi", only row 4,
        // "boi magro ME", remains.
        QTest::mouseClick(dialog_->RadioIdentico, Qt::LeftButton);
        pressKey(Qt::Key_Return);
        EXPECT_TRUE(dialog_->isVisible());
        EXPECT_EQ(shown(), QList<int>{4});
        QTest::mouseClick(dialog_->RadioMaiuscula, Qt::LeftButton);
        // Index 0 is "Contendo". Ignoring case, "boi" now also matches inside "Frigorifico Boi
        // Bravo", giving 1, 3 and 4; "100% Bovino" does not contain it.
        dialog_->ComboBox2->setCurrentIndex(0);
        pressKey(Qt::Key_F3);
        EXPECT_EQ(shown(), (QList<int>{1, 3, 4}));
        QTest::mouseClick(dialog_->B_Pesquisa, Qt::LeftButton);
        EXPECT_EQ(shown(), (QList<int>{1, 3, 4}));
        // Sorting keeps the filter: Campo Grande (4) comes before the two companies in Cuiaba (1
        // and 3).
        clickTitle(*dialog_->DBGrid1, "cidade");
        EXPECT_EQ(shown(), (QList<int>{4, 1, 3}));
        // The order is the last line of the statement, behind the condition.
        EXPECT_EQ(dialog_->Query->sql().last().toStdString(), "ORDER BY \"cidade\"");
        pressKey(Qt::Key_Escape);
    });
}

TEST_F(SecondGeneration, RowIdIsAColumnLikeAnyOther) {
    // Result field 1 is the row address and default field 3 is razao, so the address counts as a
    // position like the other columns.
    const QVariant result = open("select " + rowIdColumn() + ", codigo, razao from empresa order by codigo", 1, 3, 1,
                                 pgWordSearch, [&] {
        QStringList columns;
        for (int i = 0; i < dialog_->ComboBox1->count(); ++i) columns << dialog_->ComboBox1->itemText(i);
        EXPECT_EQ(columns.join(',').toStdString(), asShown("rowid,codigo,razao"));
        EXPECT_EQ(dialog_->ComboBox1->currentText().toStdString(), asShown("razao"));
        EXPECT_FALSE(dialog_->DBGrid1->isColumnHidden(0));
        // Confirmed without any search: the current row is the first by codigo, so the address
        // must be that of company 1.
        QTest::mouseClick(dialog_->B_OK, Qt::LeftButton);
    });
    EXPECT_EQ(result.toString().toStdString(), rowIdOf(1).toStdString());
}

TEST_F(SecondGeneration, SingleStyleHidesThePanelAndF3) {
    open(kCompanies, 1, 2, 1, pgSingle, [&] {
        EXPECT_FALSE(dialog_->Panel1->isVisible());
        EXPECT_FALSE(dialog_->Pesquisar1->isEnabled());
        EXPECT_NE(QApplication::focusWidget(), dialog_->Word_Search);
        // Pressed although its action is disabled, so the line count that follows describes a
        // statement on which no search has run.
        pressKey(Qt::Key_F3);
        EXPECT_EQ(dialog_->Query->sql().size(), 5);
        pressKey(Qt::Key_Escape);
    });
}

// ---- First generation: the caller's query, the parameter, the toggled order and the picked row.

const QString kWithParameter = "select codigo, razao from empresa where Upper(razao) like :WordSearch";

class FirstGeneration : public HostDatabase {
protected:
    void SetUp() override {
        HostDatabase::SetUp();
        dialog_ = std::make_unique<TF_PesquisaGlobal>(nullptr);
    }
    void TearDown() override {
        dialog_.reset();
        HostDatabase::TearDown();
    }
    QVariant open(const QString& sql, int resultField, bool wordSearch, const std::function<void()>& user) {
        // The statement, the result field and the word-search switch must all be set before Open,
        // which takes no arguments in this dialog.
        dialog_->Query->setSql({sql});
        dialog_->ResultField = resultField;
        dialog_->WordSearch = wordSearch;
        return asUser<QVariant>(*dialog_, [&] { return dialog_->Open(); }, user);
    }
    QList<int> shown() { return shownValues(*dialog_->DBGrid1, "codigo"); }
    // Reads the value bound in the query, so the tests can see exactly what the search passed on,
    // separately from the statement's text.
    std::string parameter() const { return dialog_->Query->param("WordSearch").toString().toStdString(); }
    std::unique_ptr<TF_PesquisaGlobal> dialog_;
};

TEST_F(FirstGeneration, ShowEmptiesTheWordAndTheSearchFillsTheParameter) {
    // Left over on purpose, to prove that showing the dialog empties the box.
    dialog_->Word_Search->setText("antiga");
    const QVariant result = open(kWithParameter, 1, true, [&] {
        EXPECT_TRUE(dialog_->Word_Search->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), dialog_->Word_Search);
        EXPECT_TRUE(dialog_->Pesquisar1->isEnabled());
        // An empty word between two wildcards matches any name that is not null, so all ten rows
        // appear at first.
        EXPECT_EQ(parameter(), "%%");
        EXPECT_EQ(shown().size(), 10);
        QTest::mouseClick(dialog_->RadioButton2, Qt::LeftButton);
        // The surrounding spaces are trimmed and the word is put in capitals, giving "BOI%". Row 1
        // has "Boi" only in the middle of its name and is therefore missing from the result.
        typeWord(dialog_->Word_Search, " boi ");
        pressKey(Qt::Key_Return);  // the panel's menu: search, then the grid
        EXPECT_EQ(parameter(), "BOI%");
        EXPECT_EQ(shown(), (QList<int>{3, 4}));
        EXPECT_EQ(QApplication::focusWidget(), dialog_->DBGrid1);
        QTest::mouseClick(dialog_->RadioButton3, Qt::LeftButton);
        typeWord(dialog_->Word_Search, "ltda");
        pressKey(Qt::Key_F3);
        EXPECT_EQ(parameter(), "%LTDA");
        EXPECT_EQ(shown(), QList<int>{3});
        QTest::mouseClick(dialog_->RadioButton1, Qt::LeftButton);
        // The accented letter must be capitalised too, giving "SÃO" rather than "SãO".
        typeWord(dialog_->Word_Search, "são");
        QTest::mouseClick(dialog_->B_Pesquisa, Qt::LeftButton);
        EXPECT_EQ(parameter(), "%SÃO%");
        typeWord(dialog_->Word_Search, "ltda");
        // The first Return searches and moves to the grid, the second confirms the only row left.
        pressKey(Qt::Key_Return);
        pressKey(Qt::Key_Return);  // in the grid: confirm
    });
    EXPECT_EQ(result.toInt(), 3);
    // The whole picked row stays readable after closing, not just the result field that Open
    // returned.
    EXPECT_EQ(dialog_->GetResults(2).toString().toStdString(), "Boi Gordo Ltda");
}

TEST_F(FirstGeneration, HostileWordsAreOnlySearchedFor) {
    open(kWithParameter, 1, true, [&] {
        // Quotes, comment signs and even the parameter's own name reach the query as a bound
        // value. None of these texts occurs in a company name, so the grid has to stay open and
        // empty.
        for (const QString word : {"x' or '1'='1", "x'; delete from empresa; --", "\\' or 1=1 --", ":WordSearch",
                                   "*/ or 1=1 /*"}) {
            typeWord(dialog_->Word_Search, word);
            pressKey(Qt::Key_F3);
            EXPECT_TRUE(dialog_->DBGrid1->active()) << word.toStdString();
            EXPECT_TRUE(shown().isEmpty()) << word.toStdString();
            // The expected value is built with the same steps: capitals, trimming, then wildcards
            // on both sides.
            EXPECT_EQ(parameter(), "%" + platform::upperLetterByLetter(word).trimmed().toStdString() + "%");
        }
        // The counterpart to the empty results: a word with a quote still finds "Carnes d'Oeste".
        typeWord(dialog_->Word_Search, "d'o");
        pressKey(Qt::Key_F3);
        EXPECT_EQ(shown(), QList<int>{5});
        pressKey(Qt::Key_Escape);
    });
    // Counted through a query of its own after the dialog closed, to show that the typed delete
    // was not executed.
    EXPECT_EQ(rowCountOf("empresa"), 10);
}

TEST_F(FirstGeneration, GetResultsKeepsTheLastConfirmedRow) {
    EXPECT_TRUE(dialog_->GetResults(1).isNull());  // before any pick
    // Company 10 has no city, which provides the null column checked further down.
    open("select codigo, razao, cidade from empresa where codigo = 10", 2, false,
         [&] { QTest::mouseClick(dialog_->B_OK, Qt::LeftButton); });
    // Cancelling returns a null value but must not overwrite the row confirmed before.
    const QVariant cancelled =
        open(kCompanies, 1, false, [&] { QTest::mouseClick(dialog_->B_Cancela, Qt::LeftButton); });
    EXPECT_TRUE(cancelled.isNull());
    EXPECT_EQ(dialog_->GetResults(1).toInt(), 10);
    EXPECT_EQ(dialog_->GetResults(2).toString().toStdString(), "Zebu Nelore");
    EXPECT_TRUE(dialog_->GetResults(3).isNull());  // a null column
    // Positions start at 1 and the statement has three columns, so 0 and 4 lie just outside and
    // yield null instead of an error.
    EXPECT_TRUE(dialog_->GetResults(0).isNull());
    EXPECT_TRUE(dialog_->GetResults(4).isNull());
    // The grid's data is closed by now, so the values above were kept apart from it.
    EXPECT_FALSE(dialog_->DBGrid1->active());
}

TEST_F(FirstGeneration, WithoutWordSearchThereIsNoPanelAndNoParameter) {
    // This statement has no :WordSearch, which is allowed as long as the word search is off; the
    // next test opens the same statement with it switched on.
    open(kCompanies, 1, false, [&] {
        EXPECT_FALSE(dialog_->Panel1->isVisible());
        EXPECT_FALSE(dialog_->Pesquisar1->isEnabled());
        EXPECT_EQ(shown().size(), 10);
        pressKey(Qt::Key_Escape);
    });
}

TEST_F(FirstGeneration, StatementWithoutTheParameterFailsOnShowing) {
    // Must exist before the dialog opens, because the error is raised while it is being shown.
    ReportedErrors errors;
    open(kCompanies, 1, true, [&] {
        // The dialog still appears after the error, only without rows, and has to be closed by the
        // user.
        EXPECT_FALSE(dialog_->DBGrid1->active());
        pressKey(Qt::Key_Escape);
    });
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_EQ(errors.messages[0].toStdString(), "Parameter 'WordSearch' not found");
}

TEST_F(FirstGeneration, TitleClicksToggleTheOrderAndKeepTheParameter) {
    open(kWithParameter, 1, true, [&] {
        typeWord(dialog_->Word_Search, "boi");
        pressKey(Qt::Key_F3);
        // Ascending, descending, ascending again. Capitals sort before small letters here, so "Boi
        // Gordo Ltda" (3) comes first and "boi magro ME" (4) last.
        const QList<int> expected[] = {{3, 1, 4}, {4, 1, 3}, {3, 1, 4}};
        for (const QList<int>& rows : expected) {
            clickTitle(*dialog_->DBGrid1, "razao");
            EXPECT_EQ(shown(), rows);
        }
        // The order is added to the existing line, and after three clicks only the latest one
        // follows the condition; earlier ones are replaced, not piled up.
        EXPECT_EQ(dialog_->Query->sql().size(), 1);
        EXPECT_TRUE(dialog_->Query->sql()[0].endsWith(" where Upper(razao) like :WordSearch"
                                                       " order by \"razao\" ASC /* ORDER ASC */"));
        EXPECT_EQ(parameter(), "%BOI%");
        pressKey(Qt::Key_Escape);
    });
}

TEST_F(FirstGeneration, OwnOrderOnTheClickedColumnIsDroppedFirst) {
    open("select codigo, razao from empresa order by \"razao\" desc", 1, false, [&] {
        EXPECT_EQ(shown().value(0), 4);
        clickTitle(*dialog_->DBGrid1, "razao");  // order part is not exactly the quoted name
        // The descending order was replaced by an ascending one, which starts with "100% Bovino",
        // as digits sort before letters.
        EXPECT_EQ(shown().value(0), 6);
        pressKey(Qt::Key_Escape);
    });
    // Here the order part is exactly the quoted column name, so the first click merely removes it
    // and leaves a trailing space; it takes the second click to add the ascending order.
    open("select codigo, razao from empresa order by \"razao\"", 1, false, [&] {
        clickTitle(*dialog_->DBGrid1, "razao");
        EXPECT_EQ(dialog_->Query->sql()[0].toStdString(), "select codigo, razao from empresa ");
        clickTitle(*dialog_->DBGrid1, "razao");
        EXPECT_EQ(shown().value(0), 6);
        pressKey(Qt::Key_Escape);
    });
}

TEST_F(FirstGeneration, RewriteTheDatabaseRejectsSaysErroNoFiltroAndRestores) {
    ReportedErrors errors;
    // The alias contains the letters of "where", and the title click on this statement leads to a
    // rewrite that the database rejects. Two lines are used so that the restored text can be
    // compared line by line.
    const QStringList original = {"select codigo as somewhere, razao", "from empresa"};
    dialog_->Query->setSql(original);
    dialog_->ResultField = 1;
    dialog_->WordSearch = false;
    asUser<QVariant>(*dialog_, [&] { return dialog_->Open(); }, [&] {
        // The click does not return while the message box is open, so the box is answered by the
        // callback and its text is checked afterwards.
        const auto seen = testsupport::answerModals(
            [&] { clickTitle(*dialog_->DBGrid1, "razao"); },
            [](QWidget* box) { testsupport::clickButton(box, "OK"); });
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen[0].text.toStdString(), "Erro no filtro!");
        EXPECT_EQ(seen[0].objectName.toStdString(), platform::kMessageDialogName);
        EXPECT_EQ(toStd(dialog_->Query->sql()), toStd(original));
        // The grid has been reopened on the restored statement and shows all ten rows again.
        EXPECT_TRUE(dialog_->DBGrid1->active());
        EXPECT_EQ(shownValues(*dialog_->DBGrid1, "somewhere").size(), 10);
        pressKey(Qt::Key_Escape);
    });
    EXPECT_TRUE(errors.messages.isEmpty());  // the abort is silent
}

TEST_F(FirstGeneration, TitleClickRewritesTheCounterpartsToo) {
    // ROWNUM exists only in the plant's SQL: the grid can only run the counterpart of its database.
    dialog_->Query->setSql({"select codigo, razao from empresa where Upper(razao) like :WordSearch and rownum > 0"},
                           {kWithParameter}, {kWithParameter});
    dialog_->ResultField = 1;
    dialog_->WordSearch = true;
    asUser<QVariant>(*dialog_, [&] { return dialog_->Open(); }, [&] {
        // One click must rewrite all three texts, although the grid runs only the one for its own
        // database.
        clickTitle(*dialog_->DBGrid1, "razao");
        EXPECT_EQ(shown().value(0), 6);
        EXPECT_TRUE(dialog_->Query->sqliteSql()[0].endsWith("order by \"razao\" ASC /* ORDER ASC */"));
        EXPECT_TRUE(dialog_->Query->postgresSql()[0].endsWith("order by \"razao\" ASC /* ORDER ASC */"));
        // The plant's text keeps its own condition, and the order goes behind it.
        EXPECT_TRUE(dialog_->Query->sql()[0].endsWith("rownum > 0 order by \"razao\" ASC /* ORDER ASC */"));
        pressKey(Qt::Key_Escape);
    });
}

// Needs no open dialog, since the texts, the default choice, the menus and the size are already in
// place after construction.
TEST_F(FirstGeneration, PanelTextsAndMenus) {
    EXPECT_EQ(dialog_->Label1->text().toStdString(), "Modo de Pesquisa:");
    EXPECT_TRUE(dialog_->RadioButton1->isChecked());
    // The three arrays run in parallel: the same index stands for one button's caption, hint and
    // widget.
    const char* captions[] = {"Conteúdo", "Iniciado por", "Finalizado por"};
    const char* hints[] = {"Considera o conteúdo do campo para executar a pesquisa",
                           "Considera o início do campo para executar a pesquisa",
                           "Considera o final do campo para executar a pesquisa"};
    QRadioButton* buttons[] = {dialog_->RadioButton1, dialog_->RadioButton2, dialog_->RadioButton3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->text().toStdString(), captions[i]);
        EXPECT_EQ(buttons[i]->toolTip().toStdString(), hints[i]);
        EXPECT_TRUE(buttons[i]->font().italic());
    }
    EXPECT_EQ(menuEntries(dialog_->PopupMenu1), "&Pesquisar|F3;-;OK|Return;Cancela|Esc");
    EXPECT_EQ(menuEntries(dialog_->PopupMenu2), "&Localizar|Return");
    EXPECT_EQ(dialog_->size(), QSize(426, 336));
}

}  // namespace

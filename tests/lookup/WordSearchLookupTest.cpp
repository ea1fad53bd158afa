/*
 * Drives the word-search lookup through mouse and keyboard and checks the SQL it writes, the rows
 * it shows and the value it returns. The tests go through the fixture's open, which runs a lambda
 * of user steps while the dialog is up and then gives back the confirmed value, or null after a
 * cancel. Table-driven cases cover the filter line for each comparison and letter case, and single
 * tests cover opening, sorting, refusals, failures and the keyboard. One dialog serves repeated
 * openings within a test, so the typed word and the case button carry over from one to the next,
 * and the last statement can still be read after it closes.
 */
#include "plantdb/PlantServer.h"
#include "platform/app/Exceptions.h"
#include "tests/lookup/WordSearchFixture.h"

#include <QToolButton>

using namespace lookuptest;

namespace {

// The markers are spelled out here, so a change to their text in the lookup shows up as a failing
// statement.
const QString kWhere = "/* Clausula WHERE */";
const QString kOrder = "/* Clausula ORDER BY */";

// ---- One search per comparison and letter-case button: the filter line and the rows found.

struct SearchCase {
    const char* name;
    int field;     // DefaultField: 1 codigo, 2 razao
    int op;        // DefaultOperator
    int caseButton;  // 0 "&Maiúsculas", 1 "Mi&núsculas", 2 "&Idêntico"
    const char* word;
    // The comparison is exact, so the blank that ends each filter is part of the expected text.
    const char* filter;
    std::vector<int> codes;  // one code: the dialog confirms it at once
};

class Search : public WordSearchFixture, public ::testing::WithParamInterface<SearchCase> {
protected:
    // The user picks the case button, types the word and searches, on the rows ordered by code;
    // then the statement and the rows found (or the one row confirmed) are checked.
    void searchAsTheCaseSays() {
        const SearchCase& c = GetParam();
        QList<int> found;
        bool stillOpen = false;
        // ResultField 1 makes the returned value the code, and the order by codigo lets the rows
        // be compared with an ascending list without sorting them first.
        const QVariant result = open(kCompanies, 1, c.field, c.op, pgWordSearch, "codigo", [&] {
            QRadioButton* buttons[] = {dialog_->RadioMaiuscula, dialog_->RadioMinuscula, dialog_->RadioIdentico};
            QTest::mouseClick(buttons[c.caseButton], Qt::LeftButton);
            typeWord(QString::fromUtf8(c.word));
            pressKey(Qt::Key_F3);
            // Visibility is read first because a single match has already closed the dialog, and
            // the grid has no open rows to read after that.
            stillOpen = dialog_->isVisible();
            if (stillOpen) found = shown();
        });
        // The statement is checked after the dialog has closed, which also covers the searches
        // that confirmed themselves. The order line must have survived the search.
        EXPECT_EQ(toStd(sql()), toStd(wrapped(kCompanies, {kWhere, QString::fromUtf8(c.filter), kOrder,
                                                          "ORDER BY \"codigo\""})));
        // Only exactly one row confirms. An empty list of codes takes the other branch: the dialog
        // stays open with no rows.
        if (c.codes.size() == 1) {
            EXPECT_FALSE(stillOpen) << "one row confirms at once";
            EXPECT_EQ(result.toInt(), c.codes[0]);
        } else {
            EXPECT_TRUE(stillOpen);
            EXPECT_EQ(std::vector<int>(found.begin(), found.end()), c.codes);
            EXPECT_TRUE(result.isNull());  // left open, then cancelled
        }
    }
};

TEST_P(Search, WritesTheFilterLineAndFindsTheRows) { searchAsTheCaseSays(); }

// For example, upper_ends_one_row uses field 2, operator 2 and button 0: "ltda" becomes LTDA, the
// wildcard goes in front, and only company 3, Boi Gordo Ltda, matches, so the dialog confirms it.
// With lower_starts, "BOI" becomes boi and two rows remain, so it stays open.
const SearchCase kSearches[] = {
    {"upper_starts", 2, 1, 0, "boi", "WHERE Upper(\"razao\") LIKE 'BOI%' ", {3, 4}},
    {"upper_contains", 2, 3, 0, "boi", "WHERE Upper(\"razao\") LIKE '%BOI%' ", {1, 3, 4}},
    {"upper_ends_one_row", 2, 2, 0, "ltda", "WHERE Upper(\"razao\") LIKE '%LTDA' ", {3}},
    {"lower_starts", 2, 1, 1, "BOI", "WHERE Lower(\"razao\") LIKE 'boi%' ", {3, 4}},
    {"identical_keeps_case", 2, 1, 2, "boi", "WHERE \"razao\" LIKE 'boi%' ", {4}},
    {"identical_contains", 2, 3, 2, "Boi", "WHERE \"razao\" LIKE '%Boi%' ", {1, 3}},
    {"equal", 2, 4, 2, "Zebu Nelore", "WHERE \"razao\" = 'Zebu Nelore' ", {10}},
    {"less", 1, 5, 2, "3", "WHERE \"codigo\" < '3' ", {1, 2}},
    {"less_or_equal", 1, 6, 2, "1", "WHERE \"codigo\" <= '1' ", {1}},
    {"greater", 1, 7, 2, "8", "WHERE \"codigo\" > '8' ", {9, 10}},
    {"greater_or_equal", 1, 8, 2, "9", "WHERE \"codigo\" >= '9' ", {9, 10}},
    {"different", 1, 9, 2, "5", "WHERE \"codigo\" <> '5' ", {1, 2, 3, 4, 6, 7, 8, 9, 10}},
    // Numbers beyond every integer type compare as numbers: nothing equals them, every code is less.
    {"huge_number_equal", 1, 4, 2, "99999999999999999999", "WHERE \"codigo\" = '99999999999999999999' ", {}},
    {"huge_number_less", 1, 5, 2, "99999999999999999999", "WHERE \"codigo\" < '99999999999999999999' ",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"huge_negative_greater", 1, 7, 2, "-99999999999999999999", "WHERE \"codigo\" > '-99999999999999999999' ",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"decimal_number", 1, 6, 2, "2.5", "WHERE \"codigo\" <= '2.5' ", {1, 2}},
    {"number_with_an_exponent", 1, 5, 2, "1e300", "WHERE \"codigo\" < '1e300' ", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    // With a letter-case button the column's text is compared, whatever the word.
    {"number_column_as_text", 1, 4, 0, "abc", "WHERE Upper(\"codigo\") = 'ABC' ", {}},
    {"value_trimmed", 2, 1, 0, "  boi  ", "WHERE Upper(\"razao\") LIKE 'BOI%' ", {3, 4}},
    {"nothing_found", 2, 1, 0, "xyz", "WHERE Upper(\"razao\") LIKE 'XYZ%' ", {}},
    // Hostile words search for their characters; only the doubled quote changes the text.
    {"quote", 2, 3, 2, "d'Oeste", "WHERE \"razao\" LIKE '%d''Oeste%' ", {5}},
    {"quote_cannot_end_the_literal", 2, 3, 2, "x' or '1'='1", "WHERE \"razao\" LIKE '%x'' or ''1''=''1%' ", {}},
    {"semicolon_and_comment", 2, 1, 2, "Fim; --", "WHERE \"razao\" LIKE 'Fim; --%' ", {9}},
    {"block_comment_and_marker", 2, 3, 2, "*/ /* Clausula ORDER BY */",
     "WHERE \"razao\" LIKE '%*/ /* Clausula ORDER BY */%' ", {}},
    {"parameter_lookalike", 2, 3, 2, ":codigo", "WHERE \"razao\" LIKE '%:codigo%' ", {}},
    // In LIKE patterns % and _ stay wildcards, as in the plant's SQL.
    {"percent_is_a_wildcard", 2, 1, 2, "100%", "WHERE \"razao\" LIKE '100%%' ", {6}},
    {"underscore_is_a_wildcard", 2, 1, 2, "Gado_", "WHERE \"razao\" LIKE 'Gado_%' ", {7, 8}},
    {"underscore_equal_is_literal", 2, 4, 2, "Gado_Fino", "WHERE \"razao\" = 'Gado_Fino' ", {7}},
    {"glob_characters_are_literal", 2, 3, 2, "[*?", "WHERE \"razao\" LIKE '%[*?%' ", {}},
};

// Each name becomes part of the test's name, so it has to be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lookup, Search, ::testing::ValuesIn(kSearches),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Opening, showing, confirming and cancelling.

using WordSearchLookup = WordSearchFixture;

TEST_F(WordSearchLookup, OpenBuildsTheStatementAndPreparesTheSearch) {
    // The blanks around razao are deliberate input: the expected ORDER BY shows the name trimmed
    // before it is quoted.
    const QVariant result = open(kCompanies, 1, 2, 1, pgWordSearch, "  razao ", [&] {
        EXPECT_EQ(toStd(sql()), toStd(wrapped(kCompanies, {kWhere, kOrder, "ORDER BY \"razao\""})));
        EXPECT_EQ(dialog_->windowTitle().toStdString(), "Pesquisa ");
        EXPECT_EQ(dialog_->Tag, 1);
        EXPECT_TRUE(dialog_->Panel1->isVisible());
        EXPECT_TRUE(dialog_->B_Localiza->isVisible());
        // The search box is still empty here, and the button is enabled only while it holds text.
        EXPECT_FALSE(dialog_->B_Localiza->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), dialog_->Word_Search);
        QStringList columns;
        for (int i = 0; i < dialog_->ComboBox1->count(); ++i) columns << dialog_->ComboBox1->itemText(i);
        EXPECT_EQ(columns.join(',').toStdString(), asShown("codigo,razao,cidade"));
        EXPECT_EQ(dialog_->ComboBox1->currentText().toStdString(), asShown("razao"));
        EXPECT_EQ(dialog_->ComboBox2->currentText().toStdString(), "Iniciado");
        // The order follows character codes, not a dictionary: company 4 begins with a small b and
        // so comes after Zebu Nelore, company 10.
        EXPECT_EQ(shown(), (QList<int>{6, 3, 5, 9, 1, 2, 8, 7, 10, 4}));  // ordered by razao
        pressKey(Qt::Key_Escape);
    });
    EXPECT_TRUE(result.isNull());
    EXPECT_FALSE(dialog_->DBGrid1->active());  // closed between lookups
}

TEST_F(WordSearchLookup, ComparisonListAndDefaultOperatorPositions) {
    const char* names[] = {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
    ASSERT_EQ(dialog_->ComboBox2->count(), 9);
    // DefaultOperator counts from 1 while the list and names count from 0, hence op - 1. Operator
    // 4 is "=", at index 3.
    for (int op = 1; op <= 9; ++op) {
        open(kCompanies, 1, 1, op, pgWordSearch, "", [&] {
            EXPECT_EQ(dialog_->ComboBox2->currentText().toStdString(), names[op - 1]);
            // The word " a'b " loses its outer blanks and its quote is doubled. The first three
            // names then place the wildcard after, before or on both sides; the others put the
            // operator in front of the plain literal. Operator 2 gives LIKE '%a''b', operator 5
            // gives < 'a''b'.
            EXPECT_EQ(dialog_->Predicado(names[op - 1], " a'b ").toStdString(),
                      op <= 3 ? (op == 1 ? "LIKE 'a''b%' " : op == 2 ? "LIKE '%a''b' " : "LIKE '%a''b%' ")
                              : std::string(names[op - 1]) + " 'a''b' ");
        });
    }
    // A name that is not one of the three patterns is written out as the operator itself, and the
    // word gets no wildcards.
    EXPECT_EQ(dialog_->Predicado("contendo", "x").toStdString(), "contendo 'x' ");  // names match exactly
}

TEST_F(WordSearchLookup, ConfirmReturnsTheResultColumnOfTheCurrentRow) {
    struct Pick {
        const char* how;
        std::function<void(WordSearchFixture*)> act;
        int row;
    };
    // Only the Enter entry does its work in act. The loop recognises the other two by their text
    // in how, so renaming one there means changing the comparison below as well.
    const Pick picks[] = {
        {"Enter in the grid", [](WordSearchFixture*) { pressKey(Qt::Key_Return); }, 2},
        {"double click", [](WordSearchFixture*) {}, 1},
        {"OK button", [](WordSearchFixture*) {}, 0},
    };
    for (const Pick& p : picks) {
        // ResultField 2 returns razao, not the code. The rows are ordered by codigo, so row 2 is
        // company 3 and the expected name can be looked up by row number.
        const QVariant result = open(kCompanies, 2, 1, 1, pgSingle, "codigo", [&] {
            platform::widgets::DBGrid* grid = dialog_->DBGrid1;
            const QRect cell = grid->visualRect(grid->model()->index(p.row, 1));
            // The double click confirms by itself and closes the dialog, so the steps must end
            // here, before the single click that the other two ways need.
            if (std::string(p.how) == "double click") {
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                return;
            }
            // This click only chooses the row and gives the grid the focus; Enter or the OK button
            // confirms it afterwards.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            if (std::string(p.how) == "OK button") QTest::mouseClick(dialog_->B_OK, Qt::LeftButton);
            else p.act(this);
        });
        const char* names[] = {"Frigorifico Boi Bravo", "Frigorífico São João", "Boi Gordo Ltda"};
        EXPECT_EQ(result.toString().toStdString(), names[p.row]) << p.how;
    }
}

TEST_F(WordSearchLookup, CancelAndEmptyResultGiveNull) {
    EXPECT_TRUE(open(kCompanies, 1, 1, 1, pgSingle, "", [&] {
                    QTest::mouseClick(dialog_->B_Cancela, Qt::LeftButton);
                }).isNull());
    EXPECT_TRUE(open(kCompanies, 1, 1, 1, pgSingle, "", [&] { pressKey(Qt::Key_Escape); }).isNull());
    // No code is below zero, so there is no current row. Enter still closes the dialog, and the
    // result is an invalid QVariant, not a typed null.
    const QVariant empty = open(kCompanies + " where codigo < 0", 1, 1, 1, pgSingle, "", [&] {
        EXPECT_TRUE(dialog_->DBGrid1->isEmpty());
        pressKey(Qt::Key_Return);
        EXPECT_FALSE(dialog_->isVisible());
    });
    EXPECT_TRUE(empty.isNull());
    EXPECT_FALSE(empty.isValid());
}

TEST_F(WordSearchLookup, ResultKeepsTheDatabaseType) {
    // Field 2 with operator 4 looks for an exact name, so one row matches and F3 alone confirms
    // it. No closing key is needed.
    const QVariant result = open(kCompanies, 1, 2, 4, pgWordSearch, "", [&] {
        QTest::mouseClick(dialog_->RadioIdentico, Qt::LeftButton);
        typeWord("Boi Gordo Ltda");
        pressKey(Qt::Key_F3);
    });
    // An integer column: 64 bits on the embedded database, the server's "integer" 32 bits.
    EXPECT_EQ(result.metaType().id(), onServer() ? QMetaType::Int : QMetaType::LongLong);
    EXPECT_EQ(result.toLongLong(), 3);
}

TEST_F(WordSearchLookup, RejectedStatementRaisesFromOpenBeforeShowing) {
    UserRun run;
    // The column nada does not exist, so the database refuses the statement while the dialog is
    // still being prepared. The run record is passed in to show that the user steps were never
    // reached.
    EXPECT_THROW(open("select nada from empresa", 1, 1, 1, pgWordSearch, "", [] {}, &run),
                 platform::EDatabaseError);
    EXPECT_FALSE(run.shown);
}

// What Enter does depends on the number of rows found: none moves the focus to the grid, several
// keep it in the box so the word can be refined, and a single row would confirm and close.
TEST_F(WordSearchLookup, EnterInTheSearchBoxSearchesAndMovesToTheGridUnlessRowsRemain) {
    open(kCompanies, 1, 2, 1, pgWordSearch, "", [&] {
        typeWord("xyz");
        pressKey(Qt::Key_Return);  // nothing found: the focus goes to the grid
        EXPECT_TRUE(dialog_->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dialog_->DBGrid1);
        typeWord("boi");
        dialog_->DBGrid1->setCurrentIndex(dialog_->DBGrid1->model()->index(0, 0));
        pressKey(Qt::Key_Enter);  // two rows: cursor on the first, focus stays
        EXPECT_TRUE(dialog_->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dialog_->Word_Search);
        EXPECT_EQ(dialog_->DBGrid1->currentRow(), 0);
        EXPECT_EQ(shown(), (QList<int>{3, 4}));
        QTest::mouseClick(dialog_->B_Cancela, Qt::LeftButton);
    });
}

TEST_F(WordSearchLookup, EmptyBoxDisablesTheButtonButEnterAndF3StillSearch) {
    open(kCompanies, 1, 2, 3, pgWordSearch, "", [&] {
        typeWord("z");
        EXPECT_TRUE(dialog_->B_Localiza->isEnabled());
        typeWord("");
        EXPECT_FALSE(dialog_->B_Localiza->isEnabled());
        pressKey(Qt::Key_F3);
        EXPECT_EQ(sql()[4].toStdString(), "WHERE Upper(\"razao\") LIKE '%%' ");
        EXPECT_EQ(shown().size(), 10);
        // Index 0 is "Iniciado", which has only the closing wildcard, so the same empty word now
        // gives '%'.
        dialog_->ComboBox2->setCurrentIndex(0);
        pressKey(Qt::Key_Return);
        EXPECT_EQ(sql()[4].toStdString(), "WHERE Upper(\"razao\") LIKE '%' ");
        typeWord("frig");
        QTest::mouseClick(dialog_->B_Localiza, Qt::LeftButton);
        EXPECT_EQ(shown(), (QList<int>{1, 2}));
        pressKey(Qt::Key_Escape);
    });
}

TEST_F(WordSearchLookup, SortKeepsTheFilterAndSearchKeepsTheSort) {
    open(kCompanies, 1, 2, 3, pgWordSearch, "", [&] {
        typeWord("boi");
        pressKey(Qt::Key_F3);
        EXPECT_EQ(shown(), (QList<int>{1, 3, 4}));
        clickTitle("cidade");
        // A click on a title rewrites only the line after the order marker; the filter above it
        // must stay, or the sort would bring back the rows the search removed.
        EXPECT_EQ(toStd(sql()), toStd(wrapped(kCompanies, {kWhere, "WHERE Upper(\"razao\") LIKE '%BOI%' ", kOrder,
                                                          "ORDER BY \"cidade\""})));
        EXPECT_EQ(shown(), (QList<int>{4, 1, 3}));  // Campo Grande, Cuiaba, Cuiaba
        EXPECT_EQ(dialog_->DBGrid1->currentRow(), 0);
        clickTitle("razao");
        clickTitle("razao");  // again: still ascending
        // A second click on the same title does not reverse the order. Company 4 comes last
        // because its small b sorts after the capitals.
        EXPECT_EQ(shown(), (QList<int>{3, 1, 4}));
        typeWord("Frig");
        dialog_->ComboBox2->setCurrentIndex(0);
        QTest::mouseClick(dialog_->RadioIdentico, Qt::LeftButton);
        pressKey(Qt::Key_F3);
        // The new search replaces the old filter line and leaves the order by razao, so the
        // statement never holds two WHERE lines.
        EXPECT_EQ(toStd(sql()), toStd(wrapped(kCompanies, {kWhere, "WHERE \"razao\" LIKE 'Frig%' ", kOrder,
                                                          "ORDER BY \"razao\""})));
        EXPECT_EQ(shown(), (QList<int>{1, 2}));
        pressKey(Qt::Key_Escape);
    });
}

TEST_F(WordSearchLookup, RowIdIsHiddenAndUnlistedButCountsInPositions) {
    const QString sqlWithRowId = "select " + rowIdColumn() + ", codigo, razao from empresa";
    // Positions count the hidden row id: DefaultField 3 is razao and ResultField 2 is codigo,
    // although the column list offers only those two, as items 1 and 0.
    const QVariant result = open(sqlWithRowId, 2, 3, 1, pgWordSearch, "", [&] {
        QStringList columns;
        for (int i = 0; i < dialog_->ComboBox1->count(); ++i) columns << dialog_->ComboBox1->itemText(i);
        EXPECT_EQ(columns.join(',').toStdString(), asShown("codigo,razao"));
        EXPECT_EQ(dialog_->ComboBox1->currentText().toStdString(), asShown("razao"));
        EXPECT_TRUE(dialog_->DBGrid1->isColumnHidden(0));
        EXPECT_FALSE(dialog_->DBGrid1->isColumnHidden(1));
        clickTitle("razao");
        EXPECT_TRUE(dialog_->DBGrid1->isColumnHidden(0));  // hidden after every opening
        // Only Zebu Nelore matches, so F3 confirms it and the lookup returns without a further
        // key.
        typeWord("zebu");
        pressKey(Qt::Key_F3);
    });
    EXPECT_EQ(result.toInt(), 10);  // ResultField 2 is codigo: the ROWID column counts
    // A hidden column can still be the result: position 1 returns the row id of company 10.
    const QVariant rowId = open(sqlWithRowId, 1, 3, 1, pgWordSearch, "", [&] {
        typeWord("zebu");
        pressKey(Qt::Key_F3);
    });
    EXPECT_EQ(rowId.toString().toStdString(), rowIdOf(10).toStdString());
    // The same grid is used again, so the hidden state of column 0 must be cleared when that
    // column is no longer a row id.
    open(kCompanies, 1, 1, 1, pgWordSearch, "", [&] {  // the next statement shows every column
        EXPECT_FALSE(dialog_->DBGrid1->isColumnHidden(0));
    });
}

TEST_F(WordSearchLookup, SingleStyleBrowsesOnly) {
    open(kCompanies, 1, 2, 1, pgSingle, "", [&] {
        EXPECT_EQ(dialog_->Tag, 0);
        EXPECT_FALSE(dialog_->Panel1->isVisible());
        EXPECT_FALSE(dialog_->B_Localiza->isVisible());
        EXPECT_FALSE(dialog_->Pesquisar1->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), dialog_->DBGrid1);
        // F3 has no effect because the menu entry that carries it is disabled in this style. The
        // statement therefore has neither a filter nor, with no order asked for, an ORDER BY line.
        pressKey(Qt::Key_F3);
        EXPECT_EQ(toStd(sql()), toStd(wrapped(kCompanies, {kWhere, kOrder})));
        // Sorting by a title still works without the search panel, and razao puts company 6 first.
        clickTitle("razao");
        EXPECT_EQ(shown().value(0), 6);
        pressKey(Qt::Key_Escape);
    });
}

TEST_F(WordSearchLookup, WordAndCaseCarryOverWhileSelectionsReset) {
    open(kCompanies, 1, 2, 3, pgWordSearch, "", [&] {
        QTest::mouseClick(dialog_->RadioMinuscula, Qt::LeftButton);
        typeWord("boi");
        dialog_->ComboBox1->setCurrentIndex(2);
        pressKey(Qt::Key_Escape);
    });
    // The second opening asks for other defaults. The lists follow the new arguments, while the
    // word and the case button remain from the first opening, with the word selected so that
    // typing replaces it.
    open(kCompanies, 1, 1, 5, pgWordSearch, "", [&] {
        EXPECT_EQ(dialog_->Word_Search->text().toStdString(), "boi");
        EXPECT_EQ(dialog_->Word_Search->selectedText().toStdString(), "boi");
        EXPECT_TRUE(dialog_->RadioMinuscula->isChecked());
        EXPECT_EQ(dialog_->ComboBox1->currentText().toStdString(), asShown("codigo"));
        EXPECT_EQ(dialog_->ComboBox2->currentText().toStdString(), "<");
        EXPECT_TRUE(dialog_->B_Localiza->isEnabled());
        pressKey(Qt::Key_Escape);
    });
}

TEST_F(WordSearchLookup, AWordThatIsNoNumberAgainstNumbersIsRefusedWithAMessage) {
    open(kCompanies, 1, 1, 4, pgWordSearch, "", [&] {
        QTest::mouseClick(dialog_->RadioIdentico, Qt::LeftButton);
        // This first search leaves companies 1 and 3 in the grid, giving the refused searches
        // below something to disturb if they ran after all.
        typeWord("Boi");  // searched in razao: rows stay to choose from
        dialog_->ComboBox1->setCurrentIndex(1);
        dialog_->ComboBox2->setCurrentIndex(2);
        pressKey(Qt::Key_F3);
        ASSERT_EQ(shown(), (QList<int>{1, 3}));
        dialog_->ComboBox1->setCurrentIndex(0);
        dialog_->ComboBox2->setCurrentIndex(3);
        // The statement is copied before the refusals, so each one can be compared with the last
        // search that really ran.
        const QStringList before = sql();
        // A decimal comma does not count as a number here, and 1e99999 is beyond the range of a
        // double, while 1e300 is accepted in the table of searches. An empty word, which finds
        // everything in a text column, is refused against a number.
        for (const QString word : {"abc", "1 or 1=1", "1'; drop table empresa; --", "1,5", "1e99999", ""}) {
            typeWord(word);
            // The message box is modal and blocks the key press until it is answered, so the
            // helper presses F3 and clicks OK in the box it meets.
            const auto seen = testsupport::answerModals([&] { pressKey(Qt::Key_F3); },
                                                        [](QWidget* box) { testsupport::clickButton(box, "OK"); });
            ASSERT_EQ(seen.size(), 1) << word.toStdString();
            EXPECT_EQ(seen[0].text.toStdString(), "Digite um número para pesquisar em " + asShown("codigo") + ".");
            EXPECT_TRUE(dialog_->isVisible());
            EXPECT_EQ(toStd(sql()), toStd(before));  // nothing ran
            EXPECT_EQ(shown(), (QList<int>{1, 3}));
        }
        pressKey(Qt::Key_Escape);
    });
    // The word with "drop table" must never have reached the database: the table is still there
    // with its ten companies.
    EXPECT_EQ(rowCountOf("empresa"), 10);
}

// Only the changed case of the typed word is checked here, not the rows. Whether Upper also
// changes ã in the column depends on the database's own function, which the plant searches below
// cover.
TEST_F(WordSearchLookup, AccentedLettersOfTheWordChangeCase) {
    open(kCompanies, 1, 2, 3, pgWordSearch, "", [&] {
        typeWord("joão");
        pressKey(Qt::Key_F3);
    });
    EXPECT_EQ(sql()[4].toStdString(), "WHERE Upper(\"razao\") LIKE '%JOÃO%' ");
}

// On the plant's database (the embedded one as the host prepares its connection, or the server)
// Upper and Lower change every letter, as the plant's Oracle database does, and so does the
// typed word: a word typed in either case finds its row.
class PlantWordSearch : public Search {
protected:
    // The base set-up comes first because the host connection and the table must exist before the
    // functions and company 11 are added. The false argument fetches the connection without
    // opening it.
    void SetUp() override {
        Search::SetUp();
        QSqlDatabase host = QSqlDatabase::database("host", false);
        if (!onServer()) plantdb::prepareNewDatabase(host);
        exec("insert into empresa values (11, 'FAZENDA REDENÇÃO', 'Sinop')");
    }
};

TEST_P(PlantWordSearch, AccentedLettersOfTheColumnChangeCase) { searchAsTheCaseSays(); }

// Each case finds one row and so confirms it. For lower_finds_the_accented_capitals, Lower turns
// FAZENDA REDENÇÃO into fazenda redenção, which contains the typed word; if Ç and Ã kept their
// capitals, nothing would match.
const SearchCase kPlantSearches[] = {
    {"lower_finds_the_accented_capitals", 2, 3, 1, "redenção", "WHERE Lower(\"razao\") LIKE '%redenção%' ", {11}},
    {"upper_changes_the_typed_accent", 2, 3, 0, "joão", "WHERE Upper(\"razao\") LIKE '%JOÃO%' ", {2}},
    {"upper_with_the_accent_typed_in_capitals", 2, 3, 0, "JOÃO", "WHERE Upper(\"razao\") LIKE '%JOÃO%' ", {2}},
    {"lower_changes_the_typed_accent", 2, 1, 1, "FAZENDA REDENÇÃO", "WHERE Lower(\"razao\") LIKE 'fazenda redenção%' ",
     {11}},
    {"identical_is_exact", 2, 3, 2, "REDENÇÃO", "WHERE \"razao\" LIKE '%REDENÇÃO%' ", {11}},
};

INSTANTIATE_TEST_SUITE_P(Lookup, PlantWordSearch, ::testing::ValuesIn(kPlantSearches),
                         [](const auto& info) { return std::string(info.param.name); });

// The third column fails (integer overflow in abs()) for the companies listed in "falhas", which
// is empty while the dialog opens: a server computes a result whole, so only the later searches
// may meet the failure.
const QString kFailingLater = "select codigo, razao, abs(case when codigo in (select codigo from falhas)"
                              " then -9223372036854775807 - 1 else codigo end) as x from empresa";

TEST_F(WordSearchLookup, FailedSearchIsReportedAndTheNextSearchReplacesIt) {
    ReportedErrors errors;
    // The statement names this table, so it must exist before the lookup opens, even though it is
    // still empty.
    exec("create table falhas (codigo integer)");
    const QVariant result = open(kFailingLater, 1, 2, 1, pgWordSearch, "", [&] {
        // Company 10 is Zebu Nelore, the row the next search finds. Its third column becomes
        // abs(-9223372036854775808), which does not fit in 64 bits, so that search fails.
        exec("insert into falhas values (10)");
        typeWord("zebu");
        pressKey(Qt::Key_F3);
        // A search that fails is reported once and does not close the dialog, but it leaves the
        // grid without an open result.
        ASSERT_EQ(errors.messages.size(), 1);
        EXPECT_TRUE(dialog_->isVisible());
        EXPECT_FALSE(dialog_->DBGrid1->active());
        typeWord("boi");
        pressKey(Qt::Key_F3);
        // The new filter leaves company 10 out, so the overflow is not met again and the lookup
        // recovers without being reopened.
        EXPECT_EQ(shown(), (QList<int>{3, 4}));
        EXPECT_EQ(sql().count(kWhere), 1);
        EXPECT_EQ(errors.messages.size(), 1);
        pressKey(Qt::Key_Escape);
    });
    EXPECT_TRUE(result.isNull());
}

TEST_F(WordSearchLookup, ConfirmingAfterAFailedSearchRaisesFromOpen) {
    ReportedErrors errors;
    exec("create table falhas (codigo integer)");
    // The failed search leaves no open result to take a code from, so OK cannot return a value and
    // the error comes out of open to the caller.
    EXPECT_THROW(open(kFailingLater, 1, 1, 4, pgWordSearch, "", [&] {
                     exec("insert into falhas values (10)");
                     QTest::mouseClick(dialog_->RadioIdentico, Qt::LeftButton);
                     typeWord("10");
                     pressKey(Qt::Key_F3);
                     QTest::mouseClick(dialog_->B_OK, Qt::LeftButton);
                 }),
                 platform::EDatabaseError);
    // Only the search's own error goes to the report; the one from confirming is thrown instead,
    // so the count stays at one.
    EXPECT_EQ(errors.messages.size(), 1);
}

// ---- Enter and Escape in an open drop-down list act on the list only; the dialog stays open.

TEST_F(WordSearchLookup, EnterAndEscapeInAnOpenListActOnTheListOnly) {
    struct Case {
        const char* what;
        bool columns;  // the column list, else the comparison list
        Qt::Key key;
        int moved;  // by how many items the list's choice moves
    };
    // Both lists start at index 0, as defaults 1 and 1 ask. Down moves the highlight to 1: Enter
    // keeps it, a move of 1, and Escape returns to 0, a move of 0.
    const Case cases[] = {
        {"Enter takes the comparison", false, Qt::Key_Return, 1},
        {"keypad Enter takes the column", true, Qt::Key_Enter, 1},
        {"Escape drops the comparison", false, Qt::Key_Escape, 0},
        {"Escape drops the column", true, Qt::Key_Escape, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The starting values are ones the final checks reject. A failed ASSERT inside the lambda
        // ends only the lambda, so these checks still run and must not pass by accident.
        bool stillOpen = false;
        int chosen = -1, before = -1;
        QVariant result = open(kCompanies, 1, 1, 1, pgWordSearch, "codigo", [&] {
            QComboBox* list = c.columns ? dialog_->ComboBox1 : dialog_->ComboBox2;
            list->setFocus(Qt::TabFocusReason);
            before = list->currentIndex();
            QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_NE(popup, nullptr) << "Alt+Down opens no list";
            // While the list is open its view takes the keys, so they are sent there and not to
            // the closed box.
            QTest::keyClick(list->view(), Qt::Key_Down);
            QTest::keyClick(list->view(), c.key);
            stillOpen = dialog_->isVisible();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list stays open";
            chosen = list->currentIndex();
            // With the list closed the keys are the dialog's again.
            pressKey(Qt::Key_Escape);
            EXPECT_FALSE(dialog_->isVisible());
        });
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(chosen, before + c.moved);
        // If Enter also reached the dialog, it would confirm the current row and a company's code
        // would come back here.
        EXPECT_TRUE(result.isNull()) << "a company was picked: " << result.toString().toStdString();
    }
}

TEST_F(WordSearchLookup, RowKeysInTheSearchBoxMoveTheGridsChosenRow) {
    int afterDown = -1, afterUp = -1, afterPageDown = -1;
    bool rowShown = false;
    const QVariant result = open(kCompanies, 1, 2, 1, pgWordSearch, "codigo", [&] {
        platform::widgets::DBGrid* grid = dialog_->DBGrid1;
        ASSERT_EQ(QApplication::focusWidget(), dialog_->Word_Search);
        ASSERT_EQ(grid->currentRow(), 0);
        // Down in the search box does two things: it moves the grid from row 0 to row 1 and hands
        // the focus to the grid.
        QTest::keyClick(dialog_->Word_Search, Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), grid);
        afterDown = grid->currentRow();
        QTest::keyClick(grid, Qt::Key_Tab);  // back to the search box through the lists
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dialog_->Word_Search);
        QTest::keyClick(dialog_->Word_Search, Qt::Key_Up);
        afterUp = grid->currentRow();
        // Up has moved the focus to the grid again, so it is put back for PageDown to be tried
        // from the search box too.
        dialog_->Word_Search->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog_->Word_Search, Qt::Key_PageDown);
        afterPageDown = grid->currentRow();
        rowShown = grid->selectionModel()->isRowSelected(afterPageDown, {});
        QTest::keyClick(grid, Qt::Key_Return);
    });
    EXPECT_EQ(afterDown, 1);
    EXPECT_EQ(afterUp, 0);
    // How far PageDown goes depends on how many rows fit in the grid, so only a move forward is
    // required.
    EXPECT_GT(afterPageDown, 0);
    EXPECT_TRUE(rowShown) << "the chosen row is not shown as chosen";
    // Rows count from 0 and codes from 1 without gaps, so row 4, for example, must return company
    // 5.
    EXPECT_EQ(result.toInt(), afterPageDown + 1);  // codes 1, 2, 3... in order
}

TEST_F(WordSearchLookup, MenusCarryTheirCaptionsAndShortcuts) {
    // The expected text gives each entry as caption and shortcut, with "-" for the separator. The
    // & marks are compared too, so a changed accelerator letter fails the test.
    EXPECT_EQ(menuEntries(dialog_->PopupMenu1), "&Localizar|F3;-;OK|Return;Cancela|Esc");
    EXPECT_EQ(menuEntries(dialog_->PopupMenu2), "Localizar|Return");
    EXPECT_EQ(dialog_->B_OK->text().toStdString(), "&OK");
    EXPECT_EQ(dialog_->B_Cancela->text().toStdString(), "&Cancela");
    EXPECT_EQ(dialog_->B_Localiza->text().toStdString(), "&Localizar");
    EXPECT_EQ(dialog_->B_Localiza->toolTip().toStdString(), "Localiza um registro");
    EXPECT_EQ(dialog_->RadioMaiuscula->text().toStdString(), "&Maiúsculas");
    EXPECT_EQ(dialog_->RadioMinuscula->text().toStdString(), "Mi&núsculas");
    EXPECT_EQ(dialog_->RadioIdentico->text().toStdString(), "&Idêntico");
    EXPECT_EQ(dialog_->geometry(), QRect(209, 128, 540, 438));
}

}  // namespace

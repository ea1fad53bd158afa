// Every search of the two lookups with comparison lists, as a clerk makes it in Portuguese,
// Spanish and English: the comparison chosen in the list with the arrow keys, the letter case by
// its accelerator, the word typed and Enter pressed in the search box. The rows found are the
// same in every language, on the plant's database as the module runs on it (the embedded one
// with the plant's functions, or the server).
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "plantdb/PlantServer.h"
#include "platform/app/LanguageDispatcher.h"
#include "tests/lookup/AsUser.h"
#include "tests/lookup/HostDatabase.h"
#include "translations/ModuleTranslations.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>
#include <algorithm>
#include <memory>
#include <tuple>

using namespace lookuptest;

// Named: the test files of this binary may be compiled as one.
namespace searchlanguages {

const QString kSelect = QStringLiteral("select codigo, razao, cidade from empresa");

enum class Dialog { WordSearch, SecondGeneration };
enum Comparison { Starting, Ending, Containing, Equal, Less, LessOrEqual, Greater, GreaterOrEqual, Different };
enum CaseButton { Upper, Lower, Identical };

// Each dialog's list, in its own order.
const Comparison kWordSearchList[] = {Starting, Ending, Containing, Equal, Less, LessOrEqual, Greater, GreaterOrEqual, Different};
const Comparison kSecondGenerationList[] = {Containing, Starting, Ending, Equal, Less, LessOrEqual, Greater, GreaterOrEqual, Different};

// The captions a clerk reads, by language (1 Portuguese, 2 Spanish, 3 English).
const char* caption(Comparison c, int language) {
    static const char* const patterns[3][3] = {{"Iniciado", "Finalizado", "Contendo"},
                                               {"Iniciado", "Finalizado", "Conteniendo"},
                                               {"Starting", "Ending", "Containing"}};
    static const char* const operators[] = {"=", "<", "<=", ">", ">=", "<>"};
    return c <= Containing ? patterns[language - 1][c] : operators[c - Equal];
}

struct SearchCase {
    const char* name;
    int column;  // 1 codigo (a number), 2 razao, 3 cidade (text, one null)
    Comparison comparison;
    CaseButton caseButton;
    const char* word;
    std::vector<int> codes;
};

const SearchCase kSearches[] = {
    {"starting_upper", 2, Starting, Upper, "frigor", {1, 2, 12}},
    {"starting_upper_accented_word", 2, Starting, Upper, "frigorífico", {2, 12}},
    {"ending_upper_accented_word", 2, Ending, Upper, "colíder", {12}},
    {"ending_upper_word_without_its_accent", 2, Ending, Upper, "colider", {}},
    {"containing_upper_accented_word", 2, Containing, Upper, "redenção", {11}},
    {"containing_lower_accented_capitals", 2, Containing, Lower, "SÃO", {2}},
    {"containing_lower", 2, Containing, Lower, "BOI", {1, 3, 4}},
    {"ending_lower", 2, Ending, Lower, "LTDA", {3}},
    {"containing_identical", 2, Containing, Identical, "Boi", {1, 3}},
    {"starting_identical_accented", 2, Starting, Identical, "FRIGORÍFICO", {12}},
    {"equal_upper", 2, Equal, Upper, "zebu nelore", {10}},
    {"equal_identical_accented", 2, Equal, Identical, "Frigorífico São João", {2}},
    {"less_upper", 2, Less, Upper, "b", {6}},
    {"greater_lower", 3, Greater, Lower, "sinop", {5}},
    {"different_identical_text", 3, Different, Identical, "Cuiaba", {2, 4, 5, 7, 8, 9, 11, 12}},
    {"equal_upper_accented_city", 3, Equal, Upper, "colíder", {12}},
    {"equal_number", 1, Equal, Identical, "7", {7}},
    {"less_number", 1, Less, Identical, "3", {1, 2}},
    {"less_or_equal_number", 1, LessOrEqual, Identical, "2", {1, 2}},
    {"greater_number", 1, Greater, Identical, "10", {11, 12}},
    {"greater_or_equal_number", 1, GreaterOrEqual, Identical, "11", {11, 12}},
    {"different_number", 1, Different, Identical, "1", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    {"containing_number_as_text", 1, Containing, Upper, "1", {1, 10, 11, 12}},
};

using Param = std::tuple<SearchCase, int, Dialog>;

class SearchInEveryLanguage : public HostDatabase, public ::testing::WithParamInterface<Param> {
protected:
    void SetUp() override {
        HostDatabase::SetUp();
        QSqlDatabase host = QSqlDatabase::database("host", false);
        if (!onServer()) plantdb::prepareNewDatabase(host);
        exec("insert into empresa values (11, 'FAZENDA REDENÇÃO', 'Sinop'),"
             " (12, 'FRIGORÍFICO FILIAL COLÍDER', 'COLÍDER')");
        translations::registerTranslations(languages_);
        languages_.setActiveLanguage(language());
    }
    void TearDown() override {
        languages_.setActiveLanguage(1);
        HostDatabase::TearDown();
    }
    const SearchCase& search() const { return std::get<0>(GetParam()); }
    int language() const { return std::get<1>(GetParam()); }
    Dialog dialog() const { return std::get<2>(GetParam()); }

    // The clerk's steps in the open dialog, whichever generation it is.
    template <class Lookup>
    void searchAsAClerk(Lookup& lookup, const Comparison (&list)[9]) {
        const SearchCase& c = search();
        QTest::mouseClick(lookup.Word_Search, Qt::LeftButton);
        QTest::keyClick(lookup.Word_Search, Qt::Key_Backtab);
        ASSERT_EQ(QApplication::focusWidget(), lookup.ComboBox2.get());
        QTest::keyClick(lookup.ComboBox2, Qt::Key_Home);
        const int position = int(std::find(std::begin(list), std::end(list), c.comparison) - std::begin(list));
        for (int i = 0; i < position; ++i) QTest::keyClick(lookup.ComboBox2, Qt::Key_Down);
        EXPECT_EQ(lookup.ComboBox2->currentText().toStdString(), caption(c.comparison, language()));
        QTest::keyClick(lookup.ComboBox2, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), lookup.Word_Search.get());
        QRadioButton* buttons[] = {lookup.RadioMaiuscula, lookup.RadioMinuscula, lookup.RadioIdentico};
        QRadioButton* chosen = buttons[c.caseButton];
        pressAccelerator(chosen);
        // An accelerator clicks the button as the eye sees it: pressed, then released a moment later.
        ASSERT_TRUE(QTest::qWaitFor([&] { return chosen->isChecked(); })) << chosen->text().toStdString();
        typeWord(lookup.Word_Search, QString::fromUtf8(c.word));  // back in the search box
        pressKey(Qt::Key_Return);
    }
    // Alt and the letter underlined in the button's caption.
    static void pressAccelerator(QRadioButton* button) {
        const QString text = button->text();
        const QChar letter = text.at(text.indexOf(u'&') + 1).toLower();
        QTest::keyClick(QApplication::focusWidget(), char(letter.unicode()), Qt::AltModifier);
    }
    // The codes the search leaves: the one row confirmed, or the rows shown.
    static std::vector<int> found(const QVariant& result, bool stillOpen, const QList<int>& shown) {
        std::vector<int> codes(shown.begin(), shown.end());
        if (!stillOpen && !result.isNull()) codes = {result.toInt()};
        std::sort(codes.begin(), codes.end());
        return codes;
    }

    platform::LanguageDispatcher languages_;
};

TEST_P(SearchInEveryLanguage, FindsTheSameRows) {
    ReportedErrors errors;
    const SearchCase& c = search();
    QList<int> shown;
    bool stillOpen = false;
    QVariant result;
    auto afterSearch = [&](auto& lookup) {
        stillOpen = lookup.isVisible();
        if (stillOpen) shown = shownValues(*lookup.DBGrid1, "codigo");
    };
    if (dialog() == Dialog::WordSearch) {
        TF_PesquisaGlobal5 lookup(nullptr);
        result = asUser<QVariant>(
            lookup, [&] { return lookup.Open(kSelect, 1, c.column, 4, pgWordSearch, ""); },
            [&] {
                searchAsAClerk(lookup, kWordSearchList);
                afterSearch(lookup);
            });
        EXPECT_EQ(found(result, stillOpen, shown), c.codes);
        // One row closes the dialog as confirmed; several leave it open for the clerk to pick.
        EXPECT_EQ(stillOpen, c.codes.size() != 1);
    } else {
        TF_PesquisaGlobal2 lookup(nullptr);
        result = asUser<QVariant>(
            lookup, [&] { return lookup.Open(kSelect, 1, c.column, 4, pgWordSearch); },
            [&] {
                searchAsAClerk(lookup, kSecondGenerationList);
                afterSearch(lookup);
            });
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(found(result, stillOpen, shown), c.codes);
    }
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join(u'\n').toStdString();
}

// Dialogs made before the clerk's language is chosen, as the module makes them when it loads:
// their texts are those of the language of the moment, through every change.
TEST(SearchAfterALanguageChange, TheListTheButtonsAndTheTitleFollowTheLanguage) {
    platform::LanguageDispatcher languages;
    translations::registerTranslations(languages);
    struct Dialogs {
        TF_PesquisaGlobal5 wordSearch{nullptr};
        TF_PesquisaGlobal2 older{nullptr};
        TF_PesquisaGlobal first{nullptr};
    } made;
    // The caption, the menu's search entry, the search button, the case button and the patterns.
    const auto shown = [](lookup::LookupDialog& dialog, QAbstractButton* search, QComboBox* comparisons,
                          QRadioButton* upper) {
        QString out = dialog.windowTitle() + u'|' + dialog.Pesquisar1->text() + u'|' + search->text() + u'|' +
                      upper->text() + u'|';
        for (int i = 0; i < 3; ++i) out += comparisons->itemText(i) + u' ';
        return out.toStdString();
    };
    const struct {
        int language;
        const char* wordSearch;
        const char* older;
        const char* first;  // the first generation's caption, search entry, mode label and first mode
    } steps[] = {
        {1, "Pesquisa |&Localizar|&Localizar|&Maiúsculas|Iniciado Finalizado Contendo ",
         "Pesquisa |&Pesquisar|&Pesquisar|&Maiúsculas|Contendo Iniciado Finalizado ",
         "Pesquisa |&Pesquisar|Modo de Pesquisa:|Conteúdo"},
        {3, "Search |&Find|&Find|&Upper case|Starting Ending Containing ",
         "Search |&Search|&Search|&Upper case|Containing Starting Ending ", "Search |&Search|Search Mode:|Contains"},
        {2, "Búsqueda |&Localizar|&Localizar|&Mayúsculas|Iniciado Finalizado Conteniendo ",
         "Búsqueda |&Buscar|&Buscar|&Mayúsculas|Conteniendo Iniciado Finalizado ",
         "Búsqueda |&Buscar|Modo de Búsqueda:|Contenido"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.language);
        languages.setActiveLanguage(step.language);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(made.wordSearch, made.wordSearch.B_Localiza, made.wordSearch.ComboBox2,
                        made.wordSearch.RadioMaiuscula),
                  step.wordSearch);
        EXPECT_EQ(shown(made.older, made.older.B_Pesquisa, made.older.ComboBox2, made.older.RadioMaiuscula), step.older);
        EXPECT_EQ((made.first.windowTitle() + u'|' + made.first.Pesquisar1->text() + u'|' + made.first.Label1->text() +
                   u'|' + made.first.RadioButton1->text())
                      .toStdString(),
                  step.first);
    }
    languages.setActiveLanguage(1);
}

std::string caseName(const ::testing::TestParamInfo<Param>& info) {
    static const char* const languages[] = {"pt", "es", "en"};
    const auto& [search, language, dialog] = info.param;
    return std::string(search.name) + "_" + languages[language - 1] +
           (dialog == Dialog::WordSearch ? "_word_search" : "_older");
}

INSTANTIATE_TEST_SUITE_P(Lookup, SearchInEveryLanguage,
                         ::testing::Combine(::testing::ValuesIn(kSearches), ::testing::Values(1, 2, 3),
                                            ::testing::Values(Dialog::WordSearch, Dialog::SecondGeneration)),
                         caseName);

}  // namespace searchlanguages

// The lookup's statement after searches and sorts whose words, columns and statements hold the
// markers' own text: the markers stay where they are, so each search and sort replaces the last.
#include "lookup/SearchStatement.h"

#include <gtest/gtest.h>
#include <functional>

using namespace lookup;

namespace {

// The steps in edit act only on the lines wrappedStatement builds. The case passes when the whole
// statement reads as expected, so a stale or misplaced line fails as surely as a missing one.
struct EditCase {
    const char* name;
    const char* select;
    std::function<void(QStringList&)> edit;
    QStringList after;  // the lines after the caller's statement and ")"
};

// Identical and Equal keep the filter line predictable: column razao with the word boi gives WHERE
// "razao" = 'boi' with a closing blank, and no case change or wildcard.
void search(QStringList& lines, const QString& column, const QString& word) {
    replaceFilter(lines, filterLine(column, word, LetterCase::Identical, Comparison::Equal).oracle);
}

// W and O stand above the table because its lists copy them while this file's globals are
// initialised from top to bottom.
const QString W = kWhereMarker;
const QString O = kOrderByMarker;

const EditCase kEditCases[] = {
    {"word_with_the_where_marker_then_another_search", "select codigo from empresa",
     [](QStringList& l) {
         search(l, "razao", "/* Clausula WHERE */");
         search(l, "razao", "boi");
     },
     {W, "WHERE \"razao\" = 'boi' ", O}},
    {"word_with_the_order_marker_then_a_sort_and_a_search", "select codigo from empresa",
     [](QStringList& l) {
         // Now a filter line holds the order marker's text. The sort has to go by the real marker
         // line; if it matched the word, ORDER BY would land in the wrong place.
         search(l, "razao", "x /* Clausula ORDER BY */");
         replaceOrder(l, "codigo");
         search(l, "razao", "boi");
     },
     {W, "WHERE \"razao\" = 'boi' ", O, "ORDER BY \"codigo\""}},
    {"column_named_like_the_where_marker_sorted_then_searched", "select 1 as \"/* Clausula WHERE */\" from dual",
     [](QStringList& l) {
         replaceOrder(l, "/* Clausula WHERE */");
         search(l, "/* Clausula WHERE */", "1");
     },
     {W, "WHERE \"/* Clausula WHERE */\" = '1' ", O, "ORDER BY \"/* Clausula WHERE */\""}},
    {"column_named_like_the_order_marker_sorted_twice", "select 1 as \"/* Clausula ORDER BY */\", 2 as b from dual",
     [](QStringList& l) {
         replaceOrder(l, "/* Clausula ORDER BY */");
         // The first ORDER BY line itself contains the marker's text, yet the second sort must
         // replace it, leaving only "b".
         replaceOrder(l, "b");
     },
     {W, O, "ORDER BY \"b\""}},
    {"statement_holding_both_markers", "select codigo from empresa\n/* Clausula WHERE */\n/* Clausula ORDER BY */",
     [](QStringList& l) {
         // These edits must skip the markers inside the caller's statement, which stay untouched,
         // and use the pair after the closing parenthesis.
         search(l, "codigo", "1");
         replaceOrder(l, "codigo");
         search(l, "codigo", "2");
     },
     {W, "WHERE \"codigo\" = '2' ", O, "ORDER BY \"codigo\""}},
};

class HostileStatementEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(HostileStatementEdit, MarkersStayAndTheLastSearchAndSortWin) {
    const EditCase& c = GetParam();
    QStringList lines = wrappedStatement(c.select);
    c.edit(lines);
    // Both sides are joined with line breaks, so a select of several lines compares equal whether
    // it is held as one entry or several.
    const QStringList expected = QStringList{"SELECT * FROM (", c.select, ")"} + c.after;
    EXPECT_EQ(lines.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Lookup, HostileStatementEdit, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

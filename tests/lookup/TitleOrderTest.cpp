/*
 * Checks the statement text that toggledOrder returns for a click on a column title. Each table
 * row holds a statement, the clicked column and the exact result, blanks and line ends included.
 * The first three rows form a chain, each starting from the result before it.
 */
#include "lookup/TitleOrder.h"

#include <gtest/gtest.h>

namespace {

struct TitleOrderCase {
    const char* name;
    const char* statement;  // lines ended by CR LF
    const char* column;
    const char* expected;
};

class TitleOrder : public ::testing::TestWithParam<TitleOrderCase> {};

TEST_P(TitleOrder, RewritesTheStatement) {
    const TitleOrderCase& c = GetParam();
    EXPECT_EQ(lookup::toggledOrder(QString::fromUtf8(c.statement), QString::fromUtf8(c.column)).toStdString(),
              c.expected);
}

// Blanks add up over the clicks: cutting the old order leaves the blank before it and the new
// order brings its own, so the chain shows one, two and three. A filter is joined again as " where
// " in small letters, whatever its case was. A quote in a column name is doubled, so a"b is
// ordered as "a""b".
const TitleOrderCase kCases[] = {
    {"first_click_ascending", "select a from t\r\n", "a", "select a from t\r\n order by \"a\" ASC /* ORDER ASC */"},
    {"second_click_descending", "select a from t\r\n order by \"a\" ASC /* ORDER ASC */\r\n", "a",
     "select a from t\r\n  order by \"a\" DESC /* ORDER DESC */"},
    {"third_click_ascending_again", "select a from t\r\n  order by \"a\" DESC /* ORDER DESC */\r\n", "a",
     "select a from t\r\n   order by \"a\" ASC /* ORDER ASC */"},
    {"another_column_ascending", "select a, b from t\r\n order by \"a\" ASC /* ORDER ASC */\r\n", "b",
     "select a, b from t\r\n  order by \"b\" ASC /* ORDER ASC */"},
    {"filter_kept_order_replaced", "select a from t\r\nWHERE a > :p\r\nORDER BY \"b\"\r\n", "a",
     "select a from t\r\n where a > :p order by \"a\" ASC /* ORDER ASC */"},
    {"filter_up_to_the_end", "select a from t\r\nwhere a > 1\r\n", "a",
     "select a from t\r\n where a > 1 order by \"a\" ASC /* ORDER ASC */"},
    {"own_plain_order_dropped", "select a from t order by \"a\"\r\n", "a", "select a from t "},
    {"where_inside_a_name_splits_there", "select somewhere_x from t\r\n", "x",
     "select some where x from t order by \"x\" ASC /* ORDER ASC */"},
    {"quote_in_column_doubled", "select 1 as \"a\"\"b\" from t\r\n", "a\"b",
     "select 1 as \"a\"\"b\" from t\r\n order by \"a\"\"b\" ASC /* ORDER ASC */"},
};

INSTANTIATE_TEST_SUITE_P(Lookup, TitleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

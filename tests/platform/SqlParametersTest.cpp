/*
 * Pins how toPositional swaps a statement's :name parameters for ? marks and lists the names in
 * order of occurrence, and how parameterNames reduces them to distinct names. A colon inside a
 * string, a quoted identifier or a comment starts no parameter and stays as it is.
 */
#include "platform/db/SqlParameters.h"

#include <gtest/gtest.h>

using namespace platform::db;

struct ParameterCase {
    const char* statement;
    const char* positional;
    // One name per ? mark, repeats included, so that values can be bound by position: two :C and
    // one :D give C, C, D.
    QStringList occurrences;
};

class SqlParameters : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(SqlParameters, NamedBecomePositional) {
    const ParameterCase& c = GetParam();
    const PositionalStatement p = toPositional(QString::fromUtf8(c.statement));
    EXPECT_EQ(p.text.toStdString(), c.positional);
    EXPECT_EQ(p.occurrences, c.occurrences);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, SqlParameters,
    ::testing::Values(
        ParameterCase{"SELECT A FROM T WHERE K = :1", "SELECT A FROM T WHERE K = ?", {"1"}},
        ParameterCase{"x = DECODE(:C,0,y,:C) and d = :D", "x = DECODE(?,0,y,?) and d = ?", {"C", "C", "D"}},
        ParameterCase{"select ':no' from dual where a = :yes", "select ':no' from dual where a = ?", {"yes"}},
        ParameterCase{"select \"a:b\" from t -- :c\n/* :d */ where x=:e",
                      "select \"a:b\" from t -- :c\n/* :d */ where x=?", {"e"}},
        ParameterCase{"select 'it''s :x' from t", "select 'it''s :x' from t", {}},
        ParameterCase{"select to_char(d, 'HH24:MI') from t", "select to_char(d, 'HH24:MI') from t", {}}));

TEST(SqlParameterNames, RepeatedNameIsOneParameterRegardlessOfCase) {
    // The first spelling is the one kept: Data, not DATA.
    EXPECT_EQ(parameterNames("a = :Data and b = :DATA and c = :x"), QStringList({"Data", "x"}));
}

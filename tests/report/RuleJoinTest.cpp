// Rules that continue one another are drawn as one line, and nothing else changes: no rule is
// lost, lengthened or moved.
#include "platform/report/RuleJoin.h"

#include <algorithm>
#include <gtest/gtest.h>

using platform::report::detail::joinedRules;

namespace {

struct Case {
    const char* name;
    std::vector<QLineF> rules;
    std::vector<QLineF> joined;  // in any order, each from its top or left end
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<QLineF> sorted(std::vector<QLineF> lines) {
    std::sort(lines.begin(), lines.end(), [](const QLineF& a, const QLineF& b) {
        return std::tie(a.p1().rx(), a.p1().ry(), a.p2().rx(), a.p2().ry()) <
               std::tie(b.p1().rx(), b.p1().ry(), b.p2().rx(), b.p2().ry());
    });
    return lines;
}

class RuleJoin : public ::testing::TestWithParam<Case> {};

TEST_P(RuleJoin, JoinsOnlyRulesThatContinueOneAnother) {
    const std::vector<QLineF> got = sorted(joinedRules(GetParam().rules));
    const std::vector<QLineF> want = sorted(GetParam().joined);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x1(), want[i].x1(), 1e-5) << i;
        EXPECT_NEAR(got[i].y1(), want[i].y1(), 1e-5) << i;
        EXPECT_NEAR(got[i].x2(), want[i].x2(), 1e-5) << i;
        EXPECT_NEAR(got[i].y2(), want[i].y2(), 1e-5) << i;
    }
}

// 0.1 + 0.2 is not 0.3 in binary: rows added up in another order end a hair apart.
const double hair = (0.1 + 0.2) - 0.3;

INSTANTIATE_TEST_SUITE_P(
    Rules, RuleJoin,
    ::testing::Values(
        Case{"ColumnThroughRows",
             {{10, 0, 10, 5}, {10, 5, 10, 10}, {10, 10, 10, 15}},
             {{10, 0, 10, 15}}},
        Case{"RowsGivenBottomUpAndDrawnUpward",
             {{10, 15, 10, 10}, {10, 5, 10, 0}, {10, 10, 10, 5}},
             {{10, 0, 10, 15}}},
        Case{"AGapStaysAGap", {{10, 0, 10, 5}, {10, 5.1, 10, 10}}, {{10, 0, 10, 5}, {10, 5.1, 10, 10}}},
        Case{"OverlappingAndContained", {{10, 0, 10, 8}, {10, 2, 10, 4}, {10, 6, 10, 12}}, {{10, 0, 10, 12}}},
        Case{"OtherColumnsStayApart",
             {{10, 0, 10, 5}, {20, 5, 20, 10}, {10, 5, 10, 10}},
             {{10, 0, 10, 10}, {20, 5, 20, 10}}},
        Case{"EndsAHairApart", {{10, 0, 10, 0.1 + 0.2}, {10, 0.3, 10, 1}}, {{10, 0, 10, 1}}},
        // Positions a hair apart are one column, whichever of them comes first.
        Case{"ColumnAHairAside",
             {{10, 0, 10, 5}, {10 + hair, 5, 10 + hair, 10}, {10, 10, 10, 15}},
             {{10, 0, 10, 15}}},
        Case{"LevelRules", {{30, 7, 40, 7}, {0, 7, 10, 7}, {10, 7, 30, 7}, {0, 9, 5, 9}}, {{0, 7, 40, 7}, {0, 9, 5, 9}}},
        Case{"SlantingRulesKept", {{0, 0, 10, 10}, {10, 10, 20, 20}}, {{0, 0, 10, 10}, {10, 10, 20, 20}}},
        Case{"Nothing", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

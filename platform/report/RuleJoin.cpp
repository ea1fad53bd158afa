#include "platform/report/RuleJoin.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform::report::detail {

namespace {

// Closer than this, two positions are the same (sums of the same heights in another order
// differ in the last bits).
constexpr double sameMm = 1e-6;

// An upright or level rule: where it stands across its direction, and the stretch it covers.
struct Span {
    std::int64_t key;  // `across` on a grid of sameMm, so that equal positions sort together
    double across;
    double from, to;
};

Span spanOf(double across, double a, double b) {
    return {std::llround(across / sameMm), across, std::min(a, b), std::max(a, b)};
}

template <typename ToLine>
void join(std::vector<Span>& spans, std::vector<QLineF>& out, ToLine toLine) {
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.key != b.key ? a.key < b.key : a.from < b.from; });
    for (size_t i = 0; i < spans.size();) {
        Span joined = spans[i];
        for (++i; i < spans.size() && spans[i].key == joined.key && spans[i].from <= joined.to + sameMm; ++i)
            joined.to = std::max(joined.to, spans[i].to);
        out.push_back(toLine(joined));
    }
}

}  // namespace

std::vector<QLineF> joinedRules(const std::vector<QLineF>& rules) {
    std::vector<QLineF> out;
    std::vector<Span> upright, level;
    for (const QLineF& rule : rules) {
        if (std::abs(rule.x1() - rule.x2()) < sameMm) upright.push_back(spanOf(rule.x1(), rule.y1(), rule.y2()));
        else if (std::abs(rule.y1() - rule.y2()) < sameMm) level.push_back(spanOf(rule.y1(), rule.x1(), rule.x2()));
        else out.push_back(rule);
    }
    join(upright, out, [](const Span& s) { return QLineF(s.across, s.from, s.across, s.to); });
    join(level, out, [](const Span& s) { return QLineF(s.from, s.across, s.to, s.across); });
    return out;
}

}  // namespace platform::report::detail

#pragma once
// Rules that continue one another, such as a column's stroke through consecutive rows, drawn as
// one line. A page's grid then costs the PDF a few long lines instead of one short line per row
// and column; with square ends and one width the ink is the same.
#include <QLineF>
#include <vector>

namespace platform::report::detail {

// Upright and level rules at the same position that touch or overlap become one; slanting rules
// are kept as they are. Positions are millimetres.
std::vector<QLineF> joinedRules(const std::vector<QLineF>& rules);

}  // namespace platform::report::detail

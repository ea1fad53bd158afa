#pragma once
// The first-generation lookup's title sort: the statement is rewritten as one line that keeps
// everything before the first "where" (or "order by"), the filter after that "where", and an
// ordering on the clicked column that flips between ascending and descending on every click.
#include <QString>

namespace lookup {

// `statement` is the full text, each line ended by CR LF; the result is the new single line.
QString toggledOrder(const QString& statement, const QString& column);

}  // namespace lookup

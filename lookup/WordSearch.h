#pragma once
// The word-search lookups' work on their query and grid: the wrapped statement, the filter by a
// typed word and the sort by a column. The query keeps the plant's SQL and, line for line, its
// SQLite counterpart; the grid runs whichever the connection needs.
#include "lookup/SearchStatement.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBGrid.h"

namespace lookup {

// Wraps the caller's SELECT, orders by `orderField` when given, and shows the rows.
void openWrapped(platform::db::Query& query, platform::widgets::DBGrid& grid, const QString& select,
                 const QString& orderField = {});
// Filters the rows by the word against the column, under the hourglass; the order stays. A word
// that is not a number, compared with a number column, gets a message and changes nothing.
void search(platform::db::Query& query, platform::widgets::DBGrid& grid, const QString& column,
            const QString& word, LetterCase letterCase, Comparison comparison);
// Sorts the rows ascending by the field, under the hourglass; the filter stays.
void sortBy(platform::db::Query& query, platform::widgets::DBGrid& grid, const QString& field);

}  // namespace lookup

#include "lookup/WordSearch.h"

#include "platform/app/WaitCursor.h"

namespace lookup {

void openWrapped(platform::db::Query& query, platform::widgets::DBGrid& grid, const QString& select,
                 const QString& orderField) {
    grid.close();
    QStringList lines = wrappedStatement(select);
    QStringList serverLines = wrappedServerStatement(select);
    if (!orderField.trimmed().isEmpty()) {
        lines << orderLine(orderField.trimmed());
        serverLines << orderLine(orderField.trimmed());
    }
    query.setSql(lines, lines, serverLines);
    grid.open();
}

void search(platform::db::Query& query, platform::widgets::DBGrid& grid, const QString& column,
            const QString& word, LetterCase letterCase, const QString& comparison) {
    platform::WaitCursor hourglass;
    const FilterLine filter = filterLine(column, word, letterCase, comparison);
    replaceFilter(query.sql(), filter.oracle);
    replaceFilter(query.sqliteSql(), filter.sqlite);
    replaceFilter(query.postgresSql(), filter.postgres);
    grid.open();
}

void sortBy(platform::db::Query& query, platform::widgets::DBGrid& grid, const QString& field) {
    platform::WaitCursor hourglass;
    replaceOrder(query.sql(), field);
    replaceOrder(query.sqliteSql(), field);
    replaceOrder(query.postgresSql(), field);
    grid.open();
}

}  // namespace lookup

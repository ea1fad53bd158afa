/*
 * Connects the statement builder to a live query and its grid. openWrapped() must run first,
 * because it lays down the marker lines that search() and sortBy() rewrite. Both of these change
 * all three dialect texts of the query and then reopen the grid, so the texts stay in step
 * whichever one the connection runs.
 */
#include "lookup/WordSearch.h"

#include "platform/app/Exceptions.h"
#include "platform/app/MessageDialogs.h"
#include "platform/app/WaitCursor.h"

#include <QCoreApplication>

namespace lookup {

void openWrapped(platform::db::Query& query, platform::widgets::DBGrid& grid, const QString& select,
                 const QString& orderField) {
    grid.close();
    QStringList lines = wrappedStatement(select);
    QStringList serverLines = wrappedServerStatement(select);
    // Without an order field the ORDER BY marker stays last with nothing after it; to the database
    // it is just a comment.
    if (!orderField.trimmed().isEmpty()) {
        lines << orderLine(orderField.trimmed());
        serverLines << orderLine(orderField.trimmed());
    }
    // No filter exists yet, so Oracle and SQLite start from the same lines; PostgreSQL differs by
    // the sub-query's name.
    query.setSql(lines, lines, serverLines);
    grid.open();
}

void search(platform::db::Query& query, platform::widgets::DBGrid& grid, const QString& column,
            const QString& word, LetterCase letterCase, Comparison comparison) {
    const int field = grid.fieldIndex(column);
    const bool numberColumn = grid.isNumberField(field);
    // Checked before any statement is rewritten, so a refused word also leaves the earlier filter
    // in the query.
    if (comparesNumbers(numberColumn, letterCase, comparison) && !isNumber(word)) {
        // The database would refuse the comparison; the rows shown stay as they are.
        platform::MessageDlg(QCoreApplication::translate("lookup", "Digite um número para pesquisar em %1.")
                                 .arg(grid.shownName(field)),
                             platform::MsgDlgType::Warning, platform::mbOK);
        platform::Abort();
    }
    platform::WaitCursor hourglass;
    const FilterLine filter = filterLine(column, word, letterCase, comparison, numberColumn);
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

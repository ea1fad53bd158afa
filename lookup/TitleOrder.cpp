/*
 * Rewrites a statement for a click on a title: it cuts the text at the first "where" and the first
 * "order by", then joins the pieces with a new ordering. The direction is remembered only in the
 * text itself, as the comment written after ASC or DESC.
 */
#include "lookup/TitleOrder.h"

#include "lookup/SearchStatement.h"

namespace lookup {

QString toggledOrder(const QString& statement, const QString& column) {
    const QString lower = statement.toLower();
    const int where = lower.indexOf(u"where");
    const int orderBy = lower.indexOf(u"order by");
    const int end = statement.size() - 2;  // before the last line's CR LF

    QString head = statement;
    if (where >= 0) head = statement.left(where);
    else if (orderBy >= 0) head = statement.left(orderBy);
    QString filter;
    if (where >= 0) {
        const int from = where + 6;  // "where" and its blank
        // A negative length would make mid take all the remaining text, hence the floor of 0.
        filter = statement.mid(from, qMax(0, (orderBy >= 0 ? orderBy : end) - from));
    }
    QString order;
    if (orderBy >= 0) {
        const int from = orderBy + 9;  // "order by" and its blank
        order = statement.mid(from, qMax(0, end - from));
    }

    QString result = head;
    if (!filter.isEmpty()) result += QStringLiteral(" where ") + filter.trimmed();
    const QString quoted = quotedIdentifier(column);
    // With "NOME" ascending now, a click on NOME gives DESC; a click on another column finds no
    // match and starts with ASC.
    const bool ascendingNow = statement.contains(QStringLiteral(" order by ") + quoted + QStringLiteral(" ASC /* ORDER ASC */"));
    if (order != quoted)
        result += QStringLiteral(" order by ") + quoted +
                  (ascendingNow ? QStringLiteral(" DESC /* ORDER DESC */") : QStringLiteral(" ASC /* ORDER ASC */"));
    return result;
}

}  // namespace lookup

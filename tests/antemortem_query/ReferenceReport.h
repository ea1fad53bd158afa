#pragma once
// The ante-mortem report's rows worked out in C++ from the raw tables, independently of the
// report query: lots of the day and company, heads per sex from the pen records, returns per
// kind (a kind of the lot's sex with its own returns counts the lot's heads once more, as the
// report's DISTINCT does), travel time per order, totals, sentence and order.
#include <QDate>
#include <QSqlDatabase>
#include <QStringList>
#include <vector>

namespace antemortem::test {

// The report's columns in the order the query gives them.
QStringList reportColumns();

// One row per lot, each value as text ("<null>" for NULL), in the columns' order.
std::vector<QStringList> referenceReport(QSqlDatabase db, const QDate& day, int company, int ordering, int habilitacao);

}  // namespace antemortem::test

#pragma once
// The ante-mortem report's rows worked out in C++ from the raw tables, independently of the
// report query: lots of the day and company, heads per sex from the pen records, returns per
// kind (a kind of the lot's sex with its own returns counts the lot's heads once more, as the
// report's DISTINCT does), travel time per order, totals, sentence and order.
#include <QDate>
#include <QMap>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <map>
#include <vector>

namespace antemortem::test {

// The report's columns in the order the query gives them.
QStringList reportColumns();

class ReferenceReport {
public:
    // Reads the raw tables once.
    explicit ReferenceReport(QSqlDatabase db);
    // One row per lot, each value as text ("<null>" for NULL), in the columns' order.
    std::vector<QStringList> rows(const QDate& day, int company, int ordering, int habilitacao) const;

private:
    using Row = QList<QVariant>;
    QMap<qint64, Row> empresas_, entidades_, pecuaristas_, propriedades_, especies_, destinos_, currais_, ordens_,
        recebimentos_, itens_, gtas_, lotes_, penRecords_, acertos_, devolucoes_;
    std::map<std::pair<qint64, qint64>, qint64> returned_;  // (order, kind) -> heads returned
    QMap<qint64, QList<Row>> pensOfLot_, gtasOfReceipt_;
};

}  // namespace antemortem::test

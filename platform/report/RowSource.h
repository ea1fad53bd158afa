#pragma once
// The rows a report prints, read from its data pipeline one at a time, each kept as a snapshot
// (values by column) so that pages can be painted after the query has moved on.
#include "platform/report/Report.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

namespace platform::report::detail {

class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const QHash<QString, int>> columns, QVector<QVariant> values);
    // The column's value; null on an empty row. An unknown column raises platform::Exception.
    QVariant value(const QString& column) const;

private:
    std::shared_ptr<const QHash<QString, int>> columns_;  // upper-case name -> index
    QVector<QVariant> values_;
};

// Reads the pipeline's query from its first row, in query order. Without rows and with
// "skip when no records" off, it yields one row whose fields are all empty.
class RowSource {
public:
    explicit RowSource(const DataPipeline& pipeline);
    ~RowSource();  // leaves the query on its first row again (when it can go back)

    const Row* peek() const { return next_ ? &*next_ : nullptr; }
    Row take();

private:
    void readCurrent();

    db::Query* query_ = nullptr;
    std::function<void(const QVector<QVariant>&)> rowRead_;
    std::shared_ptr<const QHash<QString, int>> columns_;
    std::optional<Row> next_;
};

// Text of a data value as the report prints it: numbers as they come, dates in the module's
// short date format (also for date columns the database returns as text, when `isDate`).
QString displayText(const QVariant& value, bool isDate);

}  // namespace platform::report::detail

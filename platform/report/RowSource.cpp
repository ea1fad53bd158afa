/*
 * Feeds a report its rows while staying one row ahead of the query. The constructor opens the
 * query if need be, indexes its columns by upper-case name and reads the first row into next_;
 * take() hands that row out and reads the following one, so a null peek() means the end. Rows
 * share the column index and own their values.
 */
#include "platform/report/RowSource.h"

#include "platform/app/Exceptions.h"
#include "platform/app/FormatSettings.h"
#include "platform/db/Query.h"

namespace platform::report::detail {

Row::Row(std::shared_ptr<const QHash<QString, int>> columns, QVector<QVariant> values)
    : columns_(std::move(columns)), values_(std::move(values)) {}

QVariant Row::value(const QString& column) const {
    if (!columns_) return {};
    const int i = columns_->value(column.toUpper(), -1);
    if (i < 0) throw Exception(QStringLiteral("Field '%1' not found in the report's data pipeline").arg(column));
    // The row made for an empty query has the column index but no values: a known column reads as
    // null there, while an unknown one still raises.
    return i < values_.size() ? values_[i] : QVariant();
}

RowSource::RowSource(const DataPipeline& pipeline) : query_(pipeline.query), rowRead_(pipeline.rowRead) {
    if (query_) {
        if (!query_->active()) query_->open();
        auto columns = std::make_shared<QHash<QString, int>>();
        for (int i = 0; i < query_->fieldCount(); ++i) columns->insert(query_->fieldName(i).toUpper(), i);
        columns_ = std::move(columns);
        query_->first();
        readCurrent();
    }
    if (!next_ && !pipeline.skipWhenNoRecords) next_ = Row(columns_, {});
}

RowSource::~RowSource() {
    if (query_ && query_->active() && !query_->uniDirectional()) query_->first();
}

void RowSource::readCurrent() {
    if (query_->eof()) {
        next_.reset();
        return;
    }
    QVector<QVariant> values(query_->fieldCount());
    for (int i = 0; i < values.size(); ++i) values[i] = query_->value(i);
    // The callback sees the values before they are moved into the row.
    if (rowRead_) rowRead_(values);
    next_ = Row(columns_, std::move(values));
}

Row RowSource::take() {
    // Needs a waiting row: peek() must have been non-null.
    Row row = std::move(*next_);
    next_.reset();
    if (query_ && query_->active() && !query_->eof()) {
        query_->next();
        readCurrent();
    }
    return row;
}

QString displayText(const QVariant& value, bool isDate) {
    if (value.isNull()) return QString();
    const int type = value.metaType().id();
    if (isDate || type == QMetaType::QDate || type == QMetaType::QDateTime) {
        const QDateTime dt = db::toDateTime(value);
        if (dt.isValid()) return dt.date().toString(formatSettings().shortDateFormat);
    }
    if (type == QMetaType::Double || type == QMetaType::Float) {
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
        QString text = QString::number(value.toDouble(), 'g', 15);
        const QChar separator = formatSettings().decimalSeparator;
        if (!separator.isNull()) text.replace(u'.', separator);
        return text;
    }
    return value.toString();
}

}  // namespace platform::report::detail

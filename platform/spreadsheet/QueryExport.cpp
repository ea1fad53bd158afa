/*
 * Copies a query's rows into a worksheet, restarting the query at its first record and leaving row
 * 0 for the field names. One writer chooses the kind of cell from the declared field type; the
 * other first turns the value into display text and then tests whether that text reads as a number
 * or a date. Both the text and its reading back depend on the same format settings, so the two
 * conversions must stay in step.
 */
#include "platform/spreadsheet/QueryExport.h"

#include "platform/app/FormatSettings.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::spreadsheet {
namespace {

// Tells values that are numbers already from text that merely looks like one; a boolean is not
// counted as numeric.
bool isNumeric(const QVariant& v) {
    switch (v.metaType().id()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Double: case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

// Both bounds are included: 2147483647 fits, 2147483648 does not, and neither does a value that
// fails to convert.
bool fitsInt32(const QVariant& v) {
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok && n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max();
}

}  // namespace

QString fieldText(const QVariant& value) {
    if (value.isNull()) return QString();
    switch (value.metaType().id()) {
        case QMetaType::QDate:
            return DateToStr(value.toDate());
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            if (dt.time() == QTime(0, 0)) return DateToStr(dt.date());
            return DateToStr(dt.date()) + u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
        }
        case QMetaType::Double: case QMetaType::Float: {
            // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3, not
            // 0.30000000000000004.
            QString text = QString::number(value.toDouble(), 'g', 15);
            return text.replace(u'.', formatSettings().decimalSeparator);
        }
        default:
            return value.toString();
    }
}

bool tryStrToFloat(const QString& text, double* result) {
    QString s = text.trimmed();
    const QChar decimal = formatSettings().decimalSeparator;
    if (decimal != u'.') {
        // With a decimal comma, "1,5" is read as 1.5 but "1.5" is refused; without this test the
        // point would pass as a decimal separator too.
        if (s.contains(u'.')) return false;
        s.replace(decimal, u'.');
    }
    static const QLocale c = [] {
        QLocale l = QLocale::c();
        l.setNumberOptions(QLocale::RejectGroupSeparator);
        return l;
    }();
    bool ok = false;
    const double d = c.toDouble(s, &ok);
    // The conversion accepts words such as "inf" and "nan", which must not become number cells. On
    // failure *result is left untouched.
    if (!ok || !std::isfinite(d)) return false;
    *result = d;
    return true;
}

void writeByFieldType(db::Query& query, Worksheet& sheet) {
    const int fields = query.fieldCount();
    for (int i = 0; i < fields; ++i) sheet.setText(i, 0, query.fieldName(i));
    query.first();
    for (int row = 1; !query.eof(); ++row, query.next()) {
        for (int i = 0; i < fields; ++i) {
            const QVariant v = query.value(i);
            if (v.isNull()) continue;
            switch (query.fieldType(i)) {
                case db::FieldType::Float:
                    sheet.setNumber(i, row, v.toDouble());
                    break;
                case db::FieldType::Integer:
                    // Wider integers are not the 32-bit kind: they go as text, digits intact.
                    if (fitsInt32(v))
                        sheet.setNumber(i, row, double(v.toLongLong()));
                    else
                        sheet.setText(i, row, fieldText(v));
                    break;
                case db::FieldType::Date:
                case db::FieldType::DateTime:
                    sheet.setDateTime(i, row, db::toDateTime(v), kDateTimeFormat);
                    break;
                default:
                    sheet.setText(i, row, fieldText(v));
                    break;
            }
        }
    }
}

void writeAsTyped(db::Query& query, Worksheet& sheet, int columnCount) {
    const int columns = columnCount == 0 ? query.fieldCount() : std::min(columnCount, query.fieldCount());
    query.first();
    for (int row = 1; !query.eof(); ++row, query.next()) {
        for (int c = 0; c < columns; ++c) {
            if (row == 1) {
                const QString name = query.fieldName(c);
                // Widths only grow. With the default of 8.43, a name of 8 characters changes
                // nothing, while one of 9 sets 12; a later value of 12 characters still fits and
                // one of 13 sets 18.
                if (sheet.columnWidth(c) < name.length()) sheet.setColumnWidth(c, name.length() + 3);
                sheet.setText(c, 0, name);
            }
            const QVariant v = query.value(c);
            if (v.isNull()) continue;
            const QString text = fieldText(v);
            if (sheet.columnWidth(c) < text.length()) sheet.setColumnWidth(c, text.length() + 5);
            double number = 0;
            if (tryStrToFloat(text, &number)) {
                // A numeric field gives its own value, because the text kept only 15 digits. A
                // text field gives the parsed number, so "007" is stored as 7.
                sheet.setNumber(c, row, isNumeric(v) ? v.toDouble() : number);
                continue;
            }
            // Reached only when the text is not a number. A date-time with a time after the date
            // does not match the date-only format and stays text.
            const QDate date = QDate::fromString(text.trimmed(), formatSettings().shortDateFormat);
            if (date.isValid())
                sheet.setDateTime(c, row, date.startOfDay(), kDateFormat);
            else
                sheet.setText(c, row, text);
        }
    }
}

}  // namespace platform::spreadsheet

#pragma once
// Writing a query's rows into a worksheet, in the two ways the report forms export data.
#include "platform/db/Query.h"
#include "platform/spreadsheet/Workbook.h"

#include <QString>
#include <QVariant>

namespace platform::spreadsheet {

// Number formats of the date cells.
inline const QString kDateTimeFormat = QStringLiteral("dd/mm/yyyy hh:mm:ss");
inline const QString kDateFormat = QStringLiteral("dd/mm/yyyy");

// By field type, from the query's first row: row 0 holds the field names, record k row k + 1.
// Floating-point fields become numbers, 32-bit integer fields integers, date and date-time
// fields date-time cells; any other value its display text. Null values leave the cell empty.
void writeByFieldType(db::Query& query, Worksheet& sheet);

// As a program filling the cells one by one: the header row comes with the first record (an
// empty query leaves the sheet empty), a column widens to its header (+3) and to its longest
// value (+5), and a value whose text reads as a number under the module's format settings
// becomes a number, one that reads as a date a date, anything else text. `columnCount` 0 (or
// more than the query has) takes every field.
void writeAsTyped(db::Query& query, Worksheet& sheet, int columnCount);

// A field's text as the module shows it: dates in the short date format (with the time when it
// is not midnight), numbers with the module's decimal separator, null as empty text.
QString fieldText(const QVariant& value);

// The module's reading of a number: optional sign, digits with the module's decimal separator,
// optional exponent, surrounding blanks ignored; no thousands separators.
bool tryStrToFloat(const QString& text, double* result);

}  // namespace platform::spreadsheet

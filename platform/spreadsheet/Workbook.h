#pragma once
// A spreadsheet workbook kept in memory and written as an Excel 2007 file (.xlsx): named
// worksheets, cells addressed by column and row (both from 0) holding numbers, date-times with
// a number format or text, and column widths in characters.
#include <QDateTime>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

namespace platform::spreadsheet {

// A date-time cell: the value and its number format (Excel notation, e.g. "dd/mm/yyyy").
struct DateTimeCell {
    QDateTime value;
    QString format;
};

using Cell = std::variant<double, DateTimeCell, QString>;

class Worksheet {
public:
    explicit Worksheet(const QString& name) : name_(name) {}

    QString name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    // Removes every cell and column width.
    void clear();

    void setNumber(int col, int row, double value);
    void setDateTime(int col, int row, const QDateTime& value, const QString& format);
    void setText(int col, int row, const QString& value);
    const Cell* cell(int col, int row) const;
    // Cells by (row, column), in row order.
    const QMap<QPair<int, int>, Cell>& cells() const { return cells_; }

    static constexpr double kDefaultColumnWidth = 8.43;
    double columnWidth(int col) const { return widths_.value(col, kDefaultColumnWidth); }
    void setColumnWidth(int col, double width) { widths_[col] = width; }
    const QMap<int, double>& columnWidths() const { return widths_; }

private:
    QString name_;
    QMap<QPair<int, int>, Cell> cells_;
    QMap<int, double> widths_;
};

class Workbook {
public:
    // A new workbook holds one empty worksheet, "Sheet1".
    Workbook();

    int sheetCount() const { return int(sheets_.size()); }
    Worksheet& sheet(int index) { return sheets_.at(size_t(index)); }
    const Worksheet& sheet(int index) const { return sheets_.at(size_t(index)); }
    // Appends an empty worksheet named "Sheet<n>" with the first free number.
    Worksheet& addSheet();

    // Writes the workbook to `path`, replacing a file of that name only once the new file is
    // complete. Raises platform::Exception when the file cannot be written.
    void save(const QString& path) const;

private:
    std::vector<Worksheet> sheets_;
};

// The spreadsheet's serial number of a date-time: days since 30/12/1899, time as the fraction.
double toSerial(const QDateTime& value);

}  // namespace platform::spreadsheet

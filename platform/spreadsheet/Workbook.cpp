/*
 * Keeps worksheets in memory and writes them out through libxlsxwriter. Cells sit in a map keyed
 * by row and then column, the reverse of the setters' argument order, so saving walks them row by
 * row. save() has the library fill a temporary file in the destination's folder and then renames
 * it over the destination. Errors during the writing are collected first and raised once the
 * library's workbook is closed.
 */
#include "platform/spreadsheet/Workbook.h"

#include "platform/app/Exceptions.h"
#include "platform/spreadsheet/XlsxLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform::spreadsheet {

void Worksheet::clear() {
    cells_.clear();
    widths_.clear();
}

// Writing to a cell that is already filled replaces its value, whatever kind it held.
void Worksheet::setNumber(int col, int row, double value) { cells_.insert({row, col}, value); }

void Worksheet::setDateTime(int col, int row, const QDateTime& value, const QString& format) {
    cells_.insert({row, col}, DateTimeCell{value, format});
}

void Worksheet::setText(int col, int row, const QString& value) { cells_.insert({row, col}, value); }

// Returns nullptr for a cell never written; the pointer is good only until the cells change.
const Cell* Worksheet::cell(int col, int row) const {
    const auto it = cells_.constFind({row, col});
    return it == cells_.cend() ? nullptr : &*it;
}

Workbook::Workbook() { sheets_.emplace_back(QStringLiteral("Sheet1")); }

// The new sheet goes into a vector, so references to sheets obtained earlier may be invalid after
// this call.
Worksheet& Workbook::addSheet() {
    // The search starts past the current count, so lower gaps are not refilled: with Sheet1 and
    // Sheet3, n = 3 is taken and the new sheet is Sheet4.
    for (int n = sheetCount() + 1;; ++n) {
        const QString name = QStringLiteral("Sheet%1").arg(n);
        const bool taken = std::any_of(sheets_.begin(), sheets_.end(),
                                       [&](const Worksheet& s) { return s.name() == name; });
        if (!taken) return sheets_.emplace_back(name);
    }
}

// Noon on 1 January 1900 gives 2.5: two days since the epoch plus 43200000 / 86400000. The time
// zone plays no part.
double toSerial(const QDateTime& value) {
    static const QDate epoch(1899, 12, 30);
    return double(epoch.daysTo(value.date())) + value.time().msecsSinceStartOfDay() / 86400000.0;
}

namespace {

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw Exception(QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
}

// Builds the libxlsxwriter workbook of `book` in the file `target`; the library's workbook is
// always closed (and freed), and the first failure is raised after that.
void writeXlsx(const Workbook& book, const QString& target, const QString& path) {
    const XlsxLibrary& xlsx = xlsxLibrary();
    const QByteArray file = QFile::encodeName(target);
    lxw_workbook* wb = xlsx.workbook_new(file.constData());
    if (!wb) fail(path, QStringLiteral("the workbook could not be created"));
    QString problem;
    // One library format for each distinct format string, shared by the cells that use it; they
    // belong to the workbook and are freed when it closes.
    QHash<QString, lxw_format*> formats;
    auto check = [&](lxw_error e) {
        if (e != LXW_NO_ERROR && problem.isEmpty()) problem = QString::fromUtf8(xlsx.lxw_strerror(e));
    };
    for (int i = 0; i < book.sheetCount() && problem.isEmpty(); ++i) {
        const Worksheet& sheet = book.sheet(i);
        lxw_worksheet* ws = xlsx.workbook_add_worksheet(wb, sheet.name().toUtf8().constData());
        // Leaves the loop instead of throwing, so that the close below still runs.
        if (!ws) {
            problem = QStringLiteral("invalid worksheet name \"%1\"").arg(sheet.name());
            break;
        }
        for (auto it = sheet.columnWidths().cbegin(); it != sheet.columnWidths().cend(); ++it)
            check(xlsx.worksheet_set_column(ws, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr));
        for (auto it = sheet.cells().cbegin(); it != sheet.cells().cend(); ++it) {
            const auto row = lxw_row_t(it.key().first);
            const auto col = lxw_col_t(it.key().second);
            if (const double* n = std::get_if<double>(&*it)) {
                check(xlsx.worksheet_write_number(ws, row, col, *n, nullptr));
            } else if (const DateTimeCell* d = std::get_if<DateTimeCell>(&*it)) {
                // A format string seen for the first time yields a null entry; the reference lets
                // the new format be stored in place.
                lxw_format*& format = formats[d->format];
                if (!format) {
                    format = xlsx.workbook_add_format(wb);
                    xlsx.format_set_num_format(format, d->format.toUtf8().constData());
                }
                check(xlsx.worksheet_write_number(ws, row, col, toSerial(d->value), format));
            } else {
                check(xlsx.worksheet_write_string(ws, row, col, std::get<QString>(*it).toUtf8().constData(), nullptr));
            }
        }
    }
    // Closing also writes the file, so its own error counts, unless an earlier one is already
    // recorded.
    check(xlsx.workbook_close(wb));
    if (!problem.isEmpty()) fail(path, problem);
}

}  // namespace

void Workbook::save(const QString& path) const {
    const QFileInfo info(path);
    if (info.isDir()) fail(path, QStringLiteral("it is a folder"));
    // The workbook is written beside its destination and takes the destination's name only when
    // complete, so a failure never leaves a half-written file under that name.
    QTemporaryFile temporary(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
    if (!temporary.open()) fail(path, temporary.errorString());
    // Opening created the file under a unique name; closing keeps it there for the library to
    // write by that name.
    temporary.close();
    writeXlsx(*this, temporary.fileName(), path);
    // Temporary files are created for their owner alone; the finished workbook must be readable by
    // others too.
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                             QFileDevice::ReadOther);
    // Within one folder the rename replaces an existing file in a single step, which QFile::rename
    // would refuse to do.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        fail(path, QString::fromLocal8Bit(std::strerror(errno)));
    // Until here a failure lets the destructor delete the temporary file; now its name has moved
    // to the destination.
    temporary.setAutoRemove(false);
}

}  // namespace platform::spreadsheet

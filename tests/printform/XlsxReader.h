#pragma once
// Reads back an .xlsx file for the tests: unzips its parts with `unzip -p` and parses the
// workbook, shared strings, styles and worksheets.
#include <QMap>
#include <QString>
#include <QStringList>

namespace xlsx {

struct CellData {
    QString type;    // "n" number, "s" shared string (text)
    QString text;    // the text of a string cell, the number as written for a number cell
    double number = 0;
    QString format;  // number format code of the cell's style; empty for the general format
};

struct SheetData {
    QString name;
    QMap<QString, CellData> cells;  // by reference, "A1"
    QMap<int, double> widths;       // by column from 0
};

// Every worksheet in workbook order; an unreadable file gives an empty list.
QList<SheetData> read(const QString& path);

}  // namespace xlsx

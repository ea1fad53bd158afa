/*
 * Turns a workbook file into plain lists of sheets and cells. The workbook part gives the sheets
 * and their order, then the shared strings and style formats are loaded as tables, and last each
 * worksheet is read with its cells' indexes resolved against those tables. A part that cannot be
 * unzipped counts as empty, so errors show up as missing data and not as exceptions.
 */
#include "tests/printform/XlsxReader.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace xlsx {
namespace {

// Waits for the unzip process to end and returns its whole output. On a failure the empty result
// makes the XML loops of the callers stop at once.
QByteArray part(const QString& path, const QString& name) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    unzip.waitForFinished();
    return unzip.exitCode() == 0 ? unzip.readAllStandardOutput() : QByteArray();
}

// One entry per si element, in file order, because cells refer to strings by position. A text with
// mixed formatting is split over several t elements, which are joined again here.
QStringList sharedStrings(const QString& path) {
    QStringList strings;
    QXmlStreamReader xml(part(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si") strings << QString();
        if (xml.isStartElement() && xml.name() == u"t") strings.last() += xml.readElementText();
    }
    return strings;
}

// Number format code of each cell style (index into cellXfs).
QList<QString> styleFormats(const QString& path) {
    // Holds just the codes the file defines itself; a style with a built-in format number is not
    // found here and gets an empty code.
    QMap<int, QString> codes;
    QList<QString> formats;
    bool inCellXfs = false;
    QXmlStreamReader xml(part(path, QStringLiteral("xl/styles.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"numFmt")
            codes[xml.attributes().value("numFmtId").toInt()] = xml.attributes().value("formatCode").toString();
        // Other style lists in this part have xf elements too. Counting those would shift the
        // positions the cells use as style index.
        if (xml.name() == u"cellXfs") inCellXfs = xml.isStartElement();
        if (inCellXfs && xml.isStartElement() && xml.name() == u"xf")
            formats << codes.value(xml.attributes().value("numFmtId").toInt());
    }
    return formats;
}

}  // namespace

QList<SheetData> read(const QString& path) {
    QList<SheetData> sheets;
    QXmlStreamReader book(part(path, QStringLiteral("xl/workbook.xml")));
    while (!book.atEnd()) {
        book.readNext();
        if (book.isStartElement() && book.name() == u"sheet")
            sheets.append(SheetData{book.attributes().value("name").toString(), {}, {}});
    }
    const QStringList strings = sharedStrings(path);
    const QList<QString> formats = styleFormats(path);
    // Worksheet parts are numbered from 1 and taken to be in workbook order.
    for (int i = 0; i < sheets.size(); ++i) {
        QXmlStreamReader xml(part(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1)));
        QString ref;
        CellData cell;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) continue;
            const auto attrs = xml.attributes();
            if (xml.name() == u"col") {
                // One col element can cover a range of columns counted from 1: min 2 and max 3
                // fill the keys 1 and 2.
                for (int c = attrs.value("min").toInt(); c <= attrs.value("max").toInt(); ++c)
                    sheets[i].widths[c - 1] = attrs.value("width").toDouble();
            } else if (xml.name() == u"c") {
                // A new cell replaces the previous one but is stored only when its value follows,
                // so a cell that has just a style is left out of the map.
                ref = attrs.value("r").toString();
                cell = CellData{attrs.hasAttribute("t") ? attrs.value("t").toString() : QStringLiteral("n"), {}, 0,
                                formats.value(attrs.value("s").toInt())};
            } else if (xml.name() == u"v") {
                const QString v = xml.readElementText();
                if (cell.type == u"s") {
                    cell.text = strings.value(v.toInt());
                } else {
                    cell.text = v;
                    cell.number = v.toDouble();
                }
                sheets[i].cells[ref] = cell;
            }
        }
    }
    return sheets;
}

}  // namespace xlsx

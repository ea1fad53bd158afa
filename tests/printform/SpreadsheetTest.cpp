// The spreadsheet layer: the workbook as written to disk, and the two ways a query's rows
// become cells.
#include "platform/app/Exceptions.h"
#include "platform/app/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/spreadsheet/QueryExport.h"
#include "platform/spreadsheet/Workbook.h"
#include "tests/printform/TestDatabase.h"
#include "tests/printform/XlsxReader.h"

#include <QDir>
#include <QFile>

using namespace platform::spreadsheet;

namespace {

// Adds a round trip through a real file and a query on the module's database to the database
// fixture. What was written is checked with the tests' own reader, not with the workbook class
// that wrote it.
class SpreadsheetFile : public TestDatabase {
protected:
    QList<xlsx::SheetData> saveAndRead(const Workbook& book) {
        const QString file = path(QStringLiteral("out.xlsx"));
        book.save(file);
        return xlsx::read(file);
    }
    // Built together with the fixture, before SetUp has created the database, so the tests open it
    // themselves in their bodies.
    platform::db::Query query_{nullptr, QStringLiteral("Data_Base")};
};

TEST_F(SpreadsheetFile, WritesNamedSheetsAndTypedCells) {
    Workbook book;
    book.sheet(0).setName(QStringLiteral("Relatório"));
    book.addSheet();
    // Taken after addSheet(), so the reference holds even if adding a sheet moves the existing
    // ones.
    Worksheet& s = book.sheet(0);
    s.setText(0, 0, QStringLiteral("Açougue «ñ»"));
    // Cells are addressed by column, then row, both from 0: (1, 0) is B1 and (2, 0) is C1.
    s.setNumber(1, 0, -2.5);
    s.setDateTime(2, 0, QDateTime(QDate(2026, 12, 1), QTime(6, 0)), kDateTimeFormat);
    s.setColumnWidth(1, 12);

    const auto sheets = saveAndRead(book);
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].name.toStdString(), "Relatório");
    EXPECT_EQ(sheets[1].name.toStdString(), "Sheet2");
    EXPECT_TRUE(sheets[1].cells.isEmpty());
    const auto& cells = sheets[0].cells;
    EXPECT_EQ(cells["A1"].type.toStdString(), "s");
    EXPECT_EQ(cells["A1"].text.toStdString(), "Açougue «ñ»");
    EXPECT_EQ(cells["B1"].type.toStdString(), "n");
    EXPECT_DOUBLE_EQ(cells["B1"].number, -2.5);
    // The whole part counts days and the fraction is the time: 6 of 24 hours gives .25.
    EXPECT_DOUBLE_EQ(cells["C1"].number, 46357.25);  // serial of 01/12/2026 06:00
    EXPECT_EQ(cells["C1"].format.toStdString(), "dd/mm/yyyy hh:mm:ss");
    EXPECT_NEAR(sheets[0].widths.value(1), 12.71, 0.01);  // the file holds the cell padding too
}

TEST_F(SpreadsheetFile, AddedSheetsTakeTheFirstFreeNumber) {
    Workbook book;
    book.sheet(0).setName(QStringLiteral("Relatório"));
    // The new name is Sheet2 although the only other sheet was renamed, so the number follows the
    // count of sheets.
    EXPECT_EQ(book.addSheet().name().toStdString(), "Sheet2");
    // With two sheets the next number would be 3. That name is now taken, so the following one is
    // used, even though Sheet2 is free again.
    book.sheet(1).setName(QStringLiteral("Sheet3"));
    EXPECT_EQ(book.addSheet().name().toStdString(), "Sheet4");
}

TEST_F(SpreadsheetFile, AFailedSaveLeavesNoFileAndKeepsTheOldOne) {
    Workbook book;
    book.sheet(0).setText(0, 0, QStringLiteral("novo"));
    // A plain file whose name is used below as if it were a folder, so that a path leading through
    // it cannot be created.
    QFile blocker(path(QStringLiteral("a-file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const QString& bad : {path(QStringLiteral("missing/out.xlsx")), path(QStringLiteral("a-file/out.xlsx")),
                               path(QString())}) {
        EXPECT_THROW(book.save(bad), platform::Exception) << bad.toStdString();
    }
    // An invalid sheet name fails in the writer itself: the existing file stays as it was.
    const QString existing = path(QStringLiteral("old.xlsx"));
    Workbook old;
    old.sheet(0).setText(0, 0, QStringLiteral("antigo"));
    old.save(existing);
    book.sheet(0).setName(QStringLiteral("a/b"));
    EXPECT_THROW(book.save(existing), platform::Exception);
    const auto sheets = xlsx::read(existing);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].cells["A1"].text.toStdString(), "antigo");
    // Hidden files are listed too, so a temporary file left behind by one of the failed saves
    // would show up here. The listing is sorted by name, which fixes the order of the expected
    // list.
    const QStringList left = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList({"a-file", "old.xlsx"}));
}

TEST_F(SpreadsheetFile, ByFieldTypeFollowsEachValuesType) {
    query_.setSql({"select codigo, peso, nome, abate, cod from lote order by codigo"});
    query_.open();
    Worksheet sheet(QStringLiteral("Relatório"));
    writeByFieldType(query_, sheet);
    Workbook book;
    // The sheet is filled on its own, without a workbook, and then takes the place of the book's
    // first sheet.
    book.sheet(0) = sheet;
    // Copied, because the list returned by saveAndRead() is a temporary.
    const auto cells = saveAndRead(book)[0].cells;

    const QStringList header = {"codigo", "peso", "nome", "abate", "cod"};
    // Column letters are counted on from 'A', which works for up to 26 columns.
    for (int c = 0; c < header.size(); ++c)
        EXPECT_EQ(cells[QString(QChar('A' + c)) + "1"].text.toStdString(), header[c].toStdString());
    struct Expected { const char* ref; const char* type; const char* text; };
    // Rows follow codigo: lot 1 is in row 2, lot 2 in row 3 and lot 3000000000 in row 4. The code
    // "007" stays text because its column is text, unlike in writeAsTyped(), which reads it as the
    // number 7.
    const Expected expected[] = {
        {"A2", "n", "1"}, {"A3", "n", "2"}, {"B2", "n", "1.5"}, {"C2", "s", "Fazenda São João"},
        // A date column is a date cell (its serial number); SQLite keeps dates as text: a text field.
        {"D2", onServer() ? "n" : "s", onServer() ? "46357" : "2026-12-01"},
        {"E2", "s", "007"},
        {"A4", "s", "3000000000"},  // beyond 32 bits: display text, digits intact
        {"B4", "n", "-2.25"}, {"C4", "s", "Ñandú"},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(cells[e.ref].type.toStdString(), e.type) << e.ref;
        EXPECT_EQ(cells[e.ref].text.toStdString(), e.text) << e.ref;
    }
    // Lot 2 is null in all columns but codigo. Its null fields leave no cell in the file at all,
    // not even one with an empty text.
    for (const char* blank : {"B3", "C3", "D3", "E3"}) EXPECT_FALSE(cells.contains(blank)) << blank;
}

TEST_F(SpreadsheetFile, ByFieldTypeOnAnEmptyQueryWritesTheHeaderOnly) {
    query_.setSql({"select codigo, nome from lote where 1 = 0"});
    query_.open();
    Worksheet sheet(QStringLiteral("s"));
    writeByFieldType(query_, sheet);
    EXPECT_EQ(sheet.cells().size(), 2);
    EXPECT_EQ(std::get<QString>(*sheet.cell(1, 0)).toStdString(), "nome");
}

// The decimal separator is shared by the whole process, so it goes back to a point after each
// test. The base TearDown still has to be called, since it releases the databases.
class AsTyped : public SpreadsheetFile {
protected:
    void TearDown() override {
        platform::formatSettings().decimalSeparator = QChar(u'.');
        SpreadsheetFile::TearDown();
    }
};

TEST_F(AsTyped, NumbersAndDatesAreReadFromTheText) {
    // All columns are text, so whatever becomes a number or a date was recognised from its
    // characters. In text order "007" comes before "12", which puts them in rows 1 and 2 below the
    // header.
    exec({"create table t (cod text, valor text, dia text, nome text)",
          "insert into t values ('007', '1,5', '01/12/2026', 'Boi gordo da fazenda')",
          "insert into t values ('12', '2.5', '2026-12-01', null)"});
    platform::formatSettings().decimalSeparator = QChar(u',');
    query_.setSql({"select cod, valor, dia, nome from t order by cod"});
    query_.open();
    Worksheet sheet(QStringLiteral("Sheet1"));
    // A limit of 0 writes all the columns; the next test passes 2 to cut the third one off.
    writeAsTyped(query_, sheet, 0);

    EXPECT_EQ(std::get<double>(*sheet.cell(0, 1)), 7);    // a code with leading zeros: a number
    EXPECT_EQ(std::get<double>(*sheet.cell(1, 1)), 1.5);  // the module's decimal comma
    const auto* date = std::get_if<DateTimeCell>(sheet.cell(2, 1));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->value.date(), QDate(2026, 12, 1));
    EXPECT_EQ(date->format.toStdString(), "dd/mm/yyyy");
    EXPECT_EQ(std::get<QString>(*sheet.cell(1, 2)).toStdString(), "2.5");  // a point is no decimal here
    EXPECT_EQ(std::get<QString>(*sheet.cell(2, 2)).toStdString(), "2026-12-01");
    EXPECT_EQ(sheet.cell(3, 2), nullptr);  // null: empty cell
    // Widths: header length + 3 when the header is longer than the default, value + 5 beyond.
    EXPECT_DOUBLE_EQ(sheet.columnWidth(0), Worksheet::kDefaultColumnWidth);
    // "01/12/2026" has 10 characters and "Boi gordo da fazenda" has 20, while "007" in the first
    // column is too short to widen it.
    EXPECT_DOUBLE_EQ(sheet.columnWidth(2), 10 + 5);
    EXPECT_DOUBLE_EQ(sheet.columnWidth(3), 20 + 5);
}

TEST_F(AsTyped, HeaderComesWithTheFirstRecordAndColumnsCanBeLimited) {
    query_.setSql({"select codigo, peso, nome_muito_comprido_da_coluna from "
                   "(select codigo, peso, nome as nome_muito_comprido_da_coluna from lote) l where codigo = :c"});
    query_.setParam("c", 1);
    query_.open();
    Worksheet sheet(QStringLiteral("Sheet1"));
    writeAsTyped(query_, sheet, 2);
    EXPECT_EQ(sheet.cells().size(), 4);  // two columns, header and one row
    EXPECT_EQ(sheet.cell(2, 0), nullptr);

    // The same query is opened again with a codigo that no lot has, so the result has its columns
    // but no record.
    query_.close();
    query_.setParam("c", -1);
    query_.open();
    Worksheet empty(QStringLiteral("Sheet1"));
    writeAsTyped(query_, empty, 0);
    EXPECT_TRUE(empty.cells().isEmpty());  // no record, no header
    EXPECT_TRUE(empty.columnWidths().isEmpty());
}

}  // namespace

// The report engine on its own: the devices, page ranges, empty pipelines, unwritable files and
// failures in the middle of a run, on a small layout over the sample table.
#include "platform/app/Exceptions.h"
#include "platform/report/Report.h"
#include "tests/report/AnteMortemSampleData.h"
#include "tests/report/PdfText.h"
#include "tests/support/ModalDialogs.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::report;

namespace {

// In millimetres. Elements are placed relative to their band, so the tests add this to get page
// positions: a box from 100 with width 30 ends at 136.35 on the page.
constexpr double margin = 6.35;

class Engine : public ::testing::Test {
protected:
    // Builds the layout the cases share. "LINHA" is a fixed label in the detail band, so counting
    // it on a page counts the rows printed there, whatever their data. Cases may add detail
    // elements before they print.
    Engine() {
        report_.pageHeader().height = 20;
        report_.pageHeader().elements = {label("CABECALHO", {10, 5, 50, 5}, arial(10, Bold)),
                                         field("EMPRESA", {80, 5, 100, 5}, arial(8))};
        report_.detail().height = 10;
        report_.detail().elements = {field("SEQUENCIA", {0, 0, 20, 5}, arial(8)).named("ppSequencia"),
                                     label("LINHA", {30, 0, 20, 5}, arial(8))};
        report_.pageFooter().height = 10;
        report_.pageFooter().elements = {currentDate({100, 2, 30, 5}, arial(9), RightAligned),
                                         label("Pag.:", {150, 2, 15, 5}, arial(9)),
                                         pageNumber({170, 2, 10, 5}, arial(9))};
    }

    // Prints through the file device and reads the result back. An error in print passes through
    // to the caller, which the case of the failed run relies on.
    pdftext::Document printPdf() {
        report_.setDeviceType("PDFFile");
        report_.setTextFileName(path("out.pdf"));
        report_.print();
        return pdftext::read(path("out.pdf"));
    }

    // Pages `from` to `to` on a printer that writes a PDF file; the painter's saved states must
    // balance (Qt warns of an unbalanced painter).
    pdftext::Document printOnPrinter(int from, int to) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path("printer.pdf"));
        printer.setFromTo(from, to);
        // A Qt message handler is a plain function pointer, so the lambda cannot capture anything
        // and reaches the list because it is static. It is cleared as it would otherwise keep the
        // messages of an earlier call.
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { warnings << message; });
        report_.printTo(printer);
        qInstallMessageHandler(previous);
        // Just messages that mention QPainter count, so other Qt warnings during the run do not
        // fail the test.
        EXPECT_TRUE(warnings.filter("QPainter").isEmpty()) << warnings.join('\n').toStdString();
        return pdftext::read(path("printer.pdf"));
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // The order of these members matters: the database is made in the folder, so the folder comes
    // first. Destruction runs backwards, so the report goes before the database whose query it
    // points to, and the folder goes last.
    QTemporaryDir dir_;
    sample::Database data_{dir_.path()};
    Report report_;
};

TEST_F(Engine, PdfPrinterAndScreenGiveTheSamePages) {
    data_.add(sample::lots(60));
    report_.setDataPipeline(&data_.openRelatorio());
    const pdftext::Document pdf = printPdf();
    ASSERT_EQ(pdf.pages.size(), 3u);  // 26 rows fit between header and footer
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (int p = 0; p < 3; ++p) {
        const auto dates = pdf.find(p, today);
        ASSERT_EQ(dates.size(), 1u);
        EXPECT_NEAR(dates.front().right(), margin + 130, 0.5);  // right-aligned in its box
    }

    // No page range is set on this printer, so the whole report is expected, as in the PDF.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("printer.pdf"));
    report_.printTo(printer);
    const pdftext::Document printed = pdftext::read(path("printer.pdf"));
    ASSERT_EQ(printed.pages.size(), pdf.pages.size());
    // Words are compared by their index on the page, so both devices must give them in the same
    // order as well as at the same place, within 0.1 mm.
    for (size_t p = 0; p < pdf.pages.size(); ++p) {
        ASSERT_EQ(printed.pages[p].size(), pdf.pages[p].size());
        for (size_t w = 0; w < pdf.pages[p].size(); ++w) {
            EXPECT_EQ(printed.pages[p][w].text, pdf.pages[p][w].text);
            EXPECT_NEAR(printed.pages[p][w].mm.left(), pdf.pages[p][w].mm.left(), 0.1);
            EXPECT_NEAR(printed.pages[p][w].mm.top(), pdf.pages[p][w].mm.top(), 0.1);
        }
    }

    // The screen device keeps its pages in the report, to be painted later by a page number that
    // counts from 0, so 2 is the last of three.
    report_.setDeviceType("Screen");
    report_.print();
    ASSERT_EQ(report_.pageCount(), 3);
    const double scale = 2;  // pixels per mm
    QImage image((report_.pageSizeMm() * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        report_.paintPage(2, painter, scale);
    }
    // Ink where the header's caption stands, none in the empty lower half of the last page.
    const auto inkIn = [&](const QRectF& mm) {
        // Turns the box from millimetres into pixels and counts those darker than mid-grey.
        // QRect's right and bottom are the last pixels inside it, hence the <= in both loops.
        int dark = 0;
        const QRect r = QRectF(mm.topLeft() * scale, mm.size() * scale).toRect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    };
    EXPECT_GT(inkIn({margin + 10, margin + 5, 30, 5}), 20);
    // With 26 rows to a page, 60 lots leave 8 for the third. They end at 6.35 + 20 + 80 = 106.35
    // mm, well above this box.
    EXPECT_EQ(inkIn({margin, 200, 190, 50}), 0);
}

// The grid of the detail rows is drawn as long lines; as drawn, it must still run unbroken from
// the first row to the last one of each page, cross at every row, and stop there.
TEST_F(Engine, TheGridRunsUnbrokenThroughTheRowsOfEachPageAndStopsAtTheLast) {
    data_.add(sample::lots(34));  // a full page and part of another
    // Upright rules at 0 and 40 mm and a level one at the foot of each 10 mm row make the grid
    // that is checked below.
    report_.detail().elements.push_back(bandRule(0));
    report_.detail().elements.push_back(bandRule(40));
    report_.detail().elements.push_back(hRule(10, 0, 40));
    report_.setDataPipeline(&data_.openRelatorio());
    const pdftext::Document pdf = printPdf();
    ASSERT_EQ(pdf.pages.size(), 2u);
    const double scale = 6;  // pixels per mm
    const double top = margin + 20;  // below the page header
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const int rows = int(pdf.find(page, "LINHA").size());
        ASSERT_GT(rows, 0);
        const QImage image = pdftext::render(path("out.pdf"), page, scale);
        // Takes the darkest of the 5 by 5 pixels around the point, because an antialiased thin
        // line may fall between pixels and show as grey. Two pixels at this scale allow a third of
        // a millimetre each way.
        const auto inkAt = [&](double xMm, double yMm) {
            const int x = int(std::lround(xMm * scale)), y = int(std::lround(yMm * scale));
            int darkest = 255;
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy) darkest = std::min(darkest, qGray(image.pixel(x + dx, y + dy)));
            return darkest < 160;
        };
        const double bottom = top + rows * 10;
        // Half a millimetre is left out at both ends. That is three pixels, more than the two that
        // inkAt looks around a point, so no sample reaches past the rows.
        for (double y = top + 0.5; y < bottom - 0.5; y += 0.25) {
            ASSERT_TRUE(inkAt(margin, y)) << y;
            ASSERT_TRUE(inkAt(margin + 40, y)) << y;
        }
        // Row 1 has its lower line at 6.35 + 20 + 10 = 36.35 mm. Halfway between the upright
        // rules, just the level line can give ink.
        for (int row = 1; row <= rows; ++row) EXPECT_TRUE(inkAt(margin + 20, top + row * 10)) << row;
        // One millimetre is six pixels, out of inkAt's reach from the last line. The second probe
        // lies where one more row would have its line. The footer's elements start at 100 mm, so
        // they cannot darken either point.
        EXPECT_FALSE(inkAt(margin + 40, bottom + 1));
        EXPECT_FALSE(inkAt(margin + 20, bottom + 10));
    }
}

// Sizes 8 and 9 of the regular face and size 10 of the bold one: two font files, each embedded
// once (as a subset), not once per size.
TEST_F(Engine, EachFontFileIsEmbeddedOnceWhateverItsSizes) {
    data_.add(sample::lots(3));
    report_.setDataPipeline(&data_.openRelatorio());
    const pdftext::Document pdf = printPdf();
    QStringList files;
    for (const QString& font : pdf.fonts) files << font.section(u'+', 1);  // without the subset's tag
    // Sorting makes the comparison independent of the order in which the fonts are listed.
    // Duplicates stay in the list, so a file embedded twice would show up as a repeated name.
    files.sort();
    EXPECT_EQ(files.join(u',').toStdString(), "LiberationSans,LiberationSans-Bold");
    EXPECT_TRUE(pdf.allFontsEmbedded);
}

TEST_F(Engine, PrinterHonoursThePageRange) {
    data_.add(sample::lots(60));
    report_.setDataPipeline(&data_.openRelatorio());
    const pdftext::Document printed = printOnPrinter(2, 2);
    ASSERT_EQ(printed.pages.size(), 1u);
    EXPECT_EQ(printed.find(0, "27").size(), 1u);  // the first row of page 2
    // The page is the first in this file but must still carry its number in the whole report, 2.
    EXPECT_EQ(printed.nearest(0, "2", {margin + 172, 297 - margin - 6}).isNull(), false);
}

// A section appended to a report is part of one document on every device: after the report's
// last page in the PDF, on the screen, and in the printer's page range.
TEST_F(Engine, AnAppendedSectionFollowsTheLastPageOnEveryDevice) {
    data_.add(sample::lots(60));  // three pages
    report_.setDataPipeline(&data_.openRelatorio());
    Report back;
    // This report has just a detail band. It is handed over as a pointer and lives to the end of
    // the test, past every print below.
    back.detail().height = 50;
    back.detail().elements = {label("VERSO", {10, 10, 50, 5}, arial(10))};
    // The false lets the detail print once even when the query gives no rows, as the EmptyPipeline
    // cases show.
    back.setDataPipeline(&data_.openVerso(), false);
    report_.appendSection(&back);

    const pdftext::Document pdf = printPdf();
    ASSERT_EQ(pdf.pages.size(), 4u);
    EXPECT_EQ(pdf.count("VERSO"), 1);
    EXPECT_EQ(pdf.find(3, "VERSO").size(), 1u);

    report_.setDeviceType("Screen");
    report_.print();
    EXPECT_EQ(report_.pageCount(), 4);

    // The range crosses from one report into the other: page 3 holds the last lots and page 4 the
    // appended section. In the printed file they are pages 0 and 1.
    const pdftext::Document printed = printOnPrinter(3, 4);
    ASSERT_EQ(printed.pages.size(), 2u);
    EXPECT_EQ(printed.find(1, "VERSO").size(), 1u);
    EXPECT_EQ(printed.find(0, "VERSO").size(), 0u);
}

// What a document says can be worked out while it prints: every row once, in query order.
TEST_F(Engine, ThePipelineTellsEveryRowItReadsOnceInQueryOrder) {
    data_.add(sample::lots(34));
    platform::db::Query& q = data_.openRelatorio();
    const int sequence = q.fieldIndex("SEQUENCIA");
    QStringList expected;
    // This walk leaves the query at its end, so the run has to go back to the first row by itself
    // for the two lists to agree.
    for (q.first(); !q.eof(); q.next()) expected << q.value(sequence).toString();
    // Guards against two empty lists passing as equal.
    ASSERT_EQ(expected.size(), 34);
    report_.setDataPipeline(&q);
    QStringList heard;
    // The row's values come in the order of the query's fields, so the index taken from the query
    // picks the same column here.
    report_.dataPipeline().rowRead = [&](const QVector<QVariant>& values) { heard << values.value(sequence).toString(); };
    printPdf();
    EXPECT_EQ(heard.join(' ').toStdString(), expected.join(' ').toStdString());
}

TEST_F(Engine, CancellingThePrintDialogPrintsNothing) {
    data_.add(sample::lots(3));
    report_.setDataPipeline(&data_.openRelatorio());
    report_.setDeviceType("Printer");
    report_.setShowPrintDialog(true);
    int runs = 0;
    report_.beforePrint = [&] { ++runs; };
    // print blocks in the modal dialog, so it runs inside answerModals, which presses Cancel for
    // it.
    const auto seen = testsupport::answerModals([&] { report_.print(); },
                                                [](QWidget* dialog) { testsupport::clickButton(dialog, "Cancel"); });
    EXPECT_EQ(seen.size(), 1);
    // Cancelling must end the run before beforePrint is called, so the dialog has to come first.
    EXPECT_EQ(runs, 0);
}

class EmptyPipeline : public Engine, public ::testing::WithParamInterface<bool> {};

// No lots are added, so the query is empty. Header and footer print on one page either way, and
// the flag decides whether the detail band joins them.
TEST_P(EmptyPipeline, SkipWhenNoRecordsDecidesWhetherTheDetailPrintsOnce) {
    const bool skip = GetParam();
    report_.setDataPipeline(&data_.openRelatorio(), skip);
    const pdftext::Document pdf = printPdf();
    ASSERT_EQ(pdf.pages.size(), 1u);
    EXPECT_EQ(pdf.count("CABECALHO"), 1);
    EXPECT_EQ(pdf.count("LINHA"), skip ? 0 : 1);
    EXPECT_EQ(pdf.count("Pag.:"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engine, EmptyPipeline, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Skipped" : "PrintedOnce"; });

TEST_F(Engine, BeforePrintRunsFirstAndHiddenElementsDoNotPrint) {
    data_.add(sample::lots(2));
    report_.setDataPipeline(&data_.openRelatorio());
    // The element was named "ppSequencia", so the lookup must ignore case. Hiding it this late
    // must still take effect in the same run.
    report_.beforePrint = [this] { report_.findElement("PPSEQUENCIA")->visible = false; };
    const pdftext::Document pdf = printPdf();
    EXPECT_EQ(pdf.count("LINHA"), 2);
    // A 2 could come from the second lot's hidden field. The page number cannot be mistaken for
    // it, as there is one page and it prints 1.
    EXPECT_EQ(pdf.count("2"), 0);  // neither the lot numbers nor the hidden field's values
    EXPECT_EQ(report_.findElement("nothing"), nullptr);
}

// After each page: the pages done and the rows printed on them and before.
TEST_F(Engine, AfterPageTellsThePagesAndTheRowsPrintedSoFar) {
    data_.add(sample::lots(60));
    report_.setDataPipeline(&data_.openRelatorio());
    QStringList calls;
    // Each call is kept as "pages:rows". With 26 rows to a page the three calls give 1:26, 2:52
    // and 3:60.
    report_.afterPage = [&](int pages, int rows) { calls << QStringLiteral("%1:%2").arg(pages).arg(rows); };
    const pdftext::Document pdf = printPdf();
    QStringList printed;
    int rows = 0;
    // The expected calls are worked out from the rows found in the PDF. The += inside the argument
    // carries the sum from page to page.
    for (int page = 0; page < int(pdf.pages.size()); ++page)
        printed << QStringLiteral("%1:%2").arg(page + 1).arg(rows += int(pdf.find(page, "LINHA").size()));
    EXPECT_EQ(calls.join(' ').toStdString(), printed.join(' ').toStdString());
    EXPECT_TRUE(calls.last().endsWith(":60"));
}

TEST_F(Engine, AWordWiderThanItsBoxIsBrokenInsideTheBox) {
    sample::Lot lot = sample::lots(1).front();
    // Sixty digits without a space give the memo no place to wrap, so it has to break inside the
    // word to stay in its 20 mm box.
    lot.atestadoSanitario = QString(60, u'9');
    data_.add({lot});
    report_.detail().elements.push_back(memo("ATESTADO_SANITARIO", {60, 0, 20, 5}, arial(8)));
    report_.setDataPipeline(&data_.openRelatorio());
    const pdftext::Document pdf = printPdf();
    QString printed;
    for (const auto& w : pdf.pages[0]) {
        // Nothing else on the page starts with a 9: the lot and page numbers are 1, and a date's
        // day starts with 0 to 3. Joining the pieces in reading order must give back all sixty
        // digits, none lost or repeated.
        if (!w.text.startsWith(u'9')) continue;
        EXPECT_GE(w.mm.left(), margin + 60 - 0.3);
        EXPECT_LE(w.mm.right(), margin + 80 + 0.3);
        printed += w.text;
    }
    EXPECT_EQ(printed.toStdString(), std::string(60, '9'));
}

TEST_F(Engine, FailedRunKeepsThePreviousFile) {
    data_.add(sample::lots(3));
    {
        // The braces close the file before the run, so its content is on disk by then.
        QFile old(path("out.pdf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous report");
    }
    // The column is not in the query, so the run fails after it has begun, and the error must name
    // the column.
    report_.detail().elements.push_back(field("NO_SUCH_COLUMN", {60, 0, 20, 5}, arial(8)));
    report_.setDataPipeline(&data_.openRelatorio());
    try {
        printPdf();
        FAIL() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_TRUE(e.message().contains("NO_SUCH_COLUMN")) << e.message().toStdString();
    }
    // The old report must be intact, so a run may not truncate or replace its target before it has
    // succeeded.
    QFile old(path("out.pdf"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll().toStdString(), "previous report");
}

TEST_F(Engine, UnwritableTargetsRaiseAndNameThePath) {
    report_.setDataPipeline(&data_.openRelatorio());
    report_.setDeviceType("PDF");
    // The targets are a file in a folder that does not exist, a path that is itself a folder, and
    // no name at all.
    for (const QString& target : {path("missing/out.pdf"), dir_.path(), QString()}) {
        SCOPED_TRACE(target.toStdString());
        report_.setTextFileName(target);
        try {
            report_.print();
            // Unlike FAIL, this does not leave the test, so the remaining targets are still tried.
            ADD_FAILURE() << "no error";
        } catch (const platform::Exception& e) {
            EXPECT_TRUE(e.message().contains(target)) << e.message().toStdString();
        }
    }
    EXPECT_THROW(report_.setDeviceType("Fax"), platform::Exception);
    // A refused device type must leave the one set before in place.
    EXPECT_EQ(report_.deviceType().toStdString(), "PDF");
}

}  // namespace

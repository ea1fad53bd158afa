/*
 * Drives a report to its output: PDF file, printer or screen. Each of them passes a callback to
 * runDocument(), which lays out the report and then its sections and delivers the pages one by
 * one. PDF and printer paint a page as it arrives, while the screen stores it in `screen_`. That
 * store is filled on demand by pageCount() and dropped by print() and printTo().
 */
#include "platform/report/Report.h"

#include "platform/app/Exceptions.h"
#include "platform/app/Logging.h"
#include "platform/report/PainterDevice.h"
#include "platform/report/Pagination.h"
#include "platform/report/PdfDevice.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace platform::report {

namespace {

const QString screenDevice = QStringLiteral("Screen");
const QString printerDevice = QStringLiteral("Printer");
const QString pdfDevice = QStringLiteral("PDF");
const QString pdfFileDevice = QStringLiteral("PDFFile");

Element* findIn(Band& band, const QString& name) {
    for (Element& e : band.elements)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

void run(Report& report, const detail::PageSink& sink) {
    // Comes before pagination reads the page set-up and the bands, so changes made here shape the
    // layout.
    if (report.beforePrint) report.beforePrint();
    if (!report.afterPage) {
        detail::paginate(report, sink);
        return;
    }
    int pagesDone = 0;
    detail::paginate(report, [&](detail::Page&& page) {
        // Read first, because the sink takes the page over. Both counts start again for each
        // section.
        const int rowsDone = page.rowsDone;
        sink(std::move(page));
        report.afterPage(++pagesDone, rowsDone);
    });
}

// Runs the report and then its sections, handing each page with the set-up it is laid out on.
void runDocument(Report& report, const std::function<void(detail::Page&&, const PageSetup&)>& sink) {
    run(report, [&](detail::Page&& page) { sink(std::move(page), report.pageSetup()); });
    // Sections may have sections of their own, printed depth first. A report must not be reachable
    // from itself, or this never ends.
    for (Report* section : report.sections()) runDocument(*section, sink);
}

}  // namespace

struct Report::ScreenPages {
    struct Laid {
        detail::Page page;
        // Points into the report that laid the page out, so a section must outlive the stored
        // pages.
        const PageSetup* setup;
    };
    std::vector<Laid> pages;
};

Report::Report() = default;
// Defined here because destroying `screen_` needs the complete ScreenPages type.
Report::~Report() = default;

Group& Report::group(const QString& field) {
    if (!group_) group_.emplace();
    group_->field = field;
    // A later call with another field regroups the same Group and keeps its header and footer.
    return *group_;
}

void Report::setDataPipeline(db::Query* query, bool skipWhenNoRecords) {
    pipeline_.query = query;
    pipeline_.skipWhenNoRecords = skipWhenNoRecords;
}

Element* Report::findElement(const QString& name) {
    // The order decides between equal names: the first match wins, group bands last. Sections are
    // not searched.
    std::vector<Band*> bands{&pageHeader_, &detail_, &summary_, &pageFooter_};
    if (group_) {
        bands.push_back(&group_->header);
        bands.push_back(&group_->footer);
    }
    for (Band* band : bands)
        if (Element* e = findIn(*band, name)) return e;
    return nullptr;
}

void Report::setDeviceType(const QString& type) {
    for (const QString& known : {screenDevice, printerDevice, pdfDevice, pdfFileDevice}) {
        if (type.compare(known, Qt::CaseInsensitive) == 0) {
            // Stores the listed spelling, so "pdffile" becomes "PDFFile" and print() can compare
            // exactly.
            deviceType_ = known;
            return;
        }
    }
    throw Exception(QStringLiteral("Unknown report device \"%1\"").arg(type));
}

void Report::print() {
    screen_.reset();
    if (deviceType_ == screenDevice) {
        // Called for its effect: the pages were just dropped, so this lays them out again.
        pageCount();
    } else if (deviceType_ == printerDevice) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDuplex(QPrinter::DuplexNone);  // one-sided unless the user asks otherwise
        if (pageSetup_.printerName.compare(QStringLiteral("Default"), Qt::CaseInsensitive) != 0)
            printer.setPrinterName(pageSetup_.printerName);
        if (showPrintDialog_) {
            QPrintDialog dialog(&printer);
            dialog.setOption(QAbstractPrintDialog::PrintPageRange);
            if (dialog.exec() != QDialog::Accepted) return;
        }
        printTo(printer);
    } else {
        writePdf();
    }
}

void Report::writePdf() {
    if (textFileName_.isEmpty()) throw Exception(QStringLiteral("No file name was given for the report's PDF output"));
    QElapsedTimer timer;
    timer.start();
    detail::PdfDevice pdf(textFileName_, pageSetup_.paperMm, pageSetup_.documentName);
    int pages = 0;
    runDocument(*this, [&](detail::Page&& page, const PageSetup& setup) {
        // Ends the previous page, so three pages make two calls; finish() draws what the last page
        // still has pending.
        if (pages++ > 0) pdf.endPage();
        detail::paintPage(page, setup, pdf);
    });
    pdf.finish();
    qCDebug(lcPdf).noquote() << "wrote" << textFileName_ << pages << "pages in" << timer.elapsed() << "ms";
}

void Report::printTo(QPrinter& printer) {
    screen_.reset();
    // Positions count from the paper's corner, so the printer must add no margins of its own.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(pageSetup_.paperMm, QPageSize::Millimeter));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setDocName(pageSetup_.documentName);
    const int fromPage = printer.fromPage(), toPage = printer.toPage();  // 0: no range chosen
    QPainter painter;
    if (!painter.begin(&printer))
        throw Exception(QStringLiteral("Cannot print on \"%1\"").arg(printer.printerName()));
    {
        // The device restores the painter's state when it goes: before the painter ends.
        detail::PainterDevice device(painter, printer.resolution() / 25.4);
        bool firstPage = true;
        int pageInDocument = 0;
        runDocument(*this, [&](detail::Page&& page, const PageSetup& setup) {
            ++pageInDocument;
            // Skipped pages are still laid out, which keeps page numbers and callbacks the same.
            // For a range of 2 to 3, only page 3 calls newPage().
            if ((fromPage > 0 && pageInDocument < fromPage) || (toPage > 0 && pageInDocument > toPage)) return;
            if (!firstPage) printer.newPage();
            firstPage = false;
            detail::paintPage(page, setup, device);
        });
    }
    painter.end();
}

int Report::pageCount() {
    if (!screen_) {
        auto screen = std::make_unique<ScreenPages>();
        runDocument(*this, [&](detail::Page&& page, const PageSetup& setup) {
            screen->pages.push_back({std::move(page), &setup});
        });
        // Stored only when complete: if the layout throws, the next call starts afresh.
        screen_ = std::move(screen);
    }
    return int(screen_->pages.size());
}

void Report::paintPage(int index, QPainter& painter, double pixelsPerMm) {
    // pageCount() also lays the pages out when needed, so `screen_` is set below.
    if (index < 0 || index >= pageCount()) return;
    detail::PainterDevice device(painter, pixelsPerMm);
    const ScreenPages::Laid& laid = screen_->pages[size_t(index)];
    detail::paintPage(laid.page, *laid.setup, device);
}

}  // namespace platform::report

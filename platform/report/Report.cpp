#include "platform/report/Report.h"

#include "platform/app/Exceptions.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Pagination.h"
#include "platform/system/CompleteFile.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

namespace platform::report {

namespace {

constexpr int pdfResolution = 1200;

const QString screenDevice = QStringLiteral("Screen");
const QString printerDevice = QStringLiteral("Printer");
const QString pdfDevice = QStringLiteral("PDF");
const QString pdfFileDevice = QStringLiteral("PDFFile");

Element* findIn(Band& band, const QString& name) {
    for (Element& e : band.elements)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

QString nativePath(const QString& path) { return QDir::toNativeSeparators(path); }

// Runs a step of the file layer, whose failures are std::runtime_error, raising them as the
// report's own exception.
template <class Step>
auto asReportError(Step&& step) {
    try {
        return step();
    } catch (const Exception&) {
        throw;
    } catch (const std::exception& e) {
        throw Exception(QString::fromLocal8Bit(e.what()));
    }
}

void run(Report& report, const detail::PageSink& sink) {
    if (report.beforePrint) report.beforePrint();
    detail::paginate(report, sink);
}

}  // namespace

struct Report::ScreenPages {
    std::vector<detail::Page> pages;
};

Report::Report() = default;
Report::~Report() = default;

Group& Report::group(const QString& field) {
    if (!group_) group_.emplace();
    group_->field = field;
    return *group_;
}

void Report::setDataPipeline(db::Query* query, bool skipWhenNoRecords) {
    pipeline_.query = query;
    pipeline_.skipWhenNoRecords = skipWhenNoRecords;
}

Element* Report::findElement(const QString& name) {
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
            deviceType_ = known;
            return;
        }
    }
    throw Exception(QStringLiteral("Unknown report device \"%1\"").arg(type));
}

void Report::print() {
    screen_.reset();
    if (deviceType_ == screenDevice) {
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
    // Written beside the target and renamed at the end, every write, the flush and the close
    // checked: a failed run or a full disk leaves no half file behind.
    system::CompleteFile target =
        asReportError([&] { return system::CompleteFile(QFile::encodeName(textFileName_).toStdString()); });
    QFile file;
    if (!file.open(target.stream(), QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Cannot create the file \"%1\": %2").arg(nativePath(textFileName_), file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setResolution(pdfResolution);
        writer.setPageSize(QPageSize(pageSetup_.paperMm, QPageSize::Millimeter));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        writer.setTitle(pageSetup_.documentName);
        QPainter painter;
        if (!painter.begin(&writer))
            throw Exception(QStringLiteral("Cannot write the PDF file \"%1\"").arg(nativePath(textFileName_)));
        bool firstPage = true;
        run(*this, [&](detail::Page&& page) {
            if (!firstPage) writer.newPage();
            firstPage = false;
            detail::paintPage(page, pageSetup_, painter, pdfResolution / 25.4);
        });
        painter.end();
    }
    if (!file.flush() || file.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Cannot write the file \"%1\": %2").arg(nativePath(textFileName_), file.errorString()));
    file.close();
    asReportError([&] { target.commit(); });
}

void Report::printTo(QPrinter& printer) {
    screen_.reset();
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(pageSetup_.paperMm, QPageSize::Millimeter));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setDocName(pageSetup_.documentName);
    const int fromPage = printer.fromPage(), toPage = printer.toPage();  // 0: no range chosen
    QPainter painter;
    if (!painter.begin(&printer))
        throw Exception(QStringLiteral("Cannot print on \"%1\"").arg(printer.printerName()));
    bool firstPage = true;
    run(*this, [&](detail::Page&& page) {
        if ((fromPage > 0 && page.number < fromPage) || (toPage > 0 && page.number > toPage)) return;
        if (!firstPage) printer.newPage();
        firstPage = false;
        detail::paintPage(page, pageSetup_, painter, printer.resolution() / 25.4);
    });
    painter.end();
}

int Report::pageCount() {
    if (!screen_) {
        auto screen = std::make_unique<ScreenPages>();
        run(*this, [&](detail::Page&& page) { screen->pages.push_back(std::move(page)); });
        screen_ = std::move(screen);
    }
    return int(screen_->pages.size());
}

void Report::paintPage(int index, QPainter& painter, double pixelsPerMm) {
    if (index < 0 || index >= pageCount()) return;
    detail::paintPage(screen_->pages[size_t(index)], pageSetup_, painter, pixelsPerMm);
}

}  // namespace platform::report

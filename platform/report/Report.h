#pragma once
// The band report: page set-up, bands in printing order, one group level, a data pipeline over
// a query, and the output devices.
//
// Printing order on every page: page header at the top, page footer at the bottom; in between,
// for each row of the pipeline (in query order) the group header when the group field changes,
// the detail band, the group footer after the group's last row, and the summary once after the
// last row. Header and footer fields show the row that is current when the page starts.
//
// Sections: reports appended with appendSection print after this report's last page, each with
// its own bands, pipeline and page numbers, as one document on every device (one PDF file, one
// print job, one set of pages on the screen), on this report's paper when printed.
//
// Devices (setDeviceType):
//   "PDFFile" / "PDF"  print() writes the PDF file named by setTextFileName (fonts embedded as
//                      subsets, no encryption); the file is replaced only when complete.
//   "Printer"          print() prints on the default printer, after the print dialog when
//                      setShowPrintDialog(true) (cancelling it prints nothing).
//   "Screen"           print() lays the pages out for a viewer, which then asks pageCount() and
//                      paintPage(); pages are painted on demand.
// Every failure raises platform::Exception (an unwritable file names the path).
#include "platform/report/ReportLayout.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;

namespace platform::db {
class Query;
}

namespace platform::report {

// Feeds the report with the rows of an open query, from its first row, in query order.
struct DataPipeline {
    db::Query* query = nullptr;
    // Without rows: true prints no detail band; false prints the detail band once, with empty fields.
    bool skipWhenNoRecords = true;
    // Hears every row read from the query, in order, with its values by column.
    std::function<void(const QVector<QVariant>& values)> rowRead;
};

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    PageSetup& pageSetup() { return pageSetup_; }
    const PageSetup& pageSetup() const { return pageSetup_; }
    Band& pageHeader() { return pageHeader_; }
    Band& detail() { return detail_; }
    Band& summary() { return summary_; }
    Band& pageFooter() { return pageFooter_; }
    // The report's group on `field` (one level), created on first call.
    Group& group(const QString& field);
    const std::optional<Group>& group() const { return group_; }

    DataPipeline& dataPipeline() { return pipeline_; }
    void setDataPipeline(db::Query* query, bool skipWhenNoRecords = true);

    // Prints `section` (owned by the caller) after this report's pages, in the same document.
    void appendSection(Report* section) { sections_.push_back(section); }
    const std::vector<Report*>& sections() const { return sections_; }

    // The element of that component name in any band, or nullptr.
    Element* findElement(const QString& name);

    // Runs right before the report lays out its pages (fill labels, hide elements, ...).
    std::function<void()> beforePrint;
    // Runs after each page is laid out and handed to the device, with the number of pages done
    // and of the rows printed so far (a row that continues on the next page counts there).
    std::function<void(int pagesDone, int rowsDone)> afterPage;

    void setDeviceType(const QString& type);  // "Screen", "Printer", "PDF" or "PDFFile"
    QString deviceType() const { return deviceType_; }
    void setTextFileName(const QString& path) { textFileName_ = path; }
    QString textFileName() const { return textFileName_; }
    void setShowPrintDialog(bool on) { showPrintDialog_ = on; }
    bool showPrintDialog() const { return showPrintDialog_; }

    // Prints to the current device (see above).
    void print();
    // Prints on a printer the caller set up, honouring its page range (pages counted over the
    // whole document).
    void printTo(QPrinter& printer);

    // Screen device: the pages of the last run, sections included. Every print() or printTo() drops them, so that
    // the next call lays the pages out again from the pipeline's current rows.
    int pageCount();
    // Paints page `index` (0-based) with the page's top-left corner at the painter's origin, at
    // `pixelsPerMm` painter units per millimetre.
    void paintPage(int index, QPainter& painter, double pixelsPerMm);
    QSizeF pageSizeMm() const { return pageSetup_.paperMm; }

private:
    struct ScreenPages;
    void writePdf();

    PageSetup pageSetup_;
    Band pageHeader_, detail_, summary_, pageFooter_;
    std::optional<Group> group_;
    DataPipeline pipeline_;
    QString deviceType_ = QStringLiteral("Screen");
    QString textFileName_;
    bool showPrintDialog_ = true;
    std::unique_ptr<ScreenPages> screen_;
    std::vector<Report*> sections_;
};

}  // namespace platform::report

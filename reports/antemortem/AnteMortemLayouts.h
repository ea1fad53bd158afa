#pragma once
// The two pages of the ante-mortem report: the front page (`ppReport1`), which lists the
// programmed slaughter lot by lot from the report query, and the back page (`ppReportVerso`),
// the form the official veterinarian fills in by hand at the inspection.
#include "platform/report/Report.h"

#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace platform::db {
class Query;
}

// Component name of the travel-time field of the front page's detail band.
inline constexpr char kTravelTimeField[] = "ppDBText18";

// The room for the stamp and signature above the signature line of "Carimbo e Assinatura" on
// every front page, in millimetres from the page's top left corner.
QRectF anteMortemSignatureAreaMm();

// Bands and elements of each page, without data.
void layOutAnteMortemFront(platform::report::Report& ppReport1);
void layOutAnteMortemBack(platform::report::Report& ppReportVerso);

// Each page laid out over its open query, ready for any device: the front page from the report
// query `Q_Relatorio`, the travel time left empty when `hideTravelTime`; the back page once
// for `Q_verso`.
void prepareAnteMortemFront(platform::report::Report& ppReport1, platform::db::Query& qRelatorio, bool hideTravelTime);
void prepareAnteMortemBack(platform::report::Report& ppReportVerso, platform::db::Query& qVerso);

// The front pages of each firm's query, firm after firm, each firm's pages numbered from 1, then
// `back`: the first report holds the others as its sections, so that printing it prints the whole
// document. There is at least one firm.
std::vector<std::unique_ptr<platform::report::Report>> prepareAnteMortemFronts(
    const std::vector<platform::db::Query*>& fronts, bool hideTravelTime, platform::report::Report& back);

// Write each page to a PDF file (an existing file is replaced); `pageDone`, when given, hears of
// every page written and of the rows printed so far. Failures raise platform::Exception.
void printAnteMortemFront(platform::db::Query& qRelatorio, bool hideTravelTime, const QString& pdfPath,
                          const std::function<void(int pagesDone, int rowsDone)>& pageDone = {});
void printAnteMortemBack(platform::db::Query& qVerso, const QString& pdfPath,
                         const std::function<void(int pagesDone, int rowsDone)>& pageDone = {});

struct AnteMortemPageCounts {
    int front = 0;
    int back = 0;
};

// Both pages in one PDF file, the front pages of every firm first: one document embeds each font
// once, for the pages of both. `pageDone` hears of every page written, counted per page kind, and
// of the lot rows printed so far over all firms; `backStarts` runs when the front pages are done;
// `rowRead`, when set, hears every row of the report queries the front pages print. Failures raise
// platform::Exception.
AnteMortemPageCounts printAnteMortemDocument(const std::vector<platform::db::Query*>& fronts, bool hideTravelTime,
                                             platform::db::Query& qVerso, const QString& pdfPath,
                                             const std::function<void(int pagesDone, int lotRowsDone)>& pageDone,
                                             const std::function<void()>& backStarts,
                                             const std::function<void(const QVector<QVariant>&)>& rowRead = {});

#pragma once
// The two pages of the ante-mortem report: the front page (`ppReport1`), which lists the
// programmed slaughter lot by lot from the report query, and the back page (`ppReportVerso`),
// the form the official veterinarian fills in by hand at the inspection.
#include "platform/report/Report.h"

#include <QString>
#include <functional>

namespace platform::db {
class Query;
}

// Component name of the travel-time field of the front page's detail band.
inline constexpr char kTravelTimeField[] = "ppDBText18";

// Bands and elements of each page, without data.
void layOutAnteMortemFront(platform::report::Report& ppReport1);
void layOutAnteMortemBack(platform::report::Report& ppReportVerso);

// Each page laid out over its open query, ready for any device: the front page from the report
// query `Q_Relatorio`, the travel time left empty when `hideTravelTime`; the back page once
// for `Q_verso`.
void prepareAnteMortemFront(platform::report::Report& ppReport1, platform::db::Query& qRelatorio, bool hideTravelTime);
void prepareAnteMortemBack(platform::report::Report& ppReportVerso, platform::db::Query& qVerso);

// Write each page to a PDF file (an existing file is replaced); `pageDone`, when given, hears of
// every page written. Failures raise platform::Exception.
void printAnteMortemFront(platform::db::Query& qRelatorio, bool hideTravelTime, const QString& pdfPath,
                          const std::function<void(int pagesDone)>& pageDone = {});
void printAnteMortemBack(platform::db::Query& qVerso, const QString& pdfPath,
                         const std::function<void(int pagesDone)>& pageDone = {});

struct AnteMortemPageCounts {
    int front = 0;
    int back = 0;
};

// Both pages in one PDF file, the front pages first: one document embeds each font once, for
// the pages of both. `pageDone` hears of every page written, counted per page kind;
// `backStarts` runs when the front pages are done; `rowRead`, when set, hears every row of the
// report query the front pages print. Failures raise platform::Exception.
AnteMortemPageCounts printAnteMortemDocument(platform::db::Query& qRelatorio, bool hideTravelTime,
                                             platform::db::Query& qVerso, const QString& pdfPath,
                                             const std::function<void(int pagesDone)>& pageDone,
                                             const std::function<void()>& backStarts,
                                             const std::function<void(const QVector<QVariant>&)>& rowRead = {});

#pragma once
// Lays the bands of a report out on pages, one page at a time, handing each finished page to a
// sink: a PDF or a printer paints it and forgets it, the screen keeps it for the viewer.
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"
#include "platform/report/TextMetrics.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace platform::report::detail {

// A band filled with one row: the lines of its memos and the height it grows to.
struct MeasuredBand {
    struct MemoLines {
        const Element* element;
        QStringList lines;
        LineMetrics metrics;
    };
    const Band* band = nullptr;
    Row row;
    std::vector<MemoLines> memos;

    double fullHeight() const;
    // Height of the part that carries the memo lines from `starts` on (a continued part).
    double restHeight(const std::vector<int>& starts) const;
    // Lines of each memo, from `starts` on, that fit above `available` mm of the band's part.
    std::vector<int> linesFitting(const std::vector<int>& starts, double available) const;
};

// The part of a band printed on one page.
struct BandSlice {
    std::shared_ptr<const MeasuredBand> band;
    bool first = true;             // the first part prints every element, continued parts only memos and stretching rules
    std::vector<int> from, to;     // memo lines printed here, per memo
    double top = 0;                // mm below the top margin
    double height = 0;
};

struct Page {
    int number = 0;
    std::vector<BandSlice> slices;
    int rowsDone = 0;  // rows whose detail band is printed to its end, on this page or before
};

using PageSink = std::function<void(Page&&)>;

std::shared_ptr<const MeasuredBand> measureBand(const Band& band, const Row& row);

// Reads every row of the report's pipeline and emits its pages in order.
void paginate(Report& report, const PageSink& sink);

}  // namespace platform::report::detail

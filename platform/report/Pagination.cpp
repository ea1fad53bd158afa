/*
 * Turns rows into pages: bands are measured against a row, stacked down the page, and each
 * finished page goes to the sink before the next begins. Paginator keeps the state of the page
 * being filled, with a cursor that moves from the page header down to the page footer. startPage()
 * sets those bounds, place() advances the cursor and splits memos between lines, and finishPage()
 * adds the footer and hands the page over.
 */
#include "platform/report/Pagination.h"

#include <algorithm>
#include <cmath>

namespace platform::report::detail {

namespace {

// Slack for rounding, so that a band exactly as high as the room left still fits.
constexpr double epsilon = 1e-6;

// Room a memo keeps below itself inside the band, kept when the band grows.
double gapBelow(const Band& band, const Element& e) { return std::max(0.0, band.height - e.box.bottom()); }

std::shared_ptr<const MeasuredBand> measured(const Band& band, const Row& row) {
    return band.visible ? measureBand(band, row) : nullptr;
}

// Null equals only null, so neighbouring rows without a group value form one group.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return a == b;
}

class Paginator {
public:
    Paginator(Report& report, const PageSink& sink)
        : report_(report), sink_(sink), printableHeight_(report.pageSetup().printableMm().height()) {}

    void run() {
        RowSource rows(report_.dataPipeline());
        // A report without rows still gets a page, its header and footer filled from an empty row.
        startPage(rows.peek() ? *rows.peek() : Row());
        Row last;
        while (rows.peek()) {
            if (report_.group()) {
                placeGroup(rows, last);
            } else {
                last = rows.take();
                place(measured(report_.detail(), last));
            }
        }
        place(measured(report_.summary(), last));
        finishPage();
    }

private:
    double available() const { return bodyBottom_ - cursor_; }
    double capacity() const { return bodyBottom_ - bodyTop_; }

    void startPage(const Row& row) {
        page_ = Page{++pageNumber_, {}};
        header_ = measured(report_.pageHeader(), row);
        footer_ = measured(report_.pageFooter(), row);
        // Measured per page, as header and footer can grow with their row. With 250 mm printable,
        // a 20 mm header and a 10 mm footer, the body runs from 20 to 240.
        bodyTop_ = header_ ? header_->fullHeight() : 0;
        bodyBottom_ = printableHeight_ - (footer_ ? footer_->fullHeight() : 0);
        cursor_ = bodyTop_;
        // Turns true once a band has ended in this body; until then a new page would only leave an
        // empty one behind.
        bodyUsed_ = false;
        if (header_) addWhole(header_, 0);
    }

    void finishPage() {
        if (footer_) addWhole(footer_, bodyBottom_);
        page_.rowsDone = rowsDone_;
        sink_(std::move(page_));
    }

    void newPage(const Row& row) {
        finishPage();
        startPage(row);
    }

    void addSlice(const std::shared_ptr<const MeasuredBand>& band, bool first, std::vector<int> from,
                  std::vector<int> to, double top, double height) {
        page_.slices.push_back(BandSlice{band, first, std::move(from), std::move(to), top, height});
    }

    void addWhole(const std::shared_ptr<const MeasuredBand>& band, double top) {
        addSlice(band, true, std::vector<int>(band->memos.size(), 0), allLines(*band), top, band->fullHeight());
    }

    static std::vector<int> allLines(const MeasuredBand& band) {
        std::vector<int> ends;
        for (const auto& m : band.memos) ends.push_back(int(m.lines.size()));
        return ends;
    }

    // Places a band below the previous one; a band taller than the room left prints what fits
    // of its memos and continues at the top of the next page.
    void place(const std::shared_ptr<const MeasuredBand>& band) {
        if (!band) return;
        std::vector<int> starts(band->memos.size(), 0);
        bool first = true;
        for (;;) {
            const double height = first ? band->fullHeight() : band->restHeight(starts);
            if (height <= available() + epsilon) {
                addSlice(band, first, starts, allLines(*band), cursor_, height);
                cursor_ += height;
                bodyUsed_ = true;
                countIfRow(*band);
                return;
            }
            // Say a 10 mm band has a memo starting at 2 mm, with 2 mm kept below and nine lines of
            // 4 mm: it needs 40 mm. With 25 mm left, five lines print here; the other four take 2
            // + 16 + 2 = 20 mm on the next page.
            const std::vector<int> fit = band->linesFitting(starts, available());
            const bool someLinesFit = std::any_of(fit.begin(), fit.end(), [](int n) { return n > 0; });
            // The first part carries the band's fixed elements: it needs the band's own height.
            if (someLinesFit && (!first || available() + epsilon >= band->band->height)) {
                std::vector<int> ends = starts;
                for (size_t i = 0; i < ends.size(); ++i) ends[i] += fit[i];
                addSlice(band, first, starts, ends, cursor_, available());
                starts = std::move(ends);
                first = false;
            } else if (!bodyUsed_) {
                // Taller than a whole page with nothing to split at: printed, cut by the footer.
                addSlice(band, first, starts, allLines(*band), cursor_, height);
                // The cursor is now past the body's end, so available() is negative and the next
                // band starts a new page.
                cursor_ += height;
                bodyUsed_ = true;
                countIfRow(*band);
                return;
            }
            // The new page's header shows this band's row, not the last one read: placeGroup()
            // reads ahead.
            newPage(band->row);
        }
    }

    void countIfRow(const MeasuredBand& band) {
        // Called only where a band ends, so a split row counts on the page with its last part.
        if (band.band == &report_.detail()) ++rowsDone_;
    }

    // One group: its header, its rows, its footer. A group that fits on a page but not on the
    // rest of this one starts a new page; a longer one flows on from here.
    void placeGroup(RowSource& rows, Row& last) {
        const Group& group = *report_.group();
        // Copied, because the key, the group header and a new page need this row after reading has
        // moved on.
        const Row first = *rows.peek();
        const QVariant key = first.value(group.field);
        const auto inGroup = [&](const Row* row) { return row && sameValue(row->value(group.field), key); };

        const auto header = measured(group.header, first);
        std::vector<std::shared_ptr<const MeasuredBand>> details;
        double height = header ? header->fullHeight() : 0;
        bool complete = false;
        // Reads ahead until the group ends or outgrows a page body, so a long group is not held
        // whole. With 250 mm of body, a 10 mm header and 6 mm rows, it stops after row 41, at 256
        // mm. The group's end is tested first, so `complete` is right even then.
        while (!(complete = !inGroup(rows.peek())) && height <= capacity()) {
            last = rows.take();
            if (auto detail = measured(report_.detail(), last)) {
                height += detail->fullHeight();
                details.push_back(std::move(detail));
            }
        }
        std::shared_ptr<const MeasuredBand> footer;
        if (complete) {
            footer = measured(group.footer, last);
            if (footer) height += footer->fullHeight();
        }
        const bool fitsOnAPage = complete && height <= capacity() + epsilon;
        // The first row counts with its design height only, since its memos can continue on the
        // next page. This applies with or without keepTogether.
        const double headWithFirstRow =
            (header ? header->fullHeight() : 0) + (details.empty() ? 0 : details.front()->band->height);
        if (bodyUsed_ && ((group.keepTogether && fitsOnAPage && height > available() + epsilon) ||
                          headWithFirstRow > available() + epsilon))
            newPage(first);

        place(header);
        for (const auto& detail : details) place(detail);
        if (!complete) {
            while (inGroup(rows.peek())) {
                last = rows.take();
                place(measured(report_.detail(), last));
            }
            footer = measured(group.footer, last);
        }
        place(footer);
    }

    Report& report_;
    const PageSink& sink_;
    const double printableHeight_;
    Page page_;
    int rowsDone_ = 0;
    int pageNumber_ = 0;
    std::shared_ptr<const MeasuredBand> header_, footer_;
    double bodyTop_ = 0, bodyBottom_ = 0, cursor_ = 0;
    bool bodyUsed_ = false;
};

}  // namespace

// Never less than the design height. In a 10 mm band, a memo from 2 to 7 mm with three lines of 4
// mm needs 2 + 12 + 3 = 17 mm.
double MeasuredBand::fullHeight() const {
    double height = band->height;
    for (const auto& m : memos) {
        const QRectF& box = m.element->box;
        const double needed = std::max(box.height(), m.lines.size() * m.metrics.lineSpacing);
        height = std::max(height, box.top() + needed + gapBelow(*band, *m.element));
    }
    return height;
}

// A continued part ignores the design height: only memos with lines left count, each at its usual
// offset from the top.
double MeasuredBand::restHeight(const std::vector<int>& starts) const {
    double height = 0;
    for (size_t i = 0; i < memos.size(); ++i) {
        const int remaining = int(memos[i].lines.size()) - starts[i];
        if (remaining <= 0) continue;
        const Element& e = *memos[i].element;
        height = std::max(height, e.box.top() + remaining * memos[i].metrics.lineSpacing + gapBelow(*band, e));
    }
    return height;
}

std::vector<int> MeasuredBand::linesFitting(const std::vector<int>& starts, double available) const {
    std::vector<int> fit;
    for (size_t i = 0; i < memos.size(); ++i) {
        const int remaining = int(memos[i].lines.size()) - starts[i];
        const double room = available - memos[i].element->box.top();
        // Here epsilon is a fraction of a line: room for exactly three lines must not round down
        // to two.
        const int lines = room > 0 ? int(std::floor(room / memos[i].metrics.lineSpacing + epsilon)) : 0;
        fit.push_back(std::clamp(lines, 0, std::max(remaining, 0)));
    }
    return fit;
}

// The result points to the band and its elements, so these must stay in place while any page made
// from it is kept.
std::shared_ptr<const MeasuredBand> measureBand(const Band& band, const Row& row) {
    auto measured = std::make_shared<MeasuredBand>();
    measured->band = &band;
    measured->row = row;
    TextMetrics& metrics = TextMetrics::instance();
    for (const Element& e : band.elements) {
        if (!e.visible || e.kind != ElementKind::Memo) continue;
        const QString text = displayText(row.value(e.text), e.dateValue);
        measured->memos.push_back({&e, metrics.wrap(e.font, text, e.box.width()), metrics.lineMetrics(e.font)});
    }
    return measured;
}

void paginate(Report& report, const PageSink& sink) { Paginator(report, sink).run(); }

}  // namespace platform::report::detail

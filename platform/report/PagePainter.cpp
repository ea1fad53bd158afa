#include "platform/report/PagePainter.h"

#include <QDate>
#include <QPaintDevice>
#include <QPainter>

#include "platform/app/FormatSettings.h"

namespace platform::report::detail {

namespace {

constexpr double ruleWidthMm = 0.75 / 72 * 25.4;  // 0.75 point

// Restores the painter also when a value cannot be read in the middle of a page.
class SavedState {
public:
    explicit SavedState(QPainter& painter) : painter_(painter) { painter_.save(); }
    ~SavedState() { painter_.restore(); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    QPainter& painter_;
};

class SlicePainter {
public:
    SlicePainter(QPainter& painter, double pixelsPerMm, int pageNumber)
        : painter_(painter), scale_(pixelsPerMm), pageNumber_(pageNumber) {}

    void paint(const BandSlice& slice) {
        const MeasuredBand& band = *slice.band;
        size_t memo = 0;
        for (const Element& e : band.band->elements) {
            if (!e.visible) continue;
            if (e.kind == ElementKind::Memo) {
                paintMemo(band.memos[memo], slice.from[memo], slice.to[memo], slice.first);
                ++memo;
            } else if (e.kind == ElementKind::Line && e.stretchWithBand) {
                line(QPointF(e.box.left(), 0), QPointF(e.box.left(), slice.height));
            } else if (slice.first) {
                paintFixed(e, band.row);
            }
        }
    }

private:
    QPointF px(const QPointF& mm) const { return mm * scale_; }
    QRectF px(const QRectF& mm) const { return {mm.topLeft() * scale_, mm.size() * scale_}; }

    void line(const QPointF& from, const QPointF& to) { painter_.drawLine(px(from), px(to)); }

    void paintFixed(const Element& e, const Row& row) {
        switch (e.kind) {
            case ElementKind::Line:
                line(e.box.topLeft(), e.box.bottomRight());
                return;
            case ElementKind::Rectangle:
                painter_.drawRect(px(e.box));
                return;
            case ElementKind::Label:
                text(e, {e.text}, e.box, false);
                return;
            case ElementKind::Field:
                text(e, {displayText(row.value(e.text), e.dateValue)}, e.box, true);
                return;
            case ElementKind::PageNumber:
                text(e, {QString::number(pageNumber_)}, e.box, false);
                return;
            case ElementKind::CurrentDate:
                text(e, {QDate::currentDate().toString(formatSettings().shortDateFormat)}, e.box, false);
                return;
            case ElementKind::Memo:
                return;
        }
    }

    void paintMemo(const MeasuredBand::MemoLines& memo, int from, int to, bool firstPart) {
        if (to <= from) return;
        const QStringList lines = memo.lines.mid(from, to - from);
        QRectF box = memo.element->box;
        box.setHeight(std::max(box.height(), lines.size() * memo.metrics.lineSpacing));
        // A continued memo starts at the top of its box again; only a first part is centred.
        Element placed = *memo.element;
        if (!firstPart) placed.alignment = (placed.alignment & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
        text(placed, lines, box, false);
    }

    // Lines of text inside `box`, aligned in the element's own direction (turned for a rotated one).
    void text(const Element& e, const QStringList& lines, const QRectF& box, bool cutAtBox) {
        TextMetrics& metrics = TextMetrics::instance();
        const LineMetrics lm = metrics.lineMetrics(e.font);
        QFont font = metrics.font(e.font);
        font.setPointSizeF(e.font.pointSize * 25.4 * scale_ / painter_.device()->logicalDpiY());
        painter_.setFont(font);

        QRectF frame = box;
        const SavedState saved(painter_);
        if (e.rotated) {
            painter_.translate(px(box.topRight()));
            painter_.rotate(90);
            frame = QRectF(0, 0, box.height(), box.width());
        }
        const double blockHeight = (lines.size() - 1) * lm.lineSpacing + lm.ascent + lm.descent;
        double top = frame.top();
        if (e.alignment & Qt::AlignVCenter) top += (frame.height() - blockHeight) / 2;
        else if (e.alignment & Qt::AlignBottom) top = frame.bottom() - blockHeight;

        for (int i = 0; i < lines.size(); ++i) {
            const double width = metrics.width(e.font, lines[i]);
            if (cutAtBox && width > frame.width()) painter_.setClipRect(px(frame), Qt::IntersectClip);
            double x = frame.left();
            if (e.alignment & Qt::AlignHCenter) x += (frame.width() - width) / 2;
            else if (e.alignment & Qt::AlignRight) x = frame.right() - width;
            painter_.drawText(px(QPointF(x, top + lm.ascent + i * lm.lineSpacing)), lines[i]);
        }
    }

    QPainter& painter_;
    double scale_;
    int pageNumber_;
};

}  // namespace

void paintPage(const Page& page, const PageSetup& setup, QPainter& painter, double pixelsPerMm) {
    const SavedState saved(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPen pen(Qt::black);
    pen.setWidthF(ruleWidthMm * pixelsPerMm);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    SlicePainter slices(painter, pixelsPerMm, page.number);
    for (const BandSlice& slice : page.slices) {
        const SavedState sliceOrigin(painter);
        painter.translate(QPointF(setup.marginsMm.left(), setup.marginsMm.top() + slice.top) * pixelsPerMm);
        slices.paint(slice);
    }
}

}  // namespace platform::report::detail

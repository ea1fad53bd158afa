#include "platform/report/PagePainter.h"

#include "platform/app/FormatSettings.h"
#include "platform/report/TextMetrics.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace platform::report::detail {

namespace {

constexpr double ruleWidthMm = 0.75 / 72 * 25.4;  // 0.75 point
constexpr double smallestNumberPoints = 6;          // the smallest size a number still reads at

// Digits with an optional sign and one decimal separator: a value that must never lose a character.
bool isNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[-+]?\\d+([.,]\\d+)?$"));
    return number.match(text).hasMatch();
}

class SlicePainter {
public:
    SlicePainter(PageDevice& device, int pageNumber) : device_(device), pageNumber_(pageNumber) {}

    void paint(const BandSlice& slice, const QPointF& origin) {
        origin_ = origin;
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
    void line(const QPointF& from, const QPointF& to) { device_.rule(origin_ + from, origin_ + to, ruleWidthMm); }

    void paintFixed(const Element& e, const Row& row) {
        switch (e.kind) {
            case ElementKind::Line:
                line(e.box.topLeft(), e.box.bottomRight());
                return;
            case ElementKind::Rectangle:
                device_.rectangle(e.box.translated(origin_), ruleWidthMm);
                return;
            case ElementKind::Label:
                text(e, {e.text}, e.box, false);
                return;
            case ElementKind::Field: {
                const QString value = displayText(row.value(e.text), e.dateValue);
                if (isNumber(value)) number(e, value);
                else text(e, {value}, e.box, true);
                return;
            }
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

    // A number too wide for its box is drawn smaller, on the baseline of its own size, so that
    // every digit stands inside the box; below the smallest readable size it is drawn whole
    // past the box's edge rather than cut, for a number short of a digit is a wrong number.
    void number(const Element& e, const QString& value) {
        const double available = e.rotated ? e.box.height() : e.box.width();
        const double width = TextMetrics::instance().width(e.font, value);
        if (width <= available) {
            text(e, {value}, e.box, false);
            return;
        }
        Element fitted = e;
        // Quarter points keep the number of faces small; rounding down keeps the text inside.
        const double fitting = std::floor(e.font.pointSize * available / width * 4) / 4;
        fitted.font.pointSize = std::max(fitting, smallestNumberPoints);
        text(fitted, {value}, e.box, false, &e.font);
    }

    // Page position of a point given in the element's own frame (turned for a rotated one).
    QPointF onPage(const Element& e, const QRectF& box, const QPointF& p) const {
        if (!e.rotated) return origin_ + p;
        return origin_ + box.topRight() + QPointF(-p.y(), p.x());
    }

    // Lines of text inside `box`, aligned in the element's own direction; placed vertically by the
    // line metrics of `placingFont` when one is given (a number drawn smaller than its own size).
    void text(const Element& e, const QStringList& lines, const QRectF& box, bool cutAtBox,
              const Font* placingFont = nullptr) {
        FontFace& face = TextMetrics::instance().face(e.font);
        const LineMetrics& lm = placingFont ? TextMetrics::instance().lineMetrics(*placingFont) : face.lineMetrics();
        const QRectF frame = e.rotated ? QRectF(0, 0, box.height(), box.width()) : box;
        const double blockHeight = (lines.size() - 1) * lm.lineSpacing + lm.ascent + lm.descent;
        double top = frame.top();
        if (e.alignment & Qt::AlignVCenter) top += (frame.height() - blockHeight) / 2;
        else if (e.alignment & Qt::AlignBottom) top = frame.bottom() - blockHeight;

        std::optional<QRectF> clip;
        for (int i = 0; i < lines.size(); ++i) {
            const ShapedText shaped = face.shape(lines[i]);
            if (cutAtBox && shaped.width > frame.width()) clip = box.translated(origin_);
            double x = frame.left();
            if (e.alignment & Qt::AlignHCenter) x += (frame.width() - shaped.width) / 2;
            else if (e.alignment & Qt::AlignRight) x = frame.right() - shaped.width;
            const double baseline = top + lm.ascent + i * lm.lineSpacing;
            device_.text(face, shaped, onPage(e, box, {x, baseline}), e.rotated, clip);
            if (e.font.underline && !shaped.glyphs.empty()) {
                const double y = baseline + lm.underlinePosition;
                device_.rule(onPage(e, box, {x, y}), onPage(e, box, {x + shaped.width, y}), lm.underlineThickness);
            }
        }
    }

    PageDevice& device_;
    int pageNumber_;
    QPointF origin_;
};

}  // namespace

void paintPage(const Page& page, const PageSetup& setup, PageDevice& device) {
    SlicePainter slices(device, page.number);
    for (const BandSlice& slice : page.slices)
        slices.paint(slice, QPointF(setup.marginsMm.left(), setup.marginsMm.top() + slice.top));
}

}  // namespace platform::report::detail

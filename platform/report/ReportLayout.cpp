/*
 * Builds the fonts and elements that layout tables are made of. The public helpers rest on three
 * internal ones: styled for fonts, text for elements that print characters, and rule for lines.
 * All of them return plain values and share no state, and the chainable adjustments return changed
 * copies, so one element can be the base of several others.
 */
#include "platform/report/ReportLayout.h"

namespace platform::report {

Element Element::named(const QString& componentName) const {
    Element e = *this;
    e.name = componentName;
    return e;
}

Element Element::rotated270() const {
    Element e = *this;
    e.rotated = true;
    return e;
}

Element Element::asDate() const {
    Element e = *this;
    e.dateValue = true;
    return e;
}

// With the default paper and margins this gives 210 - 12.7 = 197.3 mm by 297 - 12.7 = 284.3 mm.
QSizeF PageSetup::printableMm() const {
    return {paperMm.width() - marginsMm.left() - marginsMm.right(),
            paperMm.height() - marginsMm.top() - marginsMm.bottom()};
}

namespace {

// style is a set of FontStyle bits: Bold | Underline is 5, which sets bold and underline and
// leaves italic off.
Font styled(const QString& family, double pointSize, int style) {
    return Font{family, pointSize, (style & Bold) != 0, (style & Italic) != 0, (style & Underline) != 0};
}

Element text(ElementKind kind, const QString& text, const QRectF& box, const Font& font, Qt::Alignment alignment) {
    Element e;
    e.kind = kind;
    e.text = text;
    e.box = box;
    e.font = font;
    // Without a horizontal or vertical flag the text sits at the left, at the top.
    if (!(alignment & Qt::AlignHorizontal_Mask)) alignment |= Qt::AlignLeft;
    // The two directions are completed separately: Centred alone becomes centred at the top,
    // VCentred alone becomes left and vertically centred.
    if (!(alignment & Qt::AlignVertical_Mask)) alignment |= Qt::AlignTop;
    e.alignment = alignment;
    return e;
}

Element rule(double x1, double y1, double x2, double y2) {
    Element e;
    e.kind = ElementKind::Line;
    // An upright or level rule has a box of zero width or height, for which QRectF::isEmpty() is
    // true, so emptiness cannot be used to skip elements.
    e.box = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    return e;
}

}  // namespace

Font arial(double pointSize, int style) { return styled(QStringLiteral("Arial"), pointSize, style); }

Font verdana(double pointSize, int style) { return styled(QStringLiteral("Verdana"), pointSize, style); }

Element label(const QString& caption, const QRectF& box, const Font& font, Qt::Alignment alignment) {
    return text(ElementKind::Label, caption, box, font, alignment);
}

Element field(const QString& column, const QRectF& box, const Font& font, Qt::Alignment alignment) {
    return text(ElementKind::Field, column, box, font, alignment);
}

Element memo(const QString& column, const QRectF& box, const Font& font, Qt::Alignment alignment) {
    return text(ElementKind::Memo, column, box, font, alignment);
}

Element pageNumber(const QRectF& box, const Font& font, Qt::Alignment alignment) {
    return text(ElementKind::PageNumber, QString(), box, font, alignment);
}

Element currentDate(const QRectF& box, const Font& font, Qt::Alignment alignment) {
    return text(ElementKind::CurrentDate, QString(), box, font, alignment);
}

Element hRule(double y, double x1, double x2) { return rule(x1, y, x2, y); }

Element vRule(double x, double y1, double y2) { return rule(x, y1, x, y2); }

Element bandRule(double x) {
    // The box holds just the x position; the length comes from the band's final height.
    Element e = rule(x, 0, x, 0);
    e.stretchWithBand = true;
    return e;
}

Element rectangle(const QRectF& box) {
    Element e;
    e.kind = ElementKind::Rectangle;
    e.box = box;
    return e;
}

}  // namespace platform::report

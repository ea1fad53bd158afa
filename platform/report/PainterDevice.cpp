/*
 * Draws rules, boxes and shaped text through a QPainter, turning millimetres into painter units
 * with one scale factor. The constructor saves the painter's state and the destructor restores it,
 * so the painter must outlive the device. Text goes out as glyph runs, with raw fonts made once
 * per face and kept.
 */
#include "platform/report/PainterDevice.h"

#include <QGlyphRun>
#include <QPainter>

namespace platform::report::detail {

PainterDevice::PainterDevice(QPainter& painter, double pixelsPerMm) : painter_(painter), scale_(pixelsPerMm) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.setBrush(Qt::NoBrush);
}

PainterDevice::~PainterDevice() { painter_.restore(); }

void PainterDevice::setPen(double widthMm) {
    QPen pen(Qt::black);
    pen.setWidthF(widthMm * scale_);
    // Flat caps end a rule exactly at its end points.
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
}

void PainterDevice::rule(const QPointF& from, const QPointF& to, double widthMm) {
    setPen(widthMm);
    painter_.drawLine(from * scale_, to * scale_);
}

void PainterDevice::rectangle(const QRectF& box, double widthMm) {
    setPen(widthMm);
    painter_.drawRect(QRectF(box.topLeft() * scale_, box.size() * scale_));
}

// Fonts are kept by the face's address, so a face must stay alive and unchanged while the device
// is in use.
const QRawFont& PainterDevice::rawFont(const FontFace& face) {
    auto it = rawFonts_.find(&face);
    if (it == rawFonts_.end()) {
        // Through the system's font rather than straight from the file: printers embed only
        // faces they know by their file.
        QFont font(face.family());
        font.setBold(face.bold());
        font.setItalic(face.italic());
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(false);
        QRawFont raw = QRawFont::fromFont(font);
        // Set on the raw font because QFont takes whole pixels only: 3.5 mm at 600 dpi is about
        // 82.7.
        raw.setPixelSize(face.sizeMm() * scale_);
        it = rawFonts_.emplace(&face, raw).first;
    }
    return it->second;
}

void PainterDevice::text(FontFace& face, const ShapedText& text, const QPointF& origin, bool rotated,
                         const std::optional<QRectF>& clip) {
    if (text.glyphs.empty()) return;
    QVector<quint32> indexes(text.glyphs.begin(), text.glyphs.end());
    QVector<QPointF> positions;
    positions.reserve(indexes.size());
    for (double offset : text.offsets) positions.append(QPointF(offset * scale_, 0));
    QGlyphRun run;
    run.setRawFont(rawFont(face));
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);

    painter_.save();
    painter_.setPen(Qt::black);
    // The clip is in page coordinates, so it must be set before the painter is moved and turned.
    if (clip) painter_.setClipRect(QRectF(clip->topLeft() * scale_, clip->size() * scale_), Qt::IntersectClip);
    painter_.translate(origin * scale_);
    if (rotated) painter_.rotate(90);
    painter_.drawGlyphRun(QPointF(0, 0), run);
    painter_.restore();
}

}  // namespace platform::report::detail

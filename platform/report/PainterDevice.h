#pragma once
// Pages painted through a QPainter (printer, screen): the same glyphs at the same places as in
// the PDF file, from raw fonts of the same files.
#include "platform/report/PagePainter.h"

#include <QRawFont>
#include <map>

class QPainter;

namespace platform::report::detail {

class PainterDevice : public PageDevice {
public:
    // `pixelsPerMm` painter units per millimetre, the paper's top-left corner at the painter's origin.
    // The painter's state is restored when the device goes, also after a failed page.
    PainterDevice(QPainter& painter, double pixelsPerMm);
    ~PainterDevice() override;
    PainterDevice(const PainterDevice&) = delete;
    PainterDevice& operator=(const PainterDevice&) = delete;

    void rule(const QPointF& from, const QPointF& to, double widthMm) override;
    void rectangle(const QRectF& box, double widthMm) override;
    void text(FontFace& face, const ShapedText& text, const QPointF& origin, bool rotated,
              const std::optional<QRectF>& clip) override;

private:
    void setPen(double widthMm);
    const QRawFont& rawFont(const FontFace& face);

    QPainter& painter_;
    double scale_;
    std::map<const FontFace*, QRawFont> rawFonts_;
};

}  // namespace platform::report::detail

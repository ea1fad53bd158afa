#pragma once
// Paints a laid-out page on a device: the PDF file, a printer or the screen. The page decides
// every position; a device only draws rules and shaped lines of text where it is told.
#include "platform/report/FontFace.h"
#include "platform/report/Pagination.h"

#include <QPointF>
#include <QRectF>
#include <optional>

namespace platform::report::detail {

// Positions are millimetres from the paper's top-left corner.
class PageDevice {
public:
    virtual ~PageDevice() = default;
    virtual void rule(const QPointF& from, const QPointF& to, double widthMm) = 0;
    virtual void rectangle(const QRectF& box, double widthMm) = 0;
    // A line of text from `origin` on its baseline, running down the page when `rotated` (turned a
    // quarter clockwise); cut at `clip` when one is given.
    virtual void text(FontFace& face, const ShapedText& text, const QPointF& origin, bool rotated,
                      const std::optional<QRectF>& clip) = 0;
};

void paintPage(const Page& page, const PageSetup& setup, PageDevice& device);

}  // namespace platform::report::detail

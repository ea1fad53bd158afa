#pragma once
// Paints a laid-out page onto any paint device: PDF, printer or screen.
#include "platform/report/Pagination.h"

class QPainter;

namespace platform::report::detail {

// Paints `page` with the paper's top-left corner at the painter's origin, `pixelsPerMm` painter
// units per millimetre.
void paintPage(const Page& page, const PageSetup& setup, QPainter& painter, double pixelsPerMm);

}  // namespace platform::report::detail

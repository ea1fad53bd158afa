// The floor of the front page's rendering: a bare program that draws as many texts and rules as
// the front page for N lots straight on cairo's PDF surface (FreeType faces of the same files,
// glyph runs, no layout, no data). Compare report_bench_antemortem with it.
//   report_bench_cairo_floor <lots> <output.pdf>
#include "bench/report/SyntheticFrontPage.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr double pointsPerMm = 72 / 25.4;

cairo_font_face_t* face(const char* pattern) {
    FcPattern* match = matchedFont(pattern);
    cairo_font_face_t* f = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    return f;
}

void text(cairo_t* cr, cairo_scaled_font_t* font, double x, double y, const std::string& s) {
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    cairo_scaled_font_text_to_glyphs(font, x, y, s.c_str(), int(s.size()), &glyphs, &count, nullptr, nullptr, nullptr);
    cairo_show_glyphs(cr, glyphs, count);
    cairo_glyph_free(glyphs);
}

// Rules gather in the page's path, stroked once per page.
void rule(cairo_t* cr, double x1, double y1, double x2, double y2) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <lots> <output.pdf>\n", argv[0]);
        return 2;
    }
    const int lots = std::atoi(argv[1]);
    const auto start = std::chrono::steady_clock::now();

    cairo_surface_t* surface = cairo_pdf_surface_create(argv[2], 210 * pointsPerMm, 297 * pointsPerMm);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, pointsPerMm, pointsPerMm);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_set_font_face(cr, face("Liberation Sans"));
    cairo_set_font_size(cr, 7 * 25.4 / 72);
    cairo_scaled_font_t* data = cairo_get_scaled_font(cr);
    cairo_set_line_width(cr, 0.75 / pointsPerMm);

    drawSyntheticFrontPage(
        lots,
        [&](bool first) {
            if (first) return;
            cairo_stroke(cr);
            cairo_show_page(cr);
        },
        [&](double x, double y, const std::string& s) { text(cr, data, x, y, s); },
        [&](double x1, double y1, double x2, double y2) { rule(cr, x1, y1, x2, y2); });
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    cairo_font_options_destroy(options);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("lots=%d seconds=%.3f us_per_lot=%.1f peak_rss_kb=%ld\n", lots, seconds, seconds * 1e6 / lots,
                usage.ru_maxrss);
    return ok ? 0 : 1;
}

// The native yardstick of the whole report's cost: a C program on libharu drawing the front page
// for N lots (the texts and rules of SyntheticFrontPage.h, as report_bench_cairo_floor, the font embedded), with no
// data, layout or merge. bench/startup/run.sh holds the whole report's CPU time against it.
//   report_bench_haru_front <lots> <output.pdf>
#include "bench/report/SyntheticFrontPage.h"

#include <cstdio>
#include <cstdlib>
#include <hpdf.h>
#include <string>

namespace {

constexpr double pointsPerMm = 72 / 25.4;

std::string fontFile(const char* pattern) {
    FcPattern* match = matchedFont(pattern);
    FcChar8* file = nullptr;
    std::string path;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
    if (match) FcPatternDestroy(match);
    return path;
}

void onError(HPDF_STATUS error, HPDF_STATUS detail, void*) {
    std::fprintf(stderr, "libharu error %04X (%u)\n", unsigned(error), unsigned(detail));
    std::exit(1);
}

// Millimetres from the top left, as the report places things.
void text(HPDF_Page page, double x, double y, const std::string& s) {
    HPDF_Page_BeginText(page);
    HPDF_Page_TextOut(page, HPDF_REAL(x * pointsPerMm), HPDF_REAL((297 - y) * pointsPerMm), s.c_str());
    HPDF_Page_EndText(page);
}

// libharu takes no text while a path is open: each rule is stroked at once.
void rule(HPDF_Page page, double x1, double y1, double x2, double y2) {
    HPDF_Page_MoveTo(page, HPDF_REAL(x1 * pointsPerMm), HPDF_REAL((297 - y1) * pointsPerMm));
    HPDF_Page_LineTo(page, HPDF_REAL(x2 * pointsPerMm), HPDF_REAL((297 - y2) * pointsPerMm));
    HPDF_Page_Stroke(page);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <lots> <output.pdf>\n", argv[0]);
        return 2;
    }
    const int lots = std::atoi(argv[1]);
    HPDF_Doc pdf = HPDF_New(onError, nullptr);
    HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    HPDF_UseUTFEncodings(pdf);
    HPDF_SetCurrentEncoder(pdf, "UTF-8");
    const char* fontName = HPDF_LoadTTFontFromFile(pdf, fontFile("Liberation Sans").c_str(), HPDF_TRUE);
    HPDF_Font font = HPDF_GetFont(pdf, fontName, "UTF-8");

    HPDF_Page page = nullptr;
    drawSyntheticFrontPage(
        lots,
        [&](bool) {
            page = HPDF_AddPage(pdf);
            HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
            HPDF_Page_SetFontAndSize(page, font, 7);
            HPDF_Page_SetLineWidth(page, 0.75);
        },
        [&](double x, double y, const std::string& s) { text(page, x, y, s); },
        [&](double x1, double y1, double x2, double y2) { rule(page, x1, y1, x2, y2); });
    const HPDF_STATUS status = HPDF_SaveToFile(pdf, argv[2]);
    HPDF_Free(pdf);
    return status == HPDF_OK ? 0 : 1;
}

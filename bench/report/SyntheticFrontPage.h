#pragma once
// What the floor programs draw for N lots: about as many texts and rules as the ante-mortem
// front page has, at fixed places in millimetres from the top left of an A4 page, with no data
// or layout. Each program draws them with its own library:
//   newPage(first) at the start of each page, text(x, y, s) for each text, rule(x1, y1, x2, y2)
//   for each rule.
#include <fontconfig/fontconfig.h>
#include <string>

// The font fontconfig gives for a pattern ("Liberation Sans"), as the report asks for it; the
// caller destroys it.
inline FcPattern* matchedFont(const char* pattern) {
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, p, &result);
    FcPatternDestroy(p);
    return match;
}

constexpr int kSyntheticLotsPerPage = 17;

template <class NewPage, class Text, class Rule>
void drawSyntheticFrontPage(int lots, NewPage newPage, Text text, Rule rule) {
    const double columns[] = {0.0, 7.4, 30.7, 41.8, 52.1, 90.5, 140.0, 145.0, 149.5, 158.2, 197.3};
    for (int lot = 0; lot < lots; ++lot) {
        const int row = lot % kSyntheticLotsPerPage;
        if (row == 0) {
            newPage(lot == 0);
            // Header and footer: about as many captions and rules as the front page has.
            for (int i = 0; i < 40; ++i) text(10 + (i % 4) * 45, 10 + (i / 4) * 6, std::string("FORMULÁRIO DE COMUNICAÇÃO"));
            for (int i = 0; i < 30; ++i) rule(6.35, 6.35 + i * 2, 203.65, 6.35 + i * 2);
        }
        const double y = 70 + row * 11.5;
        const std::string n = std::to_string(lot + 1);
        const std::string texts[] = {n, "12, " + n, "10", "5", "PECUARISTA " + n + " DA SILVA",
                                     "FAZENDA SÃO JOÃO - ARAGUAÍNA", "TO", "CA", "12",
                                     "GTA 123456-A, GTA " + n + "-B", std::to_string(100000 + lot * 10)};
        double x = 7;
        for (const std::string& s : texts) {
            text(x, y, s);
            x += 17;
        }
        for (double c : columns) rule(6.35 + c, y - 3, 6.35 + c, y + 8.5);
    }
}

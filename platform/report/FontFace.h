#pragma once
// A layout font as its font file draws it: the file fontconfig chooses for it, read with
// FreeType, unhinted. Glyphs map one to one onto characters (no kerning, no ligatures), so the
// width of a text is the sum of its characters' advances, and a line measured here is exactly as
// wide as every device draws it. Sizes are in millimetres.
#include "platform/report/ReportLayout.h"

#include <QString>
#include <QStringView>
#include <array>
#include <unordered_map>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;
typedef struct _cairo_font_face cairo_font_face_t;

namespace platform::report::detail {

struct LineMetrics {
    double ascent = 0;
    double descent = 0;
    double lineSpacing = 0;  // baseline to baseline
    double underlinePosition = 0;   // below the baseline
    double underlineThickness = 0;
};

// A line of text as glyphs of one face, each at its offset from the line's start.
struct ShapedText {
    std::vector<unsigned> glyphs;
    std::vector<double> offsets;  // mm
    double width = 0;             // mm
};

class FontFace {
public:
    explicit FontFace(const Font& font);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const QString& file() const { return file_; }
    // The file's family name, with the layout font's weight and slant.
    const QString& family() const { return family_; }
    bool bold() const { return bold_; }
    bool italic() const { return italic_; }
    double sizeMm() const { return sizeMm_; }
    const LineMetrics& lineMetrics() const { return lineMetrics_; }
    cairo_font_face_t* cairoFace() const { return cairoFace_; }

    double width(QStringView text);
    ShapedText shape(QStringView text);

private:
    struct Glyph {
        unsigned index = 0;
        double advance = -1;  // mm; negative: not looked up yet
    };
    const Glyph& glyph(char32_t c);

    QString file_;
    QString family_;
    bool bold_, italic_;
    FT_Face face_ = nullptr;                  // the file's face, shared by its sizes
    cairo_font_face_t* cairoFace_ = nullptr;  // a reference of this size's own
    double sizeMm_ = 0;
    double mmPerUnit_ = 0;
    LineMetrics lineMetrics_;
    std::array<Glyph, 256> latin_{};
    std::unordered_map<char32_t, Glyph> others_;
};

// Frees the faces cairo still holds and the font library, once no FontFace is left (the
// module's unload; this module is the only user of cairo in its hosts).
void releaseFonts();

// Applies `f` to each character of `text` (pairs of surrogates as one).
template <typename F>
void forEachCharacter(QStringView text, F f) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            f(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            f(char32_t(c.unicode()));
        }
    }
}

}  // namespace platform::report::detail

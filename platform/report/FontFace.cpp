#include "platform/report/FontFace.h"

#include "platform/app/Exceptions.h"
#include "platform/report/FontMatches.h"

#include <QFile>
#include <QHash>
#include <map>
#include <memory>
#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace platform::report::detail {

namespace {

constexpr double mmPerPoint = 25.4 / 72;

// Reports are drawn on the interface thread only. The objects below are plain statics, released
// when the module is unloaded: objects of a thread's own (thread_local) would keep the module in
// memory until the thread ends, so that a host could not load it again.
FT_Library library = nullptr;

// The module's own fontconfig configuration, read the first time a font file must be chosen and
// released with the fonts: the host's fontconfig default (Qt's font database uses it) is left to
// the host.
FcConfig* configuration = nullptr;

FcConfig* fontconfig() {
    if (!configuration) configuration = FcInitLoadConfigAndFonts();
    if (!configuration) throw Exception(QStringLiteral("The font configuration (fontconfig) cannot be read"));
    return configuration;
}

// The file fontconfig picks for a family in the layout font's weight and slant.
FontFile bestFile(const QString& family, const Font& font) {
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(fontconfig(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(fontconfig(), pattern, &result);
    FcPatternDestroy(pattern);
    FontFile file;
    FcChar8* text = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &text) == FcResultMatch) {
        file.path = QFile::decodeName(reinterpret_cast<const char*>(text));
        FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
        if (FcPatternGetString(match, FC_FAMILY, 0, &text) == FcResultMatch)
            file.family = QString::fromUtf8(reinterpret_cast<const char*>(text));
    }
    if (match) FcPatternDestroy(match);
    return file;
}

// The layout font's own family when it is installed; otherwise a face that stands in for it:
// metric-compatible ones first, then the closest in shape, then whatever fontconfig offers.
FontFile fontFile(const Font& font) {
    static const QHash<QString, QStringList> substitutes{
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}},
        {QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif")}},
        {QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")}},
    };
    const FontFile own = bestFile(font.family, font);
    if (own.family.compare(font.family, Qt::CaseInsensitive) == 0) return own;
    for (const QString& candidate : substitutes.value(font.family)) {
        const FontFile file = bestFile(candidate, font);
        if (file.family.compare(candidate, Qt::CaseInsensitive) == 0) return file;
    }
    if (own.path.isEmpty())
        throw Exception(QStringLiteral("No font file is installed for the font \"%1\"").arg(font.family));
    return own;
}

// fontconfig's answer for a family, weight and slant, asked once: a report asks for the same few
// faces for every band of every page, and every run for the same ones as the last.
const FontFile& cachedFontFile(const Font& font) {
    static FontMatchStore remembered(FontMatchStore::defaultFile());
    if (const FontFile* file = remembered.find(font)) return *file;
    return remembered.remember(font, fontFile(font), fontconfig());
}

FT_Library freeType() {
    if (!library && FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        throw Exception(QStringLiteral("The font library cannot be started"));
    }
    return library;
}

const cairo_user_data_key_t faceKey{};

struct OpenedFile {
    FT_Face face;
    std::unique_ptr<cairo_font_face_t, void (*)(cairo_font_face_t*)> cairoFace;  // owns `face`
};

// Every size of a font file draws with one face of it (measures are taken unscaled): cairo
// embeds one subset per face and document, so a document carries each file once, not once per
// size. One face per file, kept until the module is unloaded.
const OpenedFile& opened(const FontFile& file) {
    static std::map<std::pair<QString, int>, OpenedFile> files;
    const std::pair key{file.path, file.index};
    if (auto it = files.find(key); it != files.end()) return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(freeType(), QFile::encodeName(file.path).constData(), file.index, &face) != 0)
        throw Exception(QStringLiteral("Cannot read the font file \"%1\"").arg(file.path));
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    // cairo frees the face when it lets the font go, which may be after this module was unloaded
    // (it keeps recently used fonts): the freeing function is FreeType's own, not one of ours. Its
    // status result is dropped by the caller, as the platform's calling convention allows.
    const auto doneFace = reinterpret_cast<cairo_destroy_func_t>(reinterpret_cast<void (*)()>(&FT_Done_Face));
    if (cairo_font_face_set_user_data(cairoFace, &faceKey, face, doneFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cairoFace);
        FT_Done_Face(face);
        throw Exception(QStringLiteral("Cannot use the font file \"%1\"").arg(file.path));
    }
    return files.emplace(key, OpenedFile{face, {cairoFace, cairo_font_face_destroy}}).first->second;
}

}  // namespace

FontFace::FontFace(const Font& font) : bold_(font.bold), italic_(font.italic), sizeMm_(font.pointSize * mmPerPoint) {
    const FontFile& found = cachedFontFile(font);
    file_ = found.path;
    const OpenedFile& file = opened(found);
    face_ = file.face;
    cairoFace_ = cairo_font_face_reference(file.cairoFace.get());
    family_ = QString::fromUtf8(face_->family_name);
    mmPerUnit_ = sizeMm_ / face_->units_per_EM;
    lineMetrics_.ascent = face_->ascender * mmPerUnit_;
    lineMetrics_.descent = -face_->descender * mmPerUnit_;
    lineMetrics_.lineSpacing = face_->height * mmPerUnit_;
    lineMetrics_.underlinePosition = -face_->underline_position * mmPerUnit_;
    lineMetrics_.underlineThickness = face_->underline_thickness * mmPerUnit_;
}

FontFace::~FontFace() { cairo_font_face_destroy(cairoFace_); }

const FontFace::Glyph& FontFace::glyph(char32_t c) {
    Glyph& g = c < latin_.size() ? latin_[c] : others_[c];
    if (g.advance < 0) {
        g.index = FT_Get_Char_Index(face_, c);
        FT_Fixed advance = 0;
        FT_Get_Advance(face_, g.index, FT_LOAD_NO_SCALE, &advance);
        g.advance = advance * mmPerUnit_;
    }
    return g;
}

double FontFace::width(QStringView text) {
    double width = 0;
    forEachCharacter(text, [&](char32_t c) { width += glyph(c).advance; });
    return width;
}

ShapedText FontFace::shape(QStringView text) {
    ShapedText shaped;
    shaped.glyphs.reserve(size_t(text.size()));
    shaped.offsets.reserve(size_t(text.size()));
    forEachCharacter(text, [&](char32_t c) {
        const Glyph& g = glyph(c);
        shaped.glyphs.push_back(g.index);
        shaped.offsets.push_back(shaped.width);
        shaped.width += g.advance;
    });
    return shaped;
}

void releaseFonts() {
    // cairo lets go of the fonts it still holds, and with them of every face read with the
    // library; only then can the library go.
    cairo_debug_reset_static_data();
    if (library) FT_Done_FreeType(library);
    library = nullptr;
    if (configuration) FcConfigDestroy(configuration);
    configuration = nullptr;
}

}  // namespace platform::report::detail

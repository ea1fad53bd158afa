#pragma once
// Pages drawn on cairo's PDF surface: text as glyph runs of the faces the layout measured with
// (embedded as subsets), rules and boxes as paths. The file is written beside its target and
// takes the target's place only when the document is complete.
#include "platform/report/PagePainter.h"
#include "platform/system/CompleteFile.h"

#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <utility>
#include <cairo.h>
#include <vector>

namespace platform::report::detail {

class PdfDevice : public PageDevice {
public:
    // Raises platform::Exception when the file cannot be created.
    PdfDevice(const QString& path, const QSizeF& paperMm, const QString& title);
    ~PdfDevice() override;
    PdfDevice(const PdfDevice&) = delete;
    PdfDevice& operator=(const PdfDevice&) = delete;

    void endPage();
    // Completes the document and puts it in the target's place; raises platform::Exception when
    // any part could not be written (the target is then left as it was).
    void finish();

    void rule(const QPointF& from, const QPointF& to, double widthMm) override;
    void rectangle(const QRectF& box, double widthMm) override;
    void text(FontFace& face, const ShapedText& text, const QPointF& origin, bool rotated,
              const std::optional<QRectF>& clip) override;

private:
    static cairo_status_t writeChunk(void* device, const unsigned char* data, unsigned int length);
    [[noreturn]] void failWriting(const QString& reason) const;
    void addToRules(double widthMm);
    void strokeRules();
    void showTextRuns();
    void showGlyphs(const FontFace& face, const std::vector<cairo_glyph_t>& glyphs);
    std::vector<cairo_glyph_t>& runOf(const FontFace& face);

    QString path_;
    std::optional<system::CompleteFile> file_;
    QString writeError_;  // the first failed write's reason
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::vector<cairo_glyph_t> glyphs_;  // a turned or clipped line, drawn on its own
    // The page's level, unclipped lines gathered per face, glyphs at page positions.
    std::vector<std::pair<const FontFace*, std::vector<cairo_glyph_t>>> textRuns_;
    // Rules and boxes of one width, stroked together when the width changes or the page ends.
    std::vector<QLineF> pendingRules_;
    std::vector<QRectF> pendingBoxes_;
    double pendingRuleWidth_ = 0;  // 0: none pending
};

}  // namespace platform::report::detail

#include "platform/report/PdfDevice.h"

#include "platform/app/Exceptions.h"
#include "platform/report/RuleJoin.h"
#include "platform/system/WriteFaultText.h"

#include <QDir>
#include <QFile>
#include <cairo-pdf.h>
#include <cmath>

namespace platform::report::detail {

namespace {

constexpr double pointsPerMm = 72 / 25.4;

}  // namespace

// Every chunk cairo hands over must reach the file whole; a short write fails the document, and
// the file's own reason (a full disk, say) is kept for the message.
cairo_status_t PdfDevice::writeChunk(void* device, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<PdfDevice*>(device);
    try {
        self->file_->write(data, length);
        return CAIRO_STATUS_SUCCESS;
    } catch (const std::exception& e) {
        if (self->writeError_.isEmpty()) self->writeError_ = system::writeFaultText(e);
        return CAIRO_STATUS_WRITE_ERROR;
    }
}

PdfDevice::PdfDevice(const QString& path, const QSizeF& paperMm, const QString& title) : path_(path) {
    try {
        file_.emplace(QFile::encodeName(path).toStdString());
    } catch (const std::exception& e) {
        throw Exception(system::writeFaultText(e));
    }
    surface_ = cairo_pdf_surface_create_for_stream(writeChunk, this, paperMm.width() * pointsPerMm,
                                                   paperMm.height() * pointsPerMm);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.toUtf8().constData());
    cr_ = cairo_create(surface_);
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        failWriting(QString::fromUtf8(cairo_status_to_string(cairo_status(cr_))));
    cairo_scale(cr_, pointsPerMm, pointsPerMm);
    // Design advances, unhinted outlines: the glyphs stand where the layout measured them.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
}

PdfDevice::~PdfDevice() {
    // Without finish() the temporary file is dropped (by the file's own destructor) and the target stays as it was.
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

void PdfDevice::failWriting(const QString& reason) const {
    throw Exception(QStringLiteral("Cannot write the file \"%1\": %2").arg(QDir::toNativeSeparators(path_), reason));
}

void PdfDevice::endPage() {
    strokeRules();
    showTextRuns();
    cairo_show_page(cr_);
}

void PdfDevice::finish() {
    strokeRules();
    showTextRuns();
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    const cairo_status_t status = cairo_surface_status(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    if (!writeError_.isEmpty()) throw Exception(writeError_);
    if (status != CAIRO_STATUS_SUCCESS) failWriting(QString::fromUtf8(cairo_status_to_string(status)));
    try {
        file_->commit();
    } catch (const std::exception& e) {
        throw Exception(system::writeFaultText(e));
    }
}

// Rules of one width gather in one path, stroked once: a page's grid is one drawing operation
// instead of hundreds (each operation costs cairo a pass over what the page already holds).
void PdfDevice::addToRules(double widthMm) {
    if (pendingRuleWidth_ != widthMm) strokeRules();
    pendingRuleWidth_ = widthMm;
}

void PdfDevice::strokeRules() {
    if (pendingRuleWidth_ <= 0) return;
    for (const QLineF& line : joinedRules(pendingRules_)) {
        cairo_move_to(cr_, line.x1(), line.y1());
        cairo_line_to(cr_, line.x2(), line.y2());
    }
    for (const QRectF& box : pendingBoxes_) cairo_rectangle(cr_, box.x(), box.y(), box.width(), box.height());
    cairo_set_line_width(cr_, pendingRuleWidth_);
    cairo_stroke(cr_);
    pendingRules_.clear();
    pendingBoxes_.clear();
    pendingRuleWidth_ = 0;
}

void PdfDevice::rule(const QPointF& from, const QPointF& to, double widthMm) {
    addToRules(widthMm);
    pendingRules_.emplace_back(from, to);
}

void PdfDevice::rectangle(const QRectF& box, double widthMm) {
    addToRules(widthMm);
    pendingBoxes_.push_back(box);
}

// Level, unclipped lines of one face gather in one glyph run per page, shown once at the end of
// the page, for the same reason as the rules. Turned and clipped lines are drawn at once.
std::vector<cairo_glyph_t>& PdfDevice::runOf(const FontFace& face) {
    for (auto& [runFace, glyphs] : textRuns_)
        if (runFace == &face) return glyphs;
    return textRuns_.emplace_back(&face, std::vector<cairo_glyph_t>()).second;
}

void PdfDevice::showTextRuns() {
    for (auto& [face, glyphs] : textRuns_) {
        if (glyphs.empty()) continue;
        showGlyphs(*face, glyphs);
        glyphs.clear();
    }
}

void PdfDevice::showGlyphs(const FontFace& face, const std::vector<cairo_glyph_t>& glyphs) {
    cairo_set_font_face(cr_, face.cairoFace());
    cairo_set_font_size(cr_, face.sizeMm());
    cairo_show_glyphs(cr_, glyphs.data(), int(glyphs.size()));
}

void PdfDevice::text(FontFace& face, const ShapedText& text, const QPointF& origin, bool rotated,
                     const std::optional<QRectF>& clip) {
    if (text.glyphs.empty()) return;
    const bool transformed = rotated || clip;
    std::vector<cairo_glyph_t>& glyphs = transformed ? glyphs_ : runOf(face);
    const QPointF start = transformed ? QPointF() : origin;
    if (transformed) glyphs.clear();
    for (size_t i = 0; i < text.glyphs.size(); ++i)
        glyphs.push_back({text.glyphs[i], start.x() + text.offsets[i], start.y()});
    if (!transformed) return;
    cairo_save(cr_);
    if (clip) {
        cairo_rectangle(cr_, clip->x(), clip->y(), clip->width(), clip->height());
        cairo_clip(cr_);
    }
    cairo_translate(cr_, origin.x(), origin.y());
    if (rotated) cairo_rotate(cr_, M_PI / 2);
    showGlyphs(face, glyphs);
    cairo_restore(cr_);
}

}  // namespace platform::report::detail

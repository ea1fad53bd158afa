/*
 * Opens a PDF with poppler and reduces it to string lists that tests can compare: its page texts
 * or its embedded fonts.
 */
#include "tests/common/PdfText.h"

#include <poppler-qt6.h>

namespace testsupport {

QStringList pdfPageTexts(const QString& path) {
    QStringList texts;
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked()) return texts;
    // The null rectangle asks poppler for the text of the whole page.
    for (int i = 0; i < document->numPages(); ++i) texts << document->page(i)->text(QRectF()).trimmed();
    return texts;
}

QStringList embeddedFontFaces(const QString& path) {
    QStringList faces;
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document) return faces;
    for (const Poppler::FontInfo& font : document->fonts())
        if (font.isEmbedded()) faces << font.name().section(u'+', -1);
    faces.sort();
    return faces;
}

}  // namespace testsupport

#include "tests/common/PdfText.h"

#include <poppler-qt6.h>

namespace testsupport {

QStringList pdfPageTexts(const QString& path) {
    QStringList texts;
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked()) return texts;
    for (int i = 0; i < document->numPages(); ++i) texts << document->page(i)->text(QRectF()).trimmed();
    return texts;
}

}  // namespace testsupport

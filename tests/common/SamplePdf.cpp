/*
 * Draws plain PDFs with Qt's PDF writer and makes the numbered texts for their pages.
 */
#include "tests/common/SamplePdf.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace testsupport {

void writeSamplePdf(const QString& path, const QStringList& pageTexts) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("Arial"), 24));
    for (qsizetype i = 0; i < pageTexts.size(); ++i) {
        // The writer already starts on a first page, so a break before text 0 would put a blank
        // page in front.
        if (i > 0) writer.newPage();
        painter.drawText(QPointF(1000, 1500), pageTexts[i]);
    }
}

QStringList numberedPages(const QString& prefix, int count) {
    QStringList texts;
    for (int i = 1; i <= count; ++i) texts << prefix + QString::number(i);
    return texts;
}

}  // namespace testsupport

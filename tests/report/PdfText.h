#pragma once
// The words of a PDF file as poppler reads them, with their boxes in millimetres from the
// page's top-left corner, and a search for phrases; its pages as poppler draws them.
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace pdftext {

struct Word {
    QString text;
    QRectF mm;
    std::vector<QRectF> glyphs;  // each character's box, in mm
};

struct Document {
    std::vector<std::vector<Word>> pages;
    QStringList fonts;            // names of the fonts the document uses
    bool allFontsEmbedded = false;
    qsizetype largestFontData = 0;  // bytes of the largest embedded font program
    bool encrypted = true;
    QString title;
    QSizeF pageSizeMm;

    // Boxes of every occurrence of `phrase` (words in a row) on a page (0-based).
    std::vector<QRectF> find(int page, const QString& phrase) const;
    // The occurrence nearest to `expectedCentre`; an empty box when there is none.
    QRectF nearest(int page, const QString& phrase, const QPointF& expectedCentre) const;
    // Number of occurrences in the whole document.
    int count(const QString& phrase) const;
    QString pageText(int page) const;
};

Document read(const QString& path);

// A page (0-based) as poppler draws it, at `pixelsPerMm`, antialiased, on white.
QImage render(const QString& path, int page, double pixelsPerMm);

}  // namespace pdftext

/*
 * Reads a PDF through Poppler into plain data that tests can question, and draws its pages as
 * images. The read function turns every page into words with boxes in millimetres, and the
 * Document methods then search that copy without opening the file again. Phrase search is the
 * base: nearest and count both build on find.
 */
#include "tests/report/PdfText.h"

#include <poppler/qt6/poppler-qt6.h>

#include <QLineF>
#include <algorithm>
#include <stdexcept>

namespace pdftext {

namespace {

// A point is 1/72 inch and an inch is 25.4 mm, so a width of 595 points comes to about 209.9 mm.
constexpr double mmPerPoint = 25.4 / 72;

QRectF toMm(const QRectF& points) { return {points.topLeft() * mmPerPoint, points.size() * mmPerPoint}; }

}  // namespace

Document read(const QString& path) {
    std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(path);
    // A locked document still needs a password, so its text could not be read.
    if (!pdf || pdf->isLocked()) throw std::runtime_error("cannot read " + path.toStdString());
    Document doc;
    doc.encrypted = pdf->isEncrypted();
    doc.title = pdf->info(QStringLiteral("Title"));
    // Starts true and a single font that is not embedded turns it false; a document without fonts
    // stays true.
    doc.allFontsEmbedded = true;
    for (const Poppler::FontInfo& font : pdf->fonts()) {
        doc.fonts << font.name();
        doc.allFontsEmbedded = doc.allFontsEmbedded && font.isEmbedded();
        doc.largestFontData = std::max(doc.largestFontData, pdf->fontData(font).size());
    }
    for (int i = 0; i < pdf->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page = pdf->page(i);
        // Only the first page's size is kept.
        if (i == 0) doc.pageSizeMm = page->pageSizeF() * mmPerPoint;
        std::vector<Word> words;
        for (const auto& box : page->textList()) {
            Word word{box->text(), toMm(box->boundingBox()), {}};
            for (int c = 0; c < box->text().size(); ++c) word.glyphs.push_back(toMm(box->charBoundingBox(c)));
            words.push_back(std::move(word));
        }
        doc.pages.push_back(std::move(words));
    }
    return doc;
}

QImage render(const QString& path, int page, double pixelsPerMm) {
    std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(path);
    if (!pdf || page < 0 || page >= pdf->numPages()) throw std::runtime_error("cannot draw " + path.toStdString());
    pdf->setRenderHint(Poppler::Document::Antialiasing);
    // Poppler wants dots per inch: 4 pixels per mm gives 101.6.
    const double dpi = pixelsPerMm * 25.4;
    return pdf->page(page)->renderToImage(dpi, dpi);
}

// Matches whole words, case included, that follow one another in the page's word list, and returns
// one united box per match. A bad page number or a blank phrase gives an empty list.
std::vector<QRectF> Document::find(int page, const QString& phrase) const {
    const QStringList wanted = phrase.split(u' ', Qt::SkipEmptyParts);
    std::vector<QRectF> found;
    if (page < 0 || page >= int(pages.size()) || wanted.isEmpty()) return found;
    const std::vector<Word>& words = pages[size_t(page)];
    // Adding on the left avoids an unsigned subtraction that would wrap when the page has fewer
    // words than the phrase.
    for (size_t i = 0; i + wanted.size() <= words.size(); ++i) {
        QRectF box;
        bool match = true;
        for (qsizetype k = 0; k < wanted.size() && match; ++k) {
            match = words[i + size_t(k)].text == wanted[k];
            box = box.isNull() ? words[i + size_t(k)].mm : box.united(words[i + size_t(k)].mm);
        }
        if (match) found.push_back(box);
    }
    return found;
}

// Returns a null rectangle when the phrase is not on the page; between equal distances the earlier
// match wins.
QRectF Document::nearest(int page, const QString& phrase, const QPointF& expectedCentre) const {
    QRectF best;
    double bestDistance = 1e9;
    for (const QRectF& box : find(page, phrase)) {
        const double d = QLineF(box.center(), expectedCentre).length();
        if (d < bestDistance) {
            bestDistance = d;
            best = box;
        }
    }
    return best;
}

// Pages are searched one by one, so a phrase split across two pages is not counted.
int Document::count(const QString& phrase) const {
    int n = 0;
    for (int p = 0; p < int(pages.size()); ++p) n += int(find(p, phrase).size());
    return n;
}

// Unlike find, this does not check the page number, which must be from 0 to the page count minus
// one.
QString Document::pageText(int page) const {
    QStringList texts;
    for (const Word& w : pages[size_t(page)]) texts << w.text;
    return texts.join(u' ');
}

}  // namespace pdftext

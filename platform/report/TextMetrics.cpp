#include "platform/report/TextMetrics.h"

namespace platform::report::detail {

TextMetrics& TextMetrics::instance() {
    // After the faces go (the module's unload), the fonts go too: each load would otherwise leave
    // its faces and font library behind for good.
    static const struct Fonts {
        ~Fonts() { releaseFonts(); }
    } releasedLast;
    // A plain static (reports are drawn on the interface thread): a thread's own object would keep
    // the module in memory after its unload.
    static TextMetrics metrics;
    return metrics;
}

FontFace& TextMetrics::face(const Font& font) {
    // Underlining is drawn over the glyphs: it does not change the face.
    const Key key{font.family, font.pointSize, font.bold, font.italic};
    auto it = faces_.find(key);
    if (it == faces_.end()) it = faces_.emplace(key, std::make_unique<FontFace>(font)).first;
    return *it->second;
}

// Widths add up character by character, so each word and blank is measured once and a line's
// width is the running sum: linear in the text's length.
QStringList TextMetrics::wrap(const Font& font, const QString& text, double widthMm) {
    FontFace& f = face(font);
    const double limit = widthMm + 1e-6;
    const double blank = f.width(u" ");
    QStringList lines;
    QString normalised = text;
    normalised.remove(u'\r');
    for (QStringView paragraph : QStringView(normalised).split(u'\n')) {
        QString line;
        double lineWidth = 0;
        for (QStringView word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            double wordWidth = f.width(word);
            if (line.isEmpty() ? wordWidth <= limit : lineWidth + blank + wordWidth <= limit) {
                if (!line.isEmpty()) {
                    line += u' ';
                    lineWidth += blank;
                }
                line += word;
                lineWidth += wordWidth;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            // A word wider than the line: as many characters per line as fit, at least one.
            while (word.size() > 1 && wordWidth > limit) {
                qsizetype fits = 0;
                double fitting = 0;
                while (fits < word.size()) {
                    const qsizetype next = fits + (word[fits].isHighSurrogate() && fits + 1 < word.size() ? 2 : 1);
                    const double w = f.width(word.mid(fits, next - fits));
                    if (fits > 0 && fitting + w > limit) break;
                    fitting += w;
                    fits = next;
                }
                if (fits >= word.size()) break;
                lines << word.left(fits).toString();
                word = word.mid(fits);
                wordWidth -= fitting;
            }
            line = word.toString();
            lineWidth = wordWidth;
        }
        lines << line;
    }
    return lines;
}

}  // namespace platform::report::detail

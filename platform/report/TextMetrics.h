#pragma once
// Text measured at one reference resolution, whatever the output device, so that line breaks and
// band heights come out the same on screen, on paper and in PDF. Sizes are in millimetres.
#include "platform/report/ReportLayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QStringList>
#include <map>

namespace platform::report::detail {

// The installed face for a layout font (Arial and Verdana by their closest installed faces).
QFont toQFont(const Font& font);

struct LineMetrics {
    double ascent = 0;
    double descent = 0;
    double lineSpacing = 0;  // baseline to baseline
};

class TextMetrics {
public:
    // One per thread of the GUI (fonts live there).
    static TextMetrics& instance();

    LineMetrics lineMetrics(const Font& font);
    double width(const Font& font, const QString& text);
    // Lines of at most `widthMm`, broken between words (at blanks); a single word wider than
    // the line is broken where it no longer fits. Line breaks in the text are kept.
    QStringList wrap(const Font& font, const QString& text, double widthMm);

private:
    TextMetrics();
    const QFontMetricsF& metrics(const Font& font);

    QImage reference_;
    std::map<QString, QFontMetricsF> cache_;
};

}  // namespace platform::report::detail

#pragma once
// Text measured at one reference resolution, whatever the output device, so that line breaks and
// band heights come out the same on screen, on paper and in PDF. Sizes are in millimetres.
#include "platform/report/ReportLayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QStringList>
#include <map>
#include <tuple>

namespace platform::report::detail {

struct LineMetrics {
    double ascent = 0;
    double descent = 0;
    double lineSpacing = 0;  // baseline to baseline
};

class TextMetrics {
public:
    // One per thread of the GUI (fonts live there).
    static TextMetrics& instance();

    // The installed face for a layout font (Arial and Verdana by their closest installed faces).
    const QFont& font(const Font& font);
    LineMetrics lineMetrics(const Font& font);
    double width(const Font& font, const QString& text);
    // Lines of at most `widthMm`, broken between words (at blanks); a single word wider than
    // the line is broken where it no longer fits. Line breaks in the text are kept.
    QStringList wrap(const Font& font, const QString& text, double widthMm);

private:
    TextMetrics();
    struct Face {
        QFont font;
        QFontMetricsF metrics;
    };
    using Key = std::tuple<QString, double, bool, bool, bool>;
    const Face& face(const Font& font);
    const QFontMetricsF& metrics(const Font& font) { return face(font).metrics; }

    QImage reference_;
    std::map<Key, Face> faces_;
};

}  // namespace platform::report::detail

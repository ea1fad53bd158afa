#include "platform/report/TextMetrics.h"

#include <QFontDatabase>
#include <QHash>

namespace platform::report::detail {

namespace {

constexpr double referenceDpi = 1200;  // the resolution the PDF output is written at
constexpr double mmPerReferencePixel = 25.4 / referenceDpi;

// Faces that stand in for the layout fonts when those are not installed: metric-compatible
// ones first, otherwise the closest in shape.
QString installedFamily(const QString& family) {
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(family);
    if (known != resolved.constEnd()) return *known;
    static const QHash<QString, QStringList> substitutes{
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}},
        {QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif")}},
        {QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")}},
    };
    QString chosen = family;
    if (!QFontDatabase::hasFamily(family)) {
        for (const QString& candidate : substitutes.value(family)) {
            if (QFontDatabase::hasFamily(candidate)) {
                chosen = candidate;
                break;
            }
        }
    }
    resolved.insert(family, chosen);
    return chosen;
}

QFont toQFont(const Font& font) {
    QFont f(installedFamily(font.family));
    f.setPointSizeF(font.pointSize);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Unhinted outlines: the same advances at every size and resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

}  // namespace

TextMetrics& TextMetrics::instance() {
    thread_local TextMetrics metrics;
    return metrics;
}

TextMetrics::TextMetrics() : reference_(1, 1, QImage::Format_Mono) {
    const int dotsPerMeter = qRound(referenceDpi / 0.0254);
    reference_.setDotsPerMeterX(dotsPerMeter);
    reference_.setDotsPerMeterY(dotsPerMeter);
}

const TextMetrics::Face& TextMetrics::face(const Font& font) {
    const Key key{font.family, font.pointSize, font.bold, font.italic, font.underline};
    auto it = faces_.find(key);
    if (it == faces_.end()) {
        const QFont f = toQFont(font);
        it = faces_.emplace(key, Face{f, QFontMetricsF(f, &reference_)}).first;
    }
    return it->second;
}

const QFont& TextMetrics::font(const Font& font) { return face(font).font; }

LineMetrics TextMetrics::lineMetrics(const Font& font) {
    const QFontMetricsF& m = metrics(font);
    return {m.ascent() * mmPerReferencePixel, m.descent() * mmPerReferencePixel,
            m.lineSpacing() * mmPerReferencePixel};
}

double TextMetrics::width(const Font& font, const QString& text) {
    return metrics(font).horizontalAdvance(text) * mmPerReferencePixel;
}

QStringList TextMetrics::wrap(const Font& font, const QString& text, double widthMm) {
    const double limit = widthMm + 1e-6;
    QStringList lines;
    QString normalised = text;
    normalised.remove(u'\r');
    for (const QString& paragraph : normalised.split(u'\n')) {
        QString line;
        for (QString word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (width(font, candidate) <= limit) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            while (word.size() > 1 && width(font, word) > limit) {
                qsizetype fits = 1;
                while (fits + 1 < word.size() && width(font, word.left(fits + 1)) <= limit) ++fits;
                lines << word.left(fits);
                word = word.mid(fits);
            }
            line = word;
        }
        lines << line;
    }
    return lines;
}

}  // namespace platform::report::detail

#pragma once
// Text measured with the faces every device draws with, so that line breaks and band heights
// come out the same on screen, on paper and in PDF. Sizes are in millimetres.
#include "platform/report/FontFace.h"
#include "platform/report/ReportLayout.h"

#include <QStringList>
#include <map>
#include <memory>
#include <tuple>

namespace platform::report::detail {

class TextMetrics {
public:
    // One for the module, used on the interface thread only (faces are not shared between threads).
    static TextMetrics& instance();

    FontFace& face(const Font& font);
    const LineMetrics& lineMetrics(const Font& font) { return face(font).lineMetrics(); }
    double width(const Font& font, QStringView text) { return face(font).width(text); }
    // Lines of at most `widthMm`, broken between words (at blanks); a single word wider than
    // the line is broken where it no longer fits. Line breaks in the text are kept.
    QStringList wrap(const Font& font, const QString& text, double widthMm);

private:
    TextMetrics() = default;
    using Key = std::tuple<QString, double, bool, bool>;
    std::map<Key, std::unique_ptr<FontFace>> faces_;
};

}  // namespace platform::report::detail

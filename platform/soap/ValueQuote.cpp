/*
 * Builds the quoted form of a value from its first 60 UTF-16 units, writes control characters as
 * two-digit hex escapes, and appends the full length when something was cut.
 */
#include "platform/soap/ValueQuote.h"

namespace platform::soap {

QString quotedValue(QStringView value) {
    constexpr qsizetype kShown = 60;
    QString out = QStringLiteral("\"");
    for (const QChar c : value.left(kShown)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || (c.unicode() >= 0x80 && c.unicode() < 0xa0))
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            out += c;
    }
    out += u'"';
    if (value.size() > kShown) out += QStringLiteral("... (%1 characters)").arg(value.size());
    return out;
}

}  // namespace platform::soap

/*
 * Copies a text up to a limit, replacing control and formatting characters on the way, and ends
 * with the count of what was cut off.
 */
#include "TerminalText.h"

#include "tools/commandline/ProgramLanguage.h"

using commandline::programText;

namespace {

QString escaped(QChar c) {
    switch (c.unicode()) {
    case u'\n': return QStringLiteral("\\n");
    case u'\t': return QStringLiteral("\\t");
    case u'\r': return QStringLiteral("\\r");
    case 0x1b: return QStringLiteral("\\e");
    default: return QStringLiteral("\\u{%1}").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
}

}  // namespace

QString terminalText(const QString& text, qsizetype maxChars) {
    qsizetype end = std::min(text.size(), maxChars);
    // A cut must not split a surrogate pair: with a limit of 200 and a pair at indexes 199 and
    // 200, end drops to 199.
    if (end < text.size() && end > 0 && text[end - 1].isHighSurrogate()) --end;
    QString out;
    out.reserve(end + 40);
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = text[i];
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format) out += escaped(c);
        else out += c;
    }
    if (end < text.size()) out += programText("soap-contracts", "... (%1 more characters)").arg(text.size() - end);
    return out;
}

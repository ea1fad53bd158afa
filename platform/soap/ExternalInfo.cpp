/*
 * Converts between bracketed attribute text and a hash of names to values. Parsing takes items one
 * after another from the left and throws as soon as the rest does not fit; blank text gives an
 * empty hash. Formatting leaves out items with an empty value.
 */
#include "platform/soap/ExternalInfo.h"

#include "platform/app/Exceptions.h"

#include <QRegularExpression>

namespace platform::soap {

ExternalInfo parseExternalInfo(const QString& text) {
    static const QRegularExpression item(QStringLiteral(R"re(\s*(\w+)\s*=\s*"([^"]*)"\s*(,|$))re"));
    ExternalInfo info;
    const QString body = text.trimmed();
    if (body.isEmpty()) return info;
    if (!body.startsWith(u'[') || !body.endsWith(u']'))
        throw Exception(QStringLiteral("Extended information %1 is not in brackets").arg(text));
    const QString inner = body.mid(1, body.size() - 2);
    qsizetype at = 0;
    while (at < inner.size()) {
        // Anchored at the offset, so stray text between items fails the match instead of being
        // skipped. In A="1", B="2" the first match ends after the comma.
        const QRegularExpressionMatch m = item.match(inner, at, QRegularExpression::NormalMatch,
                                                     QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch()) throw Exception(QStringLiteral("Extended information %1 cannot be read").arg(text));
        info.insert(m.captured(1), m.captured(2));
        at = m.capturedEnd();
    }
    return info;
}

QString formatExternalInfo(const QList<QPair<QString, QString>>& items) {
    QStringList parts;
    for (const auto& [key, value] : items)
        if (!value.isEmpty()) parts << QStringLiteral("%1=\"%2\"").arg(key, value);
    return parts.isEmpty() ? QString() : u'[' + parts.join(QStringLiteral(", ")) + u']';
}

}  // namespace platform::soap

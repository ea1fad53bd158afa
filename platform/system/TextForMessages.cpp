#include "platform/system/TextForMessages.h"

#include <QUrl>

namespace platform::system {
namespace {

const QString kMask = QStringLiteral("***");

QString maskedQuery(const QString& query, const QStringList& plainOptions) {
    QStringList items = query.split(u'&');
    for (QString& item : items) {
        const qsizetype equals = item.indexOf(u'=');
        const QString key = equals < 0 ? item : item.left(equals);
        const bool plain = plainOptions.contains(QUrl::fromPercentEncoding(key.toUtf8()), Qt::CaseInsensitive);
        if (equals >= 0 && !plain && equals + 1 < item.size()) item = key + u'=' + kMask;
    }
    return items.join(u'&');
}

}  // namespace

QString shownText(const QString& value, int limit) {
    QString shown;
    for (const QChar c : value.left(limit)) {
        if (c == u'\n') shown += QStringLiteral("\\n");
        else if (c == u'\r') shown += QStringLiteral("\\r");
        else if (c == u'\t') shown += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            shown += c.unicode() <= 0xff ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                                         : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else shown += c;
    }
    // A cut between the halves of a surrogate pair would leave half a character.
    if (value.size() > limit) {
        if (!shown.isEmpty() && shown.back().isHighSurrogate()) shown.chop(1);
        shown += QStringLiteral("... (%1 characters)").arg(value.size());
    }
    return shown;
}

QString shownPath(const QString& path) { return shownText(path, 400); }

QString maskedAddress(const QString& address, const QStringList& plainOptions) {
    const qsizetype scheme = address.indexOf(QStringLiteral("://"));
    const qsizetype start = scheme < 0 ? 0 : scheme + 3;
    QString shown = address.left(start);
    QString rest = address.mid(start);
    const qsizetype at = rest.lastIndexOf(u'@');
    if (at >= 0) {
        const QString userInfo = rest.left(at);
        const qsizetype colon = userInfo.indexOf(u':');
        shown += (colon < 0 ? userInfo : userInfo.left(colon + 1) + kMask) + u'@';
        rest = rest.mid(at + 1);
    }
    const qsizetype fragment = rest.indexOf(u'#');
    const bool hasFragment = fragment >= 0;
    if (hasFragment) rest.truncate(fragment);
    const qsizetype question = rest.indexOf(u'?');
    if (question >= 0) rest = rest.left(question + 1) + maskedQuery(rest.mid(question + 1), plainOptions);
    return shown + rest + (hasFragment ? u'#' + kMask : QString());
}

}  // namespace platform::system

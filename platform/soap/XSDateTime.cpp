/*
 * Converts between dateTime text and a QDateTime plus a flag for whether a zone was given. The
 * flag keeps a text without a zone from gaining the machine's offset when it is written again.
 */
#include "platform/soap/XSDateTime.h"

#include "platform/app/Exceptions.h"

#include <QRegularExpression>

namespace platform::soap {

TXSDateTime TXSDateTime::fromDateTime(const QDateTime& value) {
    if (!value.isValid()) throw Exception(QStringLiteral("The date and time are not valid"));
    return TXSDateTime(value, true);
}

TXSDateTime TXSDateTime::fromString(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"re(^(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})(\.\d+)?(Z|[+-]\d{2}:\d{2})?$)re"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    QDateTime value;
    if (m.hasMatch()) value = QDateTime::fromString(m.captured(1), Qt::ISODate);
    // Also catches text that fits the pattern but names no real day, such as February 30.
    if (!value.isValid()) throw Exception(QStringLiteral("\"%1\" is not a date and time").arg(text));
    const QString fraction = m.captured(2);
    // Rounded to milliseconds, with a carry: ".9996" adds 1000 ms and moves to the next second.
    if (!fraction.isEmpty()) value = value.addMSecs(qRound(fraction.toDouble() * 1000));
    const QString zone = m.captured(3);
    if (zone.isEmpty()) return TXSDateTime(value, false);
    if (zone == u"Z") {
        value.setTimeSpec(Qt::UTC);
    } else {
        const int minutes = zone.mid(1, 2).toInt() * 60 + zone.mid(4, 2).toInt();
        // Keeps the clock digits and changes only their zone: "-03:00" gives 180 minutes, so
        // -10800 seconds.
        value.setOffsetFromUtc((zone[0] == u'-' ? -60 : 60) * minutes);
    }
    return TXSDateTime(value, true);
}

QString TXSDateTime::toString() const {
    QString text = value_.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (const int ms = value_.time().msec()) text += QStringLiteral(".%1").arg(ms, 3, 10, QChar(u'0'));
    if (!zoned_) return text;
    const int offset = value_.offsetFromUtc();
    // Tested by kind, not by offset: a local time at offset zero is written "+00:00".
    if (value_.timeSpec() == Qt::UTC) return text + u'Z';
    const int minutes = std::abs(offset) / 60;
    return text + QStringLiteral("%1%2:%3")
                      .arg(QChar(offset < 0 ? u'-' : u'+'))
                      .arg(minutes / 60, 2, 10, QChar(u'0'))
                      .arg(minutes % 60, 2, 10, QChar(u'0'));
}

}  // namespace platform::soap

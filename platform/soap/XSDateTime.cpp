#include "platform/soap/XSDateTime.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/ValueQuote.h"

#include <QRegularExpression>

namespace platform::soap {

namespace {

// XML Schema allows years of more than four digits; a fraction longer than this is no clock's.
constexpr int kMaxFractionDigits = 12;

[[noreturn]] void refuse(const QString& text, const QString& why = {}) {
    const QString reason = why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why);
    throw Exception(QStringLiteral("%1 is not a date and time%2").arg(quotedValue(text), reason));
}

}  // namespace

TXSDateTime TXSDateTime::fromDateTime(const QDateTime& value) {
    if (!value.isValid()) throw Exception(QStringLiteral("The date and time are not valid"));
    QString text = value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (const int ms = value.time().msec()) text += QStringLiteral(".%1").arg(ms, 3, 10, QChar(u'0'));
    if (value.timeSpec() == Qt::UTC) return TXSDateTime(text + u'Z', true);
    const int minutes = std::abs(value.offsetFromUtc()) / 60;
    text += QStringLiteral("%1%2:%3")
                .arg(QChar(value.offsetFromUtc() < 0 ? u'-' : u'+'))
                .arg(minutes / 60, 2, 10, QChar(u'0'))
                .arg(minutes % 60, 2, 10, QChar(u'0'));
    return TXSDateTime(text, true);
}

TXSDateTime TXSDateTime::fromString(const QString& written) {
    static const QRegularExpression pattern(QStringLiteral(
        R"re(^(-?(?:[1-9]\d{4,8}|\d{4}))-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d+))?(Z|[+-](\d{2}):(\d{2}))?$)re"));
    const QString text = written.trimmed();
    if (text.size() > 64) refuse(written);
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) refuse(written);
    const qint64 year = m.captured(1).toLongLong();
    const int month = m.captured(2).toInt(), day = m.captured(3).toInt();
    const int hour = m.captured(4).toInt(), minute = m.captured(5).toInt(), second = m.captured(6).toInt();
    const QString fraction = m.captured(7);
    if (year == 0) refuse(written, QStringLiteral("there is no year 0000"));
    // The proleptic Gregorian calendar repeats every 400 years: the day count of any year is known.
    if (month < 1 || month > 12 || day < 1 || day > QDate(2000 + int(year % 400 + 400) % 400, month, 1).daysInMonth())
        refuse(written, QStringLiteral("no such day"));
    const bool endOfDay = hour == 24 && minute == 0 && second == 0 && fraction.count(u'0') == fraction.size();
    if ((hour > 23 && !endOfDay) || minute > 59 || second > 59) refuse(written, QStringLiteral("no such time"));
    if (fraction.size() > kMaxFractionDigits) refuse(written, QStringLiteral("more than %1 fraction digits").arg(kMaxFractionDigits));
    const bool zoned = !m.captured(8).isEmpty();
    if (zoned && m.captured(8) != u"Z") {
        const int zoneHours = m.captured(9).toInt(), zoneMinutes = m.captured(10).toInt();
        if (zoneMinutes > 59 || zoneHours * 60 + zoneMinutes > 14 * 60)
            refuse(written, QStringLiteral("a zone lies between -14:00 and +14:00"));
    }
    return TXSDateTime(text, zoned);
}

QDateTime TXSDateTime::asDateTime() const {
    static const QRegularExpression pattern(QStringLiteral(R"re(^(-?\d+)-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)(?:\.(\d+))?(Z|([+-])(\d\d):(\d\d))?$)re"));
    const QRegularExpressionMatch m = pattern.match(text_);
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const int hour = m.captured(4).toInt();
    const QTime time(hour % 24, m.captured(5).toInt(), m.captured(6).toInt(), (m.captured(7) + QStringLiteral("000")).left(3).toInt());
    const QDate day = hour == 24 ? date.addDays(1) : date;
    if (!zoned_) return QDateTime(day, time, Qt::LocalTime);
    if (m.captured(8) == u"Z") return QDateTime(day, time, Qt::UTC);
    const int offset = (m.captured(10).toInt() * 60 + m.captured(11).toInt()) * 60;
    return QDateTime(day, time, Qt::OffsetFromUTC, m.captured(9) == u"-" ? -offset : offset);
}

}  // namespace platform::soap

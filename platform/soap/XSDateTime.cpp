/*
 * Turns date-times into XML Schema text and back. Both factories yield checked text plus a flag
 * for a zone; fromString validates by a single forward scan and keeps the trimmed text unchanged.
 * asDateTime relies on those checks and splits the text again only when a QDateTime is asked for.
 */
#include "platform/soap/XSDateTime.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/TextScan.h"
#include "platform/soap/ValueQuote.h"

#include <QRegularExpression>

namespace platform::soap {

namespace {

// XML Schema allows years of more than four digits; a fraction longer than this is no clock's.
constexpr int kMaxFractionDigits = 12;

// Takes the text as received, before trimming; quotedValue shortens it. Without a reason the
// parentheses are left out.
[[noreturn]] void refuse(const QString& text, const QString& why = {}) {
    const QString reason = why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why);
    throw Exception(QStringLiteral("%1 is not a date and time%2").arg(quotedValue(text), reason));
}

// Days of the month in a year of the 400-year cycle (0 stands for 2000, a leap year).
int daysInMonth(int yearOfCycle, int month) {
    // The month must already be known to lie in 1 to 12, since it indexes this table.
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 1900 is year 300 of the cycle and not a leap year; 2000 is year 0 and is one.
    const bool leap = yearOfCycle % 4 == 0 && (yearOfCycle % 100 != 0 || yearOfCycle == 0);
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

TXSDateTime TXSDateTime::fromDateTime(const QDateTime& value) {
    if (!value.isValid()) throw Exception(QStringLiteral("The date and time are not valid"));
    QString text = value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // Zero milliseconds write no fraction; 45 become ".045".
    if (const int ms = value.time().msec()) text += QStringLiteral(".%1").arg(ms, 3, 10, QChar(u'0'));
    if (value.timeSpec() == Qt::UTC) return TXSDateTime(text + u'Z', true);
    // The sign is written separately, so the division works on a positive number: -12600 seconds
    // give 210 minutes and "-03:30".
    const int minutes = std::abs(value.offsetFromUtc()) / 60;
    text += QStringLiteral("%1%2:%3")
                .arg(QChar(value.offsetFromUtc() < 0 ? u'-' : u'+'))
                .arg(minutes / 60, 2, 10, QChar(u'0'))
                .arg(minutes % 60, 2, 10, QChar(u'0'));
    return TXSDateTime(text, true);
}

TXSDateTime TXSDateTime::fromString(const QString& written) {
    const QString text = written.trimmed();
    if (text.size() > 64) refuse(written);
    // -?YYYY-MM-DDThh:mm:ss(.s+)?(Z|(+|-)hh:mm)?, read by hand: a regular expression costs more
    // than the rest of reading an answer full of dates.
    TextScan scan(text);
    const bool negative = scan.take(u'-');
    const qsizetype yearDigits = scan.digitsAhead();
    // Nine digits still fit the int that asDateTime reads the year into. A longer year may not
    // start with zero.
    if (yearDigits < 4 || yearDigits > 9 || (yearDigits > 4 && scan.peek() == u'0')) refuse(written);
    qint64 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, zoneHours = 0, zoneMinutes = 0;
    if (!(scan.number(yearDigits, year) && scan.take(u'-') && scan.number(2, month) && scan.take(u'-') &&
          scan.number(2, day) && scan.take(u'T') && scan.number(2, hour) && scan.take(u':') && scan.number(2, minute) &&
          scan.take(u':') && scan.number(2, second)))
        refuse(written);
    QStringView fraction;
    if (scan.take(u'.')) {
        fraction = scan.digits();
        if (fraction.isEmpty()) refuse(written);
    }
    const bool offset = scan.take(u'+') || scan.take(u'-');
    const bool zoned = offset || scan.take(u'Z');
    if (offset && !(scan.number(2, zoneHours) && scan.take(u':') && scan.number(2, zoneMinutes))) refuse(written);
    if (!scan.atEnd()) refuse(written);
    if (negative) year = -year;
    if (year == 0) refuse(written, QStringLiteral("there is no year 0000"));
    // The proleptic Gregorian calendar repeats every 400 years: the day count of any year is known.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(int(year % 400 + 400) % 400, int(month)))
        refuse(written, QStringLiteral("no such day"));
    // Hour 24 stands only for midnight at the end of the day: "24:00:00.000" passes, "24:00:00.5"
    // does not.
    const bool endOfDay = hour == 24 && minute == 0 && second == 0 && fraction.count(u'0') == fraction.size();
    if ((hour > 23 && !endOfDay) || minute > 59 || second > 59) refuse(written, QStringLiteral("no such time"));
    if (fraction.size() > kMaxFractionDigits) refuse(written, QStringLiteral("more than %1 fraction digits").arg(kMaxFractionDigits));
    // The limit is 840 minutes, so 14:00 passes and 14:01 does not.
    if (offset && (zoneMinutes > 59 || zoneHours * 60 + zoneMinutes > 14 * 60))
        refuse(written, QStringLiteral("a zone lies between -14:00 and +14:00"));
    // Nothing is normalised, so "Z" and "+00:00" compare as different values.
    return TXSDateTime(text, zoned);
}

QDateTime TXSDateTime::asDateTime() const {
    static const QRegularExpression pattern(QStringLiteral(R"re(^(-?\d+)-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)(?:\.(\d+))?(Z|([+-])(\d\d):(\d\d))?$)re"));
    const QRegularExpressionMatch m = pattern.match(text_);
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const int hour = m.captured(4).toInt();
    // Padding before the cut gives milliseconds from any number of digits: "5" becomes 500,
    // "123456" becomes 123, and no fraction 0.
    const QTime time(hour % 24, m.captured(5).toInt(), m.captured(6).toInt(), (m.captured(7) + QStringLiteral("000")).left(3).toInt());
    // 2026-12-31T24:00:00 becomes midnight on 2027-01-01, as QTime has no hour 24.
    const QDate day = hour == 24 ? date.addDays(1) : date;
    if (!zoned_) return QDateTime(day, time, Qt::LocalTime);
    if (m.captured(8) == u"Z") return QDateTime(day, time, Qt::UTC);
    const int offset = (m.captured(10).toInt() * 60 + m.captured(11).toInt()) * 60;
    return QDateTime(day, time, Qt::OffsetFromUTC, m.captured(9) == u"-" ? -offset : offset);
}

}  // namespace platform::soap

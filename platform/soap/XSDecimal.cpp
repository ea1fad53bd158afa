/*
 * Turns text or an integer into a decimal kept as canonical text. Text is scanned once in the
 * order sign, whole digits, point, fraction, and then either kept as it came or rebuilt. Equality
 * compares that text, so "1.50" and "1.5" are different values here.
 */
#include "platform/soap/XSDecimal.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/TextScan.h"
#include "platform/soap/ValueQuote.h"


namespace platform::soap {

TXSDecimal TXSDecimal::fromString(const QString& text) {
    const QString trimmed = text.trimmed();
    // The 2 leaves room for a sign and a point; the check comes before any scanning.
    if (trimmed.size() > kMaxDigits + 2)
        throw Exception(QStringLiteral("%1 has more than %2 digits, more than a decimal number here may carry")
                            .arg(quotedValue(text))
                            .arg(kMaxDigits));
    // [+-]?digits(.digits)?, read by hand (a regular expression costs more than the reading).
    TextScan scan(trimmed);
    const bool minus = scan.take(u'-');
    const bool plus = !minus && scan.take(u'+');
    QStringView whole = scan.digits();
    const bool point = scan.take(u'.');
    const QStringView fraction = scan.digits();
    if (!scan.atEnd() || (whole.isEmpty() && fraction.isEmpty()))
        throw Exception(QStringLiteral("%1 is not a decimal number").arg(quotedValue(text)));
    // Taken before the loop shortens whole. The loop leaves one digit: "007" becomes "7", "000"
    // becomes "0".
    const bool leadingZeros = whole.size() > 1 && whole.front() == u'0';
    while (whole.size() > 1 && whole.front() == u'0') whole = whole.sliced(1);
    // An empty fraction counts as zero too. "-0.00" is zero, so it is rebuilt without its sign as
    // "0.00".
    const bool zero = (whole.isEmpty() || whole == u"0") && fraction.count(u'0') == fraction.size();
    // Most values come canonical: they keep the text they came in.
    if (!plus && !leadingZeros && !whole.isEmpty() && point == !fraction.isEmpty() && !(minus && zero))
        return TXSDecimal(trimmed);
    // ".5" becomes "0.5", "5." becomes "5".
    QString canonical;
    canonical.reserve(trimmed.size() + 1);
    if (minus && !zero) canonical += u'-';
    canonical += whole.isEmpty() ? QStringView(u"0") : whole;
    if (!fraction.isEmpty()) {
        canonical += u'.';
        canonical += fraction;
    }
    return TXSDecimal(canonical);
}

TXSDecimal TXSDecimal::fromInteger(qint64 value) { return TXSDecimal(QString::number(value)); }

}  // namespace platform::soap

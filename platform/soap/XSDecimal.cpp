#include "platform/soap/XSDecimal.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/ValueQuote.h"

#include <QRegularExpression>

namespace platform::soap {

TXSDecimal TXSDecimal::fromString(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"re(^([+-]?)(\d*)(?:\.(\d*))?$)re"));
    const QString trimmed = text.trimmed();
    if (trimmed.size() > kMaxDigits + 2)
        throw Exception(QStringLiteral("%1 has more than %2 digits, more than a decimal number here may carry")
                            .arg(quotedValue(text))
                            .arg(kMaxDigits));
    const QRegularExpressionMatch m = pattern.match(trimmed);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        throw Exception(QStringLiteral("%1 is not a decimal number").arg(quotedValue(text)));
    QString whole = m.captured(2);
    while (whole.size() > 1 && whole.front() == u'0') whole.remove(0, 1);
    if (whole.isEmpty()) whole = QStringLiteral("0");
    const QString fraction = m.captured(3);
    const bool zero = whole == u"0" && fraction.count(u'0') == fraction.size();
    const QString sign = m.captured(1) == u"-" && !zero ? QStringLiteral("-") : QString();
    return TXSDecimal(sign + whole + (fraction.isEmpty() ? QString() : u'.' + fraction));
}

TXSDecimal TXSDecimal::fromInteger(qint64 value) { return TXSDecimal(QString::number(value)); }

}  // namespace platform::soap

#pragma once
// Decimal value of the SOAP runtime: the exact decimal text of the value, never a binary
// floating-point number, so that amounts and weights travel digit for digit.
#include <QMetaType>
#include <QString>

namespace platform::soap {

class TXSDecimal {
public:
    TXSDecimal() = default;  // zero
    // Digits a value may carry: far beyond any amount, short of an answer made to exhaust memory.
    static constexpr int kMaxDigits = 256;
    // Accepts an XML Schema decimal ("-12.50", "+3", ".5"), white space around it collapsed;
    // anything else, or more than kMaxDigits digits, throws platform::Exception.
    static TXSDecimal fromString(const QString& text);
    static TXSDecimal fromInteger(qint64 value);

    // Canonical text: no "+" sign, no superfluous leading zeros, the fraction digits as given.
    const QString& toString() const { return text_; }
    bool operator==(const TXSDecimal&) const = default;

private:
    explicit TXSDecimal(QString text) : text_(std::move(text)) {}
    QString text_ = QStringLiteral("0");
};

}  // namespace platform::soap

Q_DECLARE_METATYPE(platform::soap::TXSDecimal)

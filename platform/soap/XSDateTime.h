#pragma once
// Date-time value of the SOAP runtime, written as XML Schema dateTime text.
#include <QDateTime>
#include <QString>

namespace platform::soap {

class TXSDateTime {
public:
    // A local time is written with the machine's UTC offset, a UTC time with "Z", a time with an
    // offset with that offset. An invalid date-time throws platform::Exception.
    static TXSDateTime fromDateTime(const QDateTime& value);
    // Accepts XML Schema dateTime text ("2026-12-15T08:30:00", "...Z", "...-03:00", fractions).
    static TXSDateTime fromString(const QString& text);

    const QDateTime& asDateTime() const { return value_; }
    QString toString() const;
    bool operator==(const TXSDateTime& other) const { return toString() == other.toString(); }

private:
    explicit TXSDateTime(QDateTime value, bool zoned) : value_(std::move(value)), zoned_(zoned) {}
    QDateTime value_;
    bool zoned_;  // false: the text carried no zone, and none is written
};

}  // namespace platform::soap

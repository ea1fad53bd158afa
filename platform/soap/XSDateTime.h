#pragma once
// Date-time value of the SOAP runtime, held as the XML Schema dateTime text it was written with:
// its fraction digits, its zone ("Z", an offset, or none) and its year stay exactly as they came,
// and no value ever passes through the machine's time zone.
#include <QDateTime>
#include <QMetaType>
#include <QString>

namespace platform::soap {

class TXSDateTime {
public:
    TXSDateTime() = default;  // 0001-01-01T00:00:00, for containers; never read from the wire
    // A local time is written with the machine's UTC offset, a UTC time with "Z", a time with an
    // offset with that offset, all to the millisecond. An invalid date-time throws platform::Exception.
    static TXSDateTime fromDateTime(const QDateTime& value);
    // Accepts XML Schema dateTime text ("2026-12-15T08:30:00", "...Z", "...-03:00", a fraction of
    // any length), white space around it collapsed; anything else, a day the month does not have,
    // an hour past 24:00:00 or a zone beyond +-14:00 throws platform::Exception.
    static TXSDateTime fromString(const QString& text);

    // The value to the millisecond (further digits are cut): with its offset when it has a zone,
    // otherwise a clock time without zone (Qt::LocalTime, as Qt names it).
    QDateTime asDateTime() const;
    bool hasZone() const { return zoned_; }
    const QString& toString() const { return text_; }
    bool operator==(const TXSDateTime& other) const { return text_ == other.text_; }

private:
    TXSDateTime(QString text, bool zoned) : text_(std::move(text)), zoned_(zoned) {}
    QString text_ = QStringLiteral("0001-01-01T00:00:00");
    bool zoned_ = false;
};

}  // namespace platform::soap

Q_DECLARE_METATYPE(platform::soap::TXSDateTime)

#pragma once
// Dates as text in an Oracle date format model (NLS_DATE_FORMAT), and back from the ISO text in
// which the embedded database keeps dates.
#include <QDateTime>
#include <QString>

namespace plantdb {

// Elements understood: YYYY, RRRR, YY, RR, MM, MON, DD, HH24, MI, SS; anything else is copied.
QString formatOracleDate(const QDateTime& value, const QString& format);

// "yyyy-MM-dd", optionally followed by a time ("HH:mm[:ss[.zzz]]" after a blank or "T");
// an invalid value when the text is none of these.
QDateTime parseStoredDate(const QString& text);

}  // namespace plantdb

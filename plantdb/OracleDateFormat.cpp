/*
 * Converts between stored ISO date text and text shaped by an Oracle format model. The two
 * directions are independent: one walks the model and translates it piece by piece, the other
 * tries a fixed set of ISO shapes. The C locale keeps month names and digits the same on every
 * machine.
 */
#include "plantdb/OracleDateFormat.h"

#include <QLocale>
#include <array>
#include <utility>

namespace plantdb {

QString formatOracleDate(const QDateTime& value, const QString& format) {
    // Longer elements first, so that "YYYY" is not read as two "YY" and "HH24" not as "HH".
    static const std::array<std::pair<const char*, const char*>, 10> elements{{
        {"YYYY", "yyyy"}, {"RRRR", "yyyy"}, {"HH24", "HH"}, {"MON", ""}, {"YY", "yy"}, {"RR", "yy"},
        {"MM", "MM"}, {"DD", "dd"}, {"MI", "mm"}, {"SS", "ss"}}};
    const QString upper = format.toUpper();
    QString out;
    for (int i = 0; i < upper.size();) {
        bool matched = false;
        for (const auto& [element, qtFormat] : elements) {
            const QLatin1String e(element);
            if (!upper.mid(i).startsWith(e)) continue;
            out += e == QLatin1String("MON") ? QLocale::c().monthName(value.date().month(), QLocale::ShortFormat).toUpper()
                                             : QLocale::c().toString(value, QLatin1String(qtFormat));
            i += e.size();
            matched = true;
            break;
        }
        // Taken from format, not from the upper-cased copy, so a literal keeps its case:
        // "DD/MM/YYYY h" gives "05/03/2024 h" for 5 March 2024.
        if (!matched) out += format.at(i++);
    }
    return out;
}

QDateTime parseStoredDate(const QString& text) {
    const QString t = text.trimmed();
    const QDate date = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) return {};
    if (t.size() == 10) return date.startOfDay();
    // A valid date has used ten characters and the text is longer than that here, so position 10
    // exists.
    if (t.at(10) != u' ' && t.at(10) != u'T') return {};
    const QString timeText = t.mid(11);
    for (const char* f : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"}) {
        const QTime time = QTime::fromString(timeText, QLatin1String(f));
        if (time.isValid()) return QDateTime(date, time);
    }
    return {};
}

}  // namespace plantdb

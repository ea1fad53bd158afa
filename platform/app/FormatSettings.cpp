/*
 * Dates pass to text and back through one shared settings object, built from the default locale on
 * first use; writing and reading use the same pattern, so changing it alters both at once, while
 * integers are read without it.
 */
#include "platform/app/FormatSettings.h"

#include "platform/app/Exceptions.h"
#include "platform/system/TextForMessages.h"

#include <QCoreApplication>
#include <QLocale>

namespace platform {

FormatSettings& formatSettings() {
    static FormatSettings settings = [] {
        FormatSettings s;
        const QLocale locale;
        // Like the separators, the date format starts as the locale's short one; a process
        // without a chosen locale (C, POSIX) starts with the day-first numeric form.
        if (locale.language() != QLocale::C) s.shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
        s.decimalSeparator = locale.decimalPoint().at(0);
        s.thousandSeparator = locale.groupSeparator().at(0);
        return s;
    }();
    return settings;
}

// Leaves shortDateFormat alone, so a date pattern set by the module survives a change of locale.
void refreshSeparatorsFromLocale() {
    const QLocale locale;
    formatSettings().decimalSeparator = locale.decimalPoint().at(0);
    formatSettings().thousandSeparator = locale.groupSeparator().at(0);
}

QString toQtDatePattern(const QString& hostPattern) {
    QString p = hostPattern;
    // Months go first: in the other order, minutes just turned from "nn" into "mm" would become
    // "MM" too. "dd/mm/yyyy hh:nn" gives "dd/MM/yyyy hh:mm".
    p.replace(QStringLiteral("mm"), QStringLiteral("MM"));
    p.replace(QStringLiteral("nn"), QStringLiteral("mm"));
    return p;
}

QString DateToStr(const QDate& d) { return d.toString(formatSettings().shortDateFormat); }

QDate StrToDate(const QString& text) {
    const QDate d = QDate::fromString(text.trimmed(), formatSettings().shortDateFormat);
    if (!d.isValid()) throw EConvertError(QCoreApplication::translate("FormatSettings", "'%1' não é uma data válida").arg(system::shownText(text)));
    return d;
}

int StrToInt(const QString& text) {
    bool ok = false;
    // Empty text and values beyond int, such as 2147483648, leave ok false as well.
    const int value = text.toInt(&ok);
    if (!ok)
        throw EConvertError(QCoreApplication::translate("FormatSettings", "'%1' não é um valor inteiro válido").arg(system::shownText(text)));
    return value;
}

}  // namespace platform

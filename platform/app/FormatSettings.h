#pragma once
// Process-wide format settings: how the module turns dates and numbers into text and back.
// They start from the locale the process runs under; the module sets its own date format.
#include <QChar>
#include <QDate>
#include <QLocale>
#include <QString>

namespace platform {

struct FormatSettings {
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");  // Qt notation, e.g. of "dd/mm/yyyy"
    QChar decimalSeparator;
    QChar thousandSeparator;
    // The module's language: month and day names and the first day of the week of calendars.
    QLocale languageLocale{QLocale::Portuguese, QLocale::Brazil};
};

FormatSettings& formatSettings();
// Re-reads the separators from the default locale (after QLocale::setDefault).
void refreshSeparatorsFromLocale();
// "dd/mm/yyyy" style pattern (d, m, y, h, n, s as the host writes them) to Qt notation.
QString toQtDatePattern(const QString& hostPattern);

QString DateToStr(const QDate& d);
// The conversions raise EConvertError worded in the module's language ("'<text>' não é uma data
// válida", "'<text>' no es una fecha válida", "'<text>' is not a valid date").
QDate StrToDate(const QString& text);
// A whole number in the integer range.
int StrToInt(const QString& text);

}  // namespace platform

#pragma once
// Process-wide format settings: how the module turns dates and numbers into text and back.
// They start from the locale the process runs under; the module sets its own date format.
#include <QChar>
#include <QDate>
#include <QString>

namespace platform {

struct FormatSettings {
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");  // Qt notation, e.g. of "dd/mm/yyyy"
    QChar decimalSeparator;
    QChar thousandSeparator;
};

FormatSettings& formatSettings();
// Re-reads the separators from the default locale (after QLocale::setDefault).
void refreshSeparatorsFromLocale();
// "dd/mm/yyyy" style pattern (d, m, y, h, n, s as the host writes them) to Qt notation.
QString toQtDatePattern(const QString& hostPattern);

QString DateToStr(const QDate& d);
// Raises EConvertError "'<text>' is not a valid date" for text that is not a date.
QDate StrToDate(const QString& text);

}  // namespace platform

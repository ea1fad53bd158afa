#include "platform/widgets/DateEdit.h"

#include "platform/app/FormatSettings.h"

namespace platform::widgets {

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask(maskFor(formatSettings().shortDateFormat));
}

QString DateEdit::maskFor(const QString& shortDateFormat) {
    QString mask;
    for (const QChar c : shortDateFormat) mask += c.isLetter() ? QChar(u'9') : c;
    return mask + QStringLiteral("; ");
}

QDate DateEdit::Date() const { return QDate::fromString(displayText(), formatSettings().shortDateFormat); }

void DateEdit::SetDate(const QDate& date) { setText(date.toString(formatSettings().shortDateFormat)); }

}  // namespace platform::widgets

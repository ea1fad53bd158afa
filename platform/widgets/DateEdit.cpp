#include "platform/widgets/DateEdit.h"

#include "platform/app/FormatSettings.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>
#include <QValidator>

namespace platform::widgets {
namespace {

struct DatePart {
    int start = -1, length = 0;
};

// Where the day, month and year stand in a text typed through the format's mask.
struct DateLayout {
    DatePart day, month, year;
    explicit DateLayout(const QString& format) {
        for (int i = 0; i < format.size(); ++i) {
            DatePart* part = nullptr;
            const QChar c = format.at(i).toLower();
            if (c == u'd') part = &day;
            else if (c == u'm') part = &month;
            else if (c == u'y') part = &year;
            if (!part) continue;
            if (part->start < 0) part->start = i;
            ++part->length;
        }
    }
};

// The digits typed in a part; -1 while any of its positions is blank.
int complete(const QString& text, DatePart part) {
    bool ok = false;
    const int value = text.mid(part.start, part.length).toInt(&ok);
    return ok && !text.mid(part.start, part.length).contains(u' ') ? value : -1;
}

// The smallest value, blanks counting 0.
int lowest(const QString& text, DatePart part) {
    QString digits = text.mid(part.start, part.length);
    digits.replace(u' ', u'0');
    return digits.toInt();
}

class DateValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        return DateEdit::couldBeDate(input, formatSettings().shortDateFormat) ? Acceptable : Invalid;
    }
};

}  // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask(maskFor(formatSettings().shortDateFormat));
    setValidator(new DateValidator(this));
    QAction* drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("calendarButton"));
    connect(drop, &QAction::triggered, this, &DateEdit::showCalendar);
}

QString DateEdit::maskFor(const QString& shortDateFormat) {
    QString mask;
    for (const QChar c : shortDateFormat) mask += c.isLetter() ? QChar(u'9') : c;
    return mask + QStringLiteral("; ");
}

bool DateEdit::couldBeDate(const QString& text, const QString& shortDateFormat) {
    const DateLayout at(shortDateFormat);
    if (text.size() < shortDateFormat.size()) return true;
    const int month = complete(text, at.month);
    if (lowest(text, at.month) > 12 || (month == 0)) return false;
    if (lowest(text, at.day) > 31 || complete(text, at.day) == 0) return false;
    const int day = complete(text, at.day);
    if (day < 0 || month < 0) return true;
    const int year = complete(text, at.year);
    // Without the year, February may still have 29 days.
    const int daysInMonth = year > 0 ? QDate(year, month, 1).daysInMonth() : QDate(2000, month, 1).daysInMonth();
    return day <= daysInMonth;
}

QDate DateEdit::Date() const { return QDate::fromString(displayText(), formatSettings().shortDateFormat); }

void DateEdit::SetDate(const QDate& date) { setText(date.toString(formatSettings().shortDateFormat)); }

bool DateEdit::IsEmpty() const {
    for (const QChar c : displayText())
        if (c.isDigit()) return false;
    return true;
}

void DateEdit::showCalendar() {
    if (!calendar_) {
        calendar_ = new QCalendarWidget(this);
        calendar_->setObjectName(QStringLiteral("calendar"));
        calendar_->setWindowFlags(Qt::Popup);
        connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate& date) {
            SetDate(date);
            calendar_->hide();
            setFocus(Qt::PopupFocusReason);
        });
        connect(calendar_, &QCalendarWidget::clicked, calendar_, &QCalendarWidget::activated);
    }
    const QDate typed = Date();
    calendar_->setSelectedDate(typed.isValid() ? typed : QDate::currentDate());
    calendar_->adjustSize();
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void DateEdit::keyPressEvent(QKeyEvent* event) {
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (altDown || event->key() == Qt::Key_F4) {
        showCalendar();
        return;
    }
    // A year typed from its first position replaces the whole year, not only its first digits.
    const DateLayout at(formatSettings().shortDateFormat);
    if (!hasSelectedText() && cursorPosition() == at.year.start && event->text().size() == 1 &&
        event->text().at(0).isDigit())
        setSelection(at.year.start, at.year.length);
    QLineEdit::keyPressEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent* event) {
    completeTwoDigitYear();
    QLineEdit::focusOutEvent(event);
}

void DateEdit::completeTwoDigitYear() {
    const DateLayout at(formatSettings().shortDateFormat);
    const QString year = displayText().mid(at.year.start, at.year.length);
    if (at.year.length != 4 || !year.endsWith(QStringLiteral("  ")) || year.left(2).contains(u' ')) return;
    QString text = displayText();
    text.replace(at.year.start, 4, QStringLiteral("20") + year.left(2));
    setText(text);
}

}  // namespace platform::widgets

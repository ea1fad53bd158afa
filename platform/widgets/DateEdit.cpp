#include "platform/widgets/DateEdit.h"

#include "platform/app/FormatSettings.h"
#include "platform/widgets/ComponentTexts.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace platform::widgets {
namespace {

struct DatePart {
    int start = -1, length = 0;
};

// Where the day, month and year stand in a text typed through the format's mask.
struct DateLayout {
    DatePart day, month, year;
    explicit DateLayout(const QString& format) {
        // The mask has one position per format character, so places in the format are places in
        // the text: "dd/mm/yyyy" gives day 0 (length 2), month 3 (2) and year 6 (4). A part the
        // format lacks keeps start -1 and length 0.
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

}  // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask(maskFor(formatSettings().shortDateFormat));
    QAction* drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("calendarButton"));
    connect(drop, &QAction::triggered, this, &DateEdit::showCalendar);
}

QString DateEdit::maskFor(const QString& shortDateFormat) {
    QString mask;
    // A 9 permits a digit without requiring one, so a half-typed date can stand; separators are
    // copied as they are.
    for (const QChar c : shortDateFormat) mask += c.isLetter() ? QChar(u'9') : c;
    // The space after the semicolon is what an untyped position shows, and completeTwoDigitYear()
    // looks for it.
    return mask + QStringLiteral("; ");
}

QDate DateEdit::Date() const { return QDate::fromString(displayText(), formatSettings().shortDateFormat); }

// A null date formats to an empty text, which leaves the blank mask.
void DateEdit::SetDate(const QDate& date) { setText(date.toString(formatSettings().shortDateFormat)); }

bool DateEdit::IsEmpty() const {
    // The shown text always holds the separators, so digits are looked for instead. A half-typed
    // date is not empty although Date() is null.
    for (const QChar c : displayText())
        if (c.isDigit()) return false;
    return true;
}

void DateEdit::showCalendar() {
    if (!calendar_) {
        // The drop-down as the date edits of the plant's other windows have it: the month, and
        // under it "Today" and "Clear".
        auto* popup = new QFrame(this, Qt::Popup);
        popup->setObjectName(QStringLiteral("calendarPopup"));
        popup->setFrameShape(QFrame::Box);
        auto* column = new QVBoxLayout(popup);
        column->setContentsMargins(1, 1, 1, 1);
        column->setSpacing(2);
        calendar_ = new QCalendarWidget(popup);
        calendar_->setObjectName(QStringLiteral("calendar"));
        column->addWidget(calendar_);
        auto* buttons = new QHBoxLayout;
        buttons->setContentsMargins(4, 0, 4, 4);
        todayButton_ = new QPushButton(popup);
        todayButton_->setObjectName(QStringLiteral("todayButton"));
        clearButton_ = new QPushButton(popup);
        clearButton_->setObjectName(QStringLiteral("clearButton"));
        for (QPushButton* b : {todayButton_, clearButton_}) {
            b->setAutoDefault(false);
            b->setFocusPolicy(Qt::NoFocus);  // the keys stay the month's
            buttons->addWidget(b);
        }
        column->addLayout(buttons);
        const auto pick = [this](const QDate& date) {
            if (date.isValid())
                SetDate(date);
            else
                clear();
            calendar_->window()->hide();
            setFocus(Qt::PopupFocusReason);
        };
        connect(calendar_, &QCalendarWidget::activated, this, pick);
        connect(calendar_, &QCalendarWidget::clicked, calendar_, &QCalendarWidget::activated);
        connect(todayButton_, &QPushButton::clicked, this, [pick] { pick(QDate::currentDate()); });
        connect(clearButton_, &QPushButton::clicked, this, [pick] { pick(QDate()); });
    }
    // The component's own texts, or the localizer file's translations of them.
    todayButton_->setText(componentText("cxSDatePopupToday", tr("Hoje")));
    clearButton_->setText(componentText("cxSDatePopupClear", tr("Limpar")));
    // In the module's language: its month and day names and first day of the week, no week numbers.
    const QLocale& language = formatSettings().languageLocale;
    calendar_->setLocale(language);
    calendar_->setFirstDayOfWeek(language.firstDayOfWeek());
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const QDate typed = Date();
    calendar_->setSelectedDate(typed.isValid() ? typed : QDate::currentDate());
    QWidget* popup = calendar_->window();
    popup->adjustSize();
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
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
    // With 15/12/2024 and the cursor at 6, typing 1 first selects "2024", so the year becomes "1"
    // and three blanks. An existing selection is left alone, since the key replaces it anyway.
    if (!hasSelectedText() && cursorPosition() == at.year.start && event->text().size() == 1 &&
        event->text().at(0).isDigit())
        setSelection(at.year.start, at.year.length);
    QLineEdit::keyPressEvent(event);
}

void DateEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A masked line edit entered by Tab only puts the cursor on its first blank; a click keeps
    // the place clicked.
    if (event->reason() != Qt::MouseFocusReason) selectAll();
}

void DateEdit::focusOutEvent(QFocusEvent* event) {
    // Done before the base class, which emits editingFinished, so that its listeners read the full
    // year.
    completeTwoDigitYear();
    QLineEdit::focusOutEvent(event);
}

void DateEdit::completeTwoDigitYear() {
    const DateLayout at(formatSettings().shortDateFormat);
    const QString year = displayText().mid(at.year.start, at.year.length);
    // Only two digits followed by two blanks are completed: "24  " becomes "2024", while "2   ",
    // "202 " and a blank year stay as typed.
    if (at.year.length != 4 || !year.endsWith(QStringLiteral("  ")) || year.left(2).contains(u' ')) return;
    QString text = displayText();
    text.replace(at.year.start, 4, QStringLiteral("20") + year.left(2));
    setText(text);
}

}  // namespace platform::widgets

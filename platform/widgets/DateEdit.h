#pragma once
// A date edit typed through an edit mask built from the module's short date format, so that the
// edit left empty reads "  /  /    ". Text() is what the edit shows, blanks included.
// Entering the edit by the keyboard selects the whole date, so a date typed over it replaces it
// digit by digit (the slashes may be typed or left out). Every digit is taken, even one that makes
// the date impossible for a moment (the "3" of 30/12 typed over 15/12): the date is judged when
// it is used. A year typed with two digits means 20yy once the focus leaves; the button at the
// right end, Alt+Down and F4 drop a calendar down.
#include <QDate>
#include <QLineEdit>

class QCalendarWidget;
class QPushButton;

namespace platform::widgets {

class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    QString Text() const { return displayText(); }
    // The typed date; null when the edit is empty or holds no valid date.
    QDate Date() const;
    void SetDate(const QDate& date);
    // Nothing typed: the blank mask.
    bool IsEmpty() const;

    // Opens the calendar below the edit, on the typed date (today when there is none), with the
    // buttons "Today" and "Clear" under it.
    void showCalendar();
    QCalendarWidget* calendar() const { return calendar_; }

    // "dd/mm/yyyy" -> "99/99/9999; ": every letter of the format is a digit position.
    static QString maskFor(const QString& shortDateFormat);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void completeTwoDigitYear();

    QCalendarWidget* calendar_ = nullptr;
    QPushButton* todayButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
};

}  // namespace platform::widgets

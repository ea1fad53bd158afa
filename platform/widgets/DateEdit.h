#pragma once
// A date edit typed through an edit mask built from the module's short date format, so that the
// edit left empty reads "  /  /    ". Text() is what the edit shows, blanks included.
#include <QDate>
#include <QLineEdit>

namespace platform::widgets {

class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    QString Text() const { return displayText(); }
    // The typed date; null when the edit is empty or holds no valid date.
    QDate Date() const;
    void SetDate(const QDate& date);

    // "dd/mm/yyyy" -> "99/99/9999; ": every letter of the format is a digit position.
    static QString maskFor(const QString& shortDateFormat);
};

}  // namespace platform::widgets

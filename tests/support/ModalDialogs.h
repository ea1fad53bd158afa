#pragma once
// Answers the next modal dialog as a user would: waits until it shows and is the active window,
// records its text, then clicks one of its buttons (by caption) or presses a key in it.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace testsupport {

struct SeenDialog {
    QString title;
    QString text;
    QString objectName;
};

// Runs `action` (which opens a modal dialog) and meanwhile answers each modal dialog that shows
// with `answer`, up to `expected` dialogs; returns what was seen. `answer` gets the dialog.
QList<SeenDialog> answerModals(const std::function<void()>& action,
                               const std::function<void(QWidget* dialog)>& answer, int expected = 1);

// Makes the window active and waits until it is the application's active window, where keys,
// shortcuts and default buttons reach it. (QTest::qWaitForWindowActive alone also accepts a
// dialog whose owner window is still the active one.)
bool activateAndWait(QWidget* window);

// Clicks the button whose text (without "&") is `caption` in a message dialog.
void clickButton(QWidget* dialog, const QString& caption);

}  // namespace testsupport

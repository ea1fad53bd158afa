/*
 * Answers modal dialogs from a timer while the action that opened them is still blocked. The
 * dialog's own event loop keeps the timer firing, and its callback records the dialog, makes it
 * active and then calls the answer.
 */
#include "tests/support/ModalDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace testsupport {

QList<SeenDialog> answerModals(const std::function<void()>& action,
                               const std::function<void(QWidget*)>& answer, int expected) {
    QList<SeenDialog> seen;
    QPointer<QWidget> last;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last || seen.size() >= expected) return;
        if (!modal->isVisible()) return;
        // Remembering the dialog keeps later ticks from answering it twice while it stays open.
        // The QPointer turns null when the dialog is destroyed, so a new one at the same address
        // still counts.
        last = modal;
        SeenDialog d;
        d.title = modal->windowTitle();
        d.objectName = modal->objectName();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            d.text = box->text();
        seen.append(d);
        // Keys, shortcuts and default buttons reach only the active window; on a loaded machine
        // a dialog shows well before the window system makes it active.
        if (!activateAndWait(modal))
            ADD_FAILURE() << "the dialog never became active: " << modal->objectName().toStdString();
        answer(modal);
    });
    timer.start();
    action();
    timer.stop();
    return seen;
}

bool activateAndWait(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window) &&
           QTest::qWaitFor([window] { return QApplication::activeWindow() == window->window(); });
}

void clickButton(QWidget* dialog, const QString& caption) {
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
        // text() returns a copy, so removing the ampersand leaves the button's caption as it is.
        if (b->text().remove(u'&') == caption) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE_AT(__FILE__, __LINE__);
}

}  // namespace testsupport

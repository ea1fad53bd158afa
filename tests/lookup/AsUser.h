#pragma once
// Drives a modal lookup dialog as a user would: `open` shows it modally; once it is on screen and
// active, `user` types and clicks in it. A dialog the user left open is cancelled afterwards so
// that a failed step never hangs the test. Exceptions that escape the dialog's handlers are
// collected as the error dialog would receive them.
#include "platform/app/Application.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

namespace lookuptest {

struct UserRun {
    bool shown = false;  // whether the dialog ever showed
};

template <class Result>
Result asUser(QDialog& dialog, const std::function<Result()>& open, const std::function<void()>& user,
              UserRun* run = nullptr) {
    bool acted = false;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (acted || !dialog.isVisible()) return;
        acted = true;
        timer.stop();
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog)) ADD_FAILURE() << "the dialog never became active";
        user();
        if (dialog.isVisible()) dialog.reject();
    });
    timer.start();
    Result result = open();
    if (run) run->shown = acted;
    return result;
}

// Collects the messages of the exceptions that reach the application's handler.
class ReportedErrors {
public:
    ReportedErrors() {
        platform::Application::instance().setOnException(
            [this](QObject*, const platform::Exception& e) { messages << e.message(); });
    }
    ~ReportedErrors() { platform::Application::instance().setOnException(nullptr); }
    QStringList messages;
};

// Key press through the window's shortcut handling, at the widget that has the focus.
inline void pressKey(Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    QTest::keyClick(target, key);
}

// Types the text key by key; letters outside ASCII arrive as key events carrying their text.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

}  // namespace lookuptest

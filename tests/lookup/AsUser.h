#pragma once
// Drives a modal lookup dialog as a user would: `open` shows it modally; once it is on screen and
// active, `user` types and clicks in it. A dialog the user left open is cancelled afterwards so
// that a failed step never hangs the test. Exceptions that escape the dialog's handlers are
// collected as the error dialog would receive them.
#include "platform/app/Application.h"
#include "platform/widgets/DBGrid.h"
#include "tests/support/ModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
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
        // Keys sent to a dialog that is not active go nowhere: the steps would only fail later.
        if (testsupport::activateAndWait(&dialog)) user();
        else ADD_FAILURE() << "the dialog never became active";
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

// Key press through the window's shortcut handling, at the widget that has the focus (after a
// message box the dialog may first need to become active again).
inline void pressKey(Qt::Key key) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!QApplication::focusWidget() && modal) {
        EXPECT_TRUE(testsupport::activateAndWait(modal));
    }
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window to press the key in";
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

// Replaces the word in a search box, as typed.
inline void typeWord(QLineEdit* box, const QString& word) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (word.isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
    else typeText(box, word);
}

inline void clickTitle(platform::widgets::DBGrid& grid, const QString& field) {
    const int column = grid.fieldIndex(field);
    QHeaderView* header = grid.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      {header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                       header->height() / 2});
}

// The values of one column of every row the grid shows, in order.
inline QList<int> shownValues(platform::widgets::DBGrid& grid, const QString& field) {
    QList<int> values;
    const int rows = grid.countRows(1000);
    for (int row = 0; row < rows; ++row) values << grid.model()->index(row, grid.fieldIndex(field)).data().toInt();
    return values;
}

// "caption|shortcut" of each entry, "-" for a separator, joined by ";".
inline std::string menuEntries(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions()) out << (a->isSeparator() ? "-" : a->text() + "|" + a->shortcut().toString());
    return out.join(';').toStdString();
}

inline std::vector<std::string> toStd(const QStringList& lines) {
    std::vector<std::string> out;
    for (const QString& l : lines) out.push_back(l.toStdString());
    return out;
}

}  // namespace lookuptest

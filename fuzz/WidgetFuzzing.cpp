/*
 * Sends key presses to a widget synchronously, one input byte at a time, and aborts the process
 * when a condition fails. A Qt widget needs a QApplication to exist, so application() has to be
 * called before the widget given to typeByte() is built.
 */
#include "WidgetFuzzing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace fuzz {

namespace {

void press(QWidget& widget, int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&widget, &up);
}

}  // namespace

QApplication& application() {
    // QApplication refers to argc and argv for its whole life, so they are static.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // Qt picks its platform plugin in the constructor, so the variable must be set before it.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);  // lives until the process ends
    }();
    return *app;
}

void typeByte(QWidget& widget, std::uint8_t byte) {
    static const std::pair<int, Qt::KeyboardModifiers> editing[] = {
        {Qt::Key_Left, {}},  {Qt::Key_Right, {}}, {Qt::Key_Home, {}},
        {Qt::Key_End, {}},   {Qt::Key_Delete, {}}, {Qt::Key_Backspace, {}},
        {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier},
    };
    if (byte < 8) return press(widget, editing[byte].first, {}, editing[byte].second);
    const QChar c = QChar::fromLatin1(char(byte));
    // Qt's letter key codes are the upper-case ones: byte 0x61 sends Key_A (0x41) with the text
    // "a".
    press(widget, c.toUpper().unicode(), QString(c), {});
}

void check(bool condition, const char* what, const QString& text) {
    if (condition) return;
    std::fprintf(stderr, "%s: \"%s\"\n", what, qPrintable(text));
    std::abort();
}

}  // namespace fuzz

#pragma once
// Shared by the widget targets: the application object (offscreen, created once for the whole
// run), keys typed as a keyboard sends them, and the check that stops the run on a fault.
#include <QString>
#include <cstdint>

class QApplication;
class QWidget;

namespace fuzz {

QApplication& application();

// Bytes below 8 are editing keys (Left, Right, Home, End, Delete, Backspace, Shift+Left,
// Shift+Right); the others type their Latin-1 character.
void typeByte(QWidget& widget, std::uint8_t byte);

// Prints what failed with the text concerned and aborts, so that libFuzzer keeps the input.
void check(bool condition, const char* what, const QString& text);

}  // namespace fuzz

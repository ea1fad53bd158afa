#pragma once
// What every window of the framework shares in its look and placement.
#include <QFont>

class QWidget;

namespace forms {

// The framework's font, "MS Sans Serif" (the system substitutes its sans serif where missing).
QFont formFont(int pointSize, bool bold = false);

// Puts the window in the middle of its screen's available area.
void centreOnScreen(QWidget* window);

}  // namespace forms

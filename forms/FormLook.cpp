/*
 * Builds the shared font and centres windows on their screen.
 */
#include "forms/FormLook.h"

#include <QScreen>
#include <QWidget>

namespace forms {

QFont formFont(int pointSize, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

void centreOnScreen(QWidget* window) {
    // rect() starts at 0,0, so its centre is half the window's size.
    if (QScreen* screen = window->screen()) window->move(screen->availableGeometry().center() - window->rect().center());
}

}  // namespace forms

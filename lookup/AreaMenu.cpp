/*
 * Opens the menu at the clicked point and filters the key events of the area and its children. A
 * key that matches an enabled action is first accepted as a shortcut override, so Qt delivers it
 * as an ordinary key press; that press then triggers the action and goes no further.
 */
#include "lookup/AreaMenu.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace lookup {

AreaMenu::AreaMenu(QMenu* menu, QWidget* area) : QObject(area), menu_(menu) {
    // Tied to the menu's own focus, the shortcuts do not fire through Qt, so only the filter below
    // triggers them.
    for (QAction* action : menu->actions()) action->setShortcutContext(Qt::WidgetShortcut);
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(area, &QWidget::customContextMenuRequested, menu,
            [menu, area](const QPoint& at) { menu->popup(area->mapToGlobal(at)); });
    area->installEventFilter(this);
    // Controls added to the area later get no filter, so the area must be filled first.
    for (QWidget* child : area->findChildren<QWidget*>()) child->installEventFilter(this);
}

QAction* AreaMenu::actionFor(const QKeyEvent* key) const {
    const QKeySequence pressed(key->keyCombination());
    for (QAction* action : menu_->actions())
        if (action->isEnabled() && action->shortcuts().contains(pressed)) return action;
    return nullptr;
}

bool AreaMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Claiming the key keeps the window's shortcuts from taking it.
        if (actionFor(static_cast<QKeyEvent*>(event))) event->accept();
    } else if (event->type() == QEvent::KeyPress) {
        if (QAction* action = actionFor(static_cast<QKeyEvent*>(event))) {
            action->trigger();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lookup

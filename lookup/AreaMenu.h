#pragma once
// A context menu that belongs to one area of a window (a control, or a panel and the controls
// inside it): it pops up on that control, and while the focus is in the area its shortcuts act
// before the window's own (Enter in a search box searches, Enter elsewhere confirms).
#include <QObject>

class QAction;
class QKeyEvent;
class QMenu;
class QWidget;

namespace lookup {

class AreaMenu : public QObject {
    Q_OBJECT
public:
    // The menu's actions must have their shortcuts set before; the area owns this object.
    AreaMenu(QMenu* menu, QWidget* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* actionFor(const QKeyEvent* key) const;
    QMenu* menu_;
};

}  // namespace lookup

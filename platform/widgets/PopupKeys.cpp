#include "platform/widgets/PopupKeys.h"

#include "platform/app/Application.h"

#include <QApplication>
#include <QKeyEvent>

namespace platform::widgets {
namespace {

const QString kGuardName = QStringLiteral("PopupKeyGuard");

class PopupKeyGuard : public QObject {
public:
    explicit PopupKeyGuard(QObject* parent) : QObject(parent) { setObjectName(kGuardName); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride || !QApplication::activePopupWidget())
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
            return QObject::eventFilter(watched, event);
        // An accepted override keeps the key from the shortcuts; the popup still sees it (a drop-down
        // list takes its item on the override itself) and then gets it as a key press.
        event->accept();
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void keepEnterAndEscapeForPopups() {
    if (!qApp) return;
    // The rule's code is the module's: it goes with the module's windows, never with the host's
    // application object, which outlives the module.
    QWidget* owner = Application::instance().owner();
    if (owner->findChild<QObject*>(kGuardName, Qt::FindDirectChildrenOnly)) return;
    qApp->installEventFilter(new PopupKeyGuard(owner));
}

}  // namespace platform::widgets

#include "platform/widgets/PopupKeys.h"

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
    if (!qApp || qApp->findChild<QObject*>(kGuardName, Qt::FindDirectChildrenOnly)) return;
    qApp->installEventFilter(new PopupKeyGuard(qApp));
}

}  // namespace platform::widgets

#include "forms/KeyPreview.h"

#include "platform/widgets/DBGrid.h"
#include "platform/widgets/PopupKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace forms {
namespace {

// The character a key types as the window's key preview sees it; null for keys that type none.
QChar previewChar(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return QChar(13);
    return e->text().isEmpty() ? QChar() : e->text().at(0);
}

// The next control after `from` in the window's tab order that can take the focus.
QWidget* nextControl(QWidget* form, QWidget* from) {
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w->window() == form && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(form) && !w->focusProxy())
            return w;
    }
    return nullptr;
}

}  // namespace

KeyPreview::KeyPreview(QWidget* form, std::function<void(QChar& key)> onKeyPress)
    : QObject(form), form_(form), onKeyPress_(std::move(onKeyPress)) {
    // Keys go straight to the focused control; only the application sees them all first.
    qApp->installEventFilter(this);
    platform::widgets::keepEnterAndEscapeForPopups();
}

KeyPreview::~KeyPreview() { qApp->removeEventFilter(this); }

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget()) return false;
    // A key typed in an open drop-down list or menu is the list's own (Enter takes its item).
    if (QApplication::activePopupWidget()) return false;
    auto* focused = static_cast<QWidget*>(watched);
    if (focused->window() != form_) return false;
    QChar key = previewChar(static_cast<QKeyEvent*>(event));
    if (key.isNull()) return false;
    onKeyPress_(key);
    return key.isNull();
}

void enterMovesToNextControl(QWidget* form, QChar& key) {
    if (key != QChar(13)) return;
    QWidget* active = QApplication::focusWidget();
    if (!active || active->window() != form) return;
    auto* grid = qobject_cast<platform::widgets::DBGrid*>(active);
    if (grid && grid->stepsColumnsOnEnter()) {
        const int next = grid->selectedIndex() + 1;
        grid->setSelectedIndex(next >= grid->fieldCount() ? 0 : next);
        return;
    }
    if (qobject_cast<QPlainTextEdit*>(active) || qobject_cast<QTextEdit*>(active)) return;
    key = QChar();
    if (QWidget* next = nextControl(form, active)) next->setFocus(Qt::TabFocusReason);
}

}  // namespace forms

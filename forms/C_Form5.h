#pragma once
// A single window: an Exit button, the uniform keyboard (Enter moves to the next field, Escape
// closes the window) and the context menu that carries the Escape shortcut.
//
// Event handlers are virtual. A descendant that needs its own code in an event overrides the
// handler and calls the parent's first. FormCreate runs once the whole window exists (when it
// is first polished: its first pass through the event loop or its first showing, whichever
// comes first; so a constructor should not polish the window itself, e.g. with adjustSize());
// FormShow on every showing; FormDestroy when the window is released with deleteLater(), while
// it is still whole (code that must run on any destruction belongs in a destructor).
#include "forms/C_Global_Form5.h"

class QAction;
class QMenu;
class QToolButton;

namespace forms {

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* owner);

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormDestroy(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    virtual void B_SairClick(QObject* Sender);
    virtual void Sair1Click(QObject* Sender);

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
};

}  // namespace forms

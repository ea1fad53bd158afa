/*
 * Gives a window its exit paths, its Enter-key navigation and its life-cycle handlers. Qt's
 * polish, show and deferred-delete events are turned into calls of FormCreate, FormShow and
 * FormDestroy, each run through platform::guarded. The button, Escape and the menu entry all lead
 * to B_SairClick, which closes the window.
 */
#include "forms/C_Form5.h"

#include "forms/KeyPreview.h"
#include "forms/ToolBarLook.h"
#include "platform/app/Application.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFrame>
#include <QMenu>
#include <QLayout>
#include <QToolButton>

namespace forms {

TF_Single_Form5::TF_Single_Form5(QWidget* owner) : TF_Global_Form5(owner) {
    setObjectName(QStringLiteral("F_Single_Form5"));
    // These flags replace the ones set by the base constructor. With CustomizeWindowHint only the
    // listed decorations appear, so a descendant that wants a maximize button must add its hint.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetSizeable(true);
    QPalette p = palette();
    // The base constructor made the window text white; this class needs it dark.
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);

    B_Sair = makeSpeedButton(ToolBar1, QStringLiteral("B_Sair"), tr("&Sair"),
                             tr("Fechar a tela"));
    ToolBar1->layout()->addWidget(B_Sair);
    connect(B_Sair, &QToolButton::clicked, this, platform::guarded(this, [this](bool) { B_SairClick(B_Sair); }));

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(tr("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(Sair1);  // the shortcut works anywhere in the window, menu open or not
    connect(Sair1, &QAction::triggered, this, platform::guarded(this, [this](bool) { Sair1Click(Sair1); }));

    new KeyPreview(this, platform::guarded(this, [this](QChar& key) { FormKeyPress(this, key); }));
}

void TF_Single_Form5::FormCreate(QObject*) { platform::Application::instance().processMessages(); }

void TF_Single_Form5::FormShow(QObject*) {}

void TF_Single_Form5::FormDestroy(QObject*) {}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& Key) { enterMovesToNextControl(this, Key); }

void TF_Single_Form5::B_SairClick(QObject*) { close(); }

// Escape goes through the same path as a click on the button.
void TF_Single_Form5::Sair1Click(QObject*) { B_Sair->click(); }

bool TF_Single_Form5::event(QEvent* e) {
    // FormDestroy must come before the base call, because QObject deletes the object while
    // handling this event. After that call only the event and the local result may be used.
    if (e->type() == QEvent::DeferredDelete) platform::guarded(this, [this] { FormDestroy(this); })();
    const bool handled = TF_Global_Form5::event(e);
    if (e->type() == QEvent::Polish) platform::guarded(this, [this] { FormCreate(this); })();
    return handled;
}

void TF_Single_Form5::showEvent(QShowEvent* e) {
    TF_Global_Form5::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and do not count as a new showing.
    if (!e->spontaneous()) platform::guarded(this, [this] { FormShow(this); })();
}

void TF_Single_Form5::contextMenuEvent(QContextMenuEvent* e) { PopupMenu3->exec(e->globalPos()); }

}  // namespace forms

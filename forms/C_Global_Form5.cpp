/*
 * Builds the common frame of the window family: a tool-bar strip at the top, an empty layout below
 * it and a switch between fixed and free size. Descendant constructors run after this one, so they
 * find ToolBar1 and the client layout ready to fill.
 */
#include "forms/C_Global_Form5.h"

#include "forms/FormLook.h"
#include "forms/ToolBarLook.h"

#include <QFrame>
#include <QShowEvent>
#include <QLayout>
#include <QVBoxLayout>

namespace forms {

TF_Global_Form5::TF_Global_Form5(QWidget* owner) : QDialog(owner, Qt::Window) {
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(tr("<Inserir um Título>"));
    setFont(formFont(8));
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);

    const ToolBarStrip strip = makeToolBarStrip(this);
    Panel_ToolBar = strip.panel;
    Panel_TopToolBar = strip.topMargin;
    ToolBar1 = strip.toolBar;
    Bevel_Panel = strip.bevel;

    Panel_Separator_1 = new QFrame(ToolBar1);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedSize(1, 26);
    ToolBar1->layout()->addWidget(Panel_Separator_1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel_ToolBar, 0, Qt::AlignTop);  // stays on top also while the client area is empty
    clientLayout_ = new QVBoxLayout;
    column->addLayout(clientLayout_, 1);

    resize(398, 210);
    // Freezes whatever size the window has at this moment, so it must follow the resize.
    SetSizeable(false);
}

void TF_Global_Form5::showEvent(QShowEvent* e) {
    // Skipped for spontaneous events, so a restored window stays where the user had put it.
    if (!e->spontaneous()) centreOnScreen(this);
    QDialog::showEvent(e);
}

void TF_Global_Form5::SetSizeable(bool sizeable) {
    if (sizeable) {
        // A fixed size is an equal minimum and maximum, so both limits have to be lifted.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(size());
    }
}

}  // namespace forms

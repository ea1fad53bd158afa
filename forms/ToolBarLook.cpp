/*
 * Builds the pieces of a white tool bar: the strip itself, its buttons and the dividers between
 * groups. The button and divider makers only create their widget; the caller must still add it to
 * the tool bar's layout or place it by hand. Each widget has a Qt parent that deletes it, so the
 * returned plain pointers are not for the caller to free.
 */
#include "forms/ToolBarLook.h"

#include "forms/FormLook.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace forms {
namespace {

// The palette alone is not enough: without autoFillBackground a child widget would let its
// parent's background show through.
void paintWhite(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::Button, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

QToolButton* makeSpeedButton(QWidget* parent, const QString& name, const QString& caption,
                             const QString& hint, bool showHint, int width, int height) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setStatusTip(hint);
    if (showHint) button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);  // speed buttons never take the focus from a field
    button->setFixedSize(width, height);
    button->setFont(formFont(8, true));
    QPalette p = button->palette();
    p.setColor(QPalette::ButtonText, kNavy);
    button->setPalette(p);
    return button;
}

QFrame* makeToolBarDivider(QWidget* toolBar, const QString& name) {
    auto* divider = new QFrame(toolBar);
    divider->setObjectName(name);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setFixedSize(8, 26);
    return divider;
}

ToolBarStrip makeToolBarStrip(QWidget* form) {
    auto* panel = new QFrame(form);
    panel->setObjectName(QStringLiteral("Panel_ToolBar"));
    panel->setFixedHeight(37);
    paintWhite(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* top = new QFrame(panel);
    top->setObjectName(QStringLiteral("Panel_TopToolBar"));
    top->setFixedHeight(5);
    paintWhite(top);
    column->addWidget(top);

    auto* toolBar = new QFrame(panel);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setFixedHeight(30);
    auto* row = new QHBoxLayout(toolBar);
    // The margins of 2 above and below and a button's default height of 26 add up to the tool
    // bar's 30.
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(0);
    row->setAlignment(Qt::AlignLeft);
    paintWhite(toolBar);
    column->addWidget(toolBar);

    auto* bevel = new QFrame(panel);
    bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setFixedHeight(3);
    column->addWidget(bevel, 0, Qt::AlignBottom);
    // The struct is filled by position, so this order must follow the order of the members in
    // ToolBarStrip.
    return {panel, top, toolBar, bevel};
}

}  // namespace forms

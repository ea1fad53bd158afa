#pragma once
// The look shared by the tool bars of the system's windows: a white strip across the top of
// the window with flat, bold, navy speed buttons whose caption sits under the glyph.
#include <QColor>
#include <QString>

class QFrame;
class QToolButton;
class QWidget;

namespace forms {

// The navy of captions and labels across the system's windows.
inline const QColor kNavy(0x00, 0x00, 0x80);

// A speed button of the family look: flat, glyph above the caption, navy bold caption. The
// hint always goes to the status tip; it also shows on hover when `showHint` is true.
QToolButton* makeSpeedButton(QWidget* parent, const QString& name, const QString& caption,
                             const QString& hint, bool showHint = true, int width = 65, int height = 26);

// The divider between groups of tool-bar buttons: 8 pixels wide, as high as a button.
QFrame* makeToolBarDivider(QWidget* toolBar, const QString& name);

// The white strip: `Panel_ToolBar` (height 37) holding the margin `Panel_TopToolBar` (5), the
// tool bar `ToolBar1` (30) and the line under it, `Bevel_Panel` (3). Buttons added to the tool
// bar's layout line up from the left in the order added; hiding one closes its gap.
struct ToolBarStrip {
    QFrame* panel;
    QFrame* topMargin;
    QFrame* toolBar;
    QFrame* bevel;
};
ToolBarStrip makeToolBarStrip(QWidget* form);

}  // namespace forms

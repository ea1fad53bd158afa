#include "lookup/LookupDialog.h"

#include "forms/FormLook.h"
#include "platform/widgets/PopupKeys.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace lookup {
namespace {

QAction* addMenuEntry(QMenu* menu, const QString& objectName, const QString& caption,
                      const QList<QKeySequence>& shortcuts) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(objectName);
    action->setShortcuts(shortcuts);
    return action;
}

}  // namespace

LookupDialog::LookupDialog(QWidget* owner, const QString& objectName) : BuiltWhenShown(owner) {
    setObjectName(objectName);
    retranslate();
    setFont(forms::formFont(8));  // the same font as the windows that open the lookups
    Query = new platform::db::Query(this, QStringLiteral("Data_Base"));
    Query->setObjectName(QStringLiteral("Query"));
    // The lists of the search panel are the dialog's children: their popups would match the
    // dialog's Enter and Escape too.
    platform::widgets::keepEnterAndEscapeForPopups();
}

void LookupDialog::retranslate() {
    setWindowTitle(tr("Pesquisa "));
    if (!partsBuilt()) return;
    Pesquisar1->setText(searchEntryCaption());
    Cancela1->setText(tr("Cancela"));
    retranslateParts();
}

void LookupDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    BuiltWhenShown::changeEvent(event);
}

void LookupDialog::buildParts() {
    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setFixedHeight(37);
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette white = Panel_ToolBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(white);
    ToolBar1 = new QToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto* toolBarLayout = new QVBoxLayout(Panel_ToolBar);
    toolBarLayout->setContentsMargins(0, 5, 0, 0);
    toolBarLayout->addWidget(ToolBar1);
    B_OK = addToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));

    DBGrid1 = new platform::widgets::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQuery(Query);
    // Tab leaves the grid for the next control; the arrow keys move between the rows. The whole
    // current row shows as chosen, also while the focus is in the search box.
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = addMenuEntry(PopupMenu1, QStringLiteral("Pesquisar1"), {}, {Qt::Key_F3});
    PopupMenu1->addSeparator();
    OK1 = addMenuEntry(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), {Qt::Key_Return, Qt::Key_Enter});
    Cancela1 = addMenuEntry(PopupMenu1, QStringLiteral("Cancela1"), {}, {Qt::Key_Escape});
    for (QAction* action : PopupMenu1->actions()) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    for (QWidget* area : {static_cast<QWidget*>(this), static_cast<QWidget*>(DBGrid1)}) {
        area->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(area, &QWidget::customContextMenuRequested, this,
                [this, area](const QPoint& at) { PopupMenu1->popup(area->mapToGlobal(at)); });
    }

    bind(B_OK, &QToolButton::clicked, [this] { B_OKClick(); });
    bind(B_Cancela, &QToolButton::clicked, [this] { B_CancelaClick(); });
    bind(DBGrid1, &platform::widgets::DBGrid::recordDoubleClicked, [this] { DBGrid1DblClick(); });
    bind(OK1, &QAction::triggered, [this] { OK1Click(); });
    bind(Cancela1, &QAction::triggered, [this] { Cancela1Click(); });
    connect(DBGrid1, &platform::widgets::DBGrid::titleClicked, this, [this](const QString& field) {
        platform::guarded(this, [this, field] { DBGrid1TitleClick(field); })();
    });
}

QToolButton* LookupDialog::addToolButton(const QString& objectName, const QString& caption) {
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setAutoRaise(true);
    button->setFixedSize(65, 26);
    // Reached by its accelerator or the mouse; Tab goes between the search box and the grid.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(forms::formFont(8, true));
    QPalette navy = button->palette();
    // The colour is set for each state separately, so a disabled button turns grey instead of
    // staying navy.
    navy.setColor(QPalette::Active, QPalette::ButtonText, QColor(0, 0, 128));
    navy.setColor(QPalette::Inactive, QPalette::ButtonText, QColor(0, 0, 128));
    navy.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(160, 160, 160));
    button->setPalette(navy);
    ToolBar1->addWidget(button);
    return button;
}

void LookupDialog::setToolButtonVisible(QToolButton* button, bool visible) {
    // A toolbar shows and hides an added widget through the action that addWidget made for it, so
    // the action is changed here and not the button. A button that is not in ToolBar1 matches
    // nothing.
    for (QAction* action : ToolBar1->actions())
        if (ToolBar1->widgetForAction(action) == button) action->setVisible(visible);
}

void LookupDialog::setSearchPanel(QWidget* panel) {
    // Relies on the box layout made in buildParts. Index 1 lies between the toolbar and the grid,
    // which moves down to index 2.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, panel);
}

// Blocks until the dialog closes. Only accept gives true; the Cancela button, Escape and closing
// the window all give false.
bool LookupDialog::runModal() { return exec() == QDialog::Accepted; }

void LookupDialog::centerOnScreen() {
    // Taking half the dialog's size from the centre gives its top left corner: on a free area of
    // 1920 by 1040 at the origin, a dialog of 705 by 440 goes to 959 - 352 = 607 and 519 - 219 =
    // 300.
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void LookupDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimizing, and must
    // not run FormShow again, which may clear the typed word and reopen the query. FormShow can
    // throw, and Qt does not support exceptions passing through its event delivery, hence guarded.
    if (!event->spontaneous()) platform::guarded(this, [this] { FormShow(); })();
}

// A click from code runs even on a disabled button, so the handlers are called directly.
void LookupDialog::B_OKClick() { accept(); }

void LookupDialog::B_CancelaClick() { reject(); }

// A double click on a record takes it just as the OK button does.
void LookupDialog::DBGrid1DblClick() { B_OKClick(); }

// Enter arrives here from wherever no AreaMenu has claimed the key first.
void LookupDialog::OK1Click() { B_OKClick(); }

// Escape arrives here through the menu entry's shortcut and closes the dialog without a result.
void LookupDialog::Cancela1Click() { B_CancelaClick(); }

}  // namespace lookup

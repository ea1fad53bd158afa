/*
 * Shows one report in a modal window and turns buttons, menu items and keys into calls on the
 * viewer. Execute hands the report over and enters the dialog's loop; showing the window clears
 * Executed, and the first focus on the page box then lays the report out, once per showing. The
 * viewer answers with signals that refresh the box and the status line, while a typed number goes
 * to the viewer on Enter or when the box loses the focus. The menu's print and close items click
 * the matching button, so each of these actions has a single path.
 */
#include "forms/U_Preview.h"

#include "forms/FormLook.h"
#include "forms/NumEdit.h"
#include "forms/ReportViewer.h"
#include "forms/ToolBarLook.h"
#include "platform/app/Application.h"
#include "platform/app/Exceptions.h"
#include "platform/app/FormatSettings.h"
#include "platform/widgets/PopupKeys.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace forms {

TF_Preview* F_Preview = nullptr;

namespace {

using Zoom = ReportViewer::Zoom;

// The zoom list, in its order, and what each item sets in the viewer.
const struct ZoomItem {
    // Serves both as the label, once translated, and as the key by which AdrockComboBox1Change
    // finds the item, so the translated texts must differ from one another.
    const char* text;
    Zoom setting;
    // Read only for Percentage items; the 0 of the other two never reaches the viewer.
    int percent;
} kZoomItems[] = {
    {QT_TRANSLATE_NOOP("forms::TF_Preview", "Largura da Página"), Zoom::PageWidth, 0},
    {QT_TRANSLATE_NOOP("forms::TF_Preview", "Página Inteira"), Zoom::WholePage, 0},
    {QT_TRANSLATE_NOOP("forms::TF_Preview", "Tamanho Normal"), Zoom::Percentage, 100},
    {"10%", Zoom::Percentage, 10},
    {"25%", Zoom::Percentage, 25},
    {"50%", Zoom::Percentage, 50},
    {"75%", Zoom::Percentage, 75},
    {"100%", Zoom::Percentage, 100},
    {"150%", Zoom::Percentage, 150},
};


QFrame* groupPanel(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panel->setGeometry(geometry);
    return panel;
}

QLabel* groupCaption(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, kNavy);
    label->setPalette(p);
    // Keeps the caption above the group's controls, which start at y 20 or 21.
    label->move(7, 3);
    return label;
}

// The number as general text (up to 15 significant digits), as the page box's value reads.
QString floatToStr(double value) {
    // QString::number writes a point whatever the locale, hence the replacement. A page number of
    // 12 gives "12", but 1e15 gives "1e+15", which is no integer text.
    return QString::number(value, 'g', 15).replace(u'.', platform::formatSettings().decimalSeparator);
}

}  // namespace

// The tool bar can be built before ppViewer1 although its handlers use the viewer: they read the
// member when an event arrives, after construction. The column layout, in contrast, needs the tool
// bar, the viewer and the status panel to exist already.
TF_Preview::TF_Preview(QWidget* owner) : QDialog(owner, Qt::Window) {
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(tr("Visualização"));
    setFont(formFont(8));
    // Escape in the open zoom list closes the list, not the window.
    platform::widgets::keepEnterAndEscapeForPopups();

    buildToolBar();
    ppViewer1 = new ReportViewer(this);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(15);
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setFont(formFont(8, true));
    L_Status->move(11, 0);
    L_Status->resize(900, 15);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(ToolBar1);
    column->addWidget(ppViewer1, 1);
    column->addWidget(Panel1);
    buildMenu();

    connect(ppViewer1, &ReportViewer::PageChange, this,
            platform::guarded(this, [this] { ppViewer1PageChange(ppViewer1); }));
    connect(ppViewer1, &ReportViewer::StatusChange, this,
            platform::guarded(this, [this] { ppViewer1StatusChange(ppViewer1); }));

    resize(979, 692);
    centreOnScreen(this);  // where it goes when restored
    setWindowState(Qt::WindowMaximized);
    // Getting this focus runs NumEdit1Enter, which lays the report out. If another control came
    // first, the layout would wait until the user visited the box.
    NumEdit1->setFocus();  // the first control to get the focus when the window shows
}

void TF_Preview::buildToolBar() {
    ToolBar1 = new QFrame(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // The top margin of 2 and the controls' 50 leave 3 pixels for the line at the bottom.
    ToolBar1->setFixedHeight(55);
    auto* column = new QVBoxLayout(ToolBar1);
    column->setContentsMargins(0, 2, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setAlignment(Qt::AlignLeft);
    column->addLayout(row);
    auto* bottomLine = new QFrame(ToolBar1);
    bottomLine->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    column->addWidget(bottomLine);

    B_Sair = makeSpeedButton(ToolBar1, QStringLiteral("B_Sair"), tr("&Sair"),
                             tr("Fechar a janela"), true, 65, 50);
    B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    B_Imprime = makeSpeedButton(ToolBar1, QStringLiteral("B_Imprime"), tr("&Imprime"),
                                tr("Imprimir o relatório"), true, 65, 50);
    B_Imprime->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_FileIcon)));
    ToolButton7 = new QFrame(ToolBar1);
    ToolButton7->setObjectName(QStringLiteral("ToolButton7"));
    ToolButton7->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    ToolButton7->setFixedSize(8, 50);
    Panel4 = new QFrame(ToolBar1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedSize(543, 50);
    for (QWidget* w : std::initializer_list<QWidget*>{B_Sair, B_Imprime, ToolButton7, Panel4}) row->addWidget(w);
    // The page group comes first because buildZoomGroup places its list after NumEdit1 in the tab
    // order, and that pointer must be set by then.
    buildPageGroup();
    buildZoomGroup();

    connect(B_Sair, &QToolButton::clicked, this, platform::guarded(this, [this](bool) { B_SairClick(B_Sair); }));
    connect(B_Imprime, &QToolButton::clicked, this,
            platform::guarded(this, [this](bool) { B_ImprimeClick(B_Imprime); }));
}

void TF_Preview::buildPageGroup() {
    Panel2 = groupPanel(Panel4, QStringLiteral("Panel2"), QRect(0, 0, 155, 49));
    Label2 = groupCaption(Panel2, QStringLiteral("Label2"), tr("Paginação"));
    const struct {
        // A reference to the class member, so creating the button through this const table still
        // sets the member itself.
        QToolButton*& button;
        const char* name;
        const char* hint;
        // The buttons are 25 wide and leave room for the box between them: 7 to 32, 34 to 59, the
        // box from 61 to 95, then 98 to 123 and 125 to 150, inside a panel 155 wide.
        int left;
        QStyle::StandardPixmap glyph;
        void (TF_Preview::*handler)(QObject*);
    } buttons[] = {
        {SpeedButton3, "SpeedButton3", QT_TR_NOOP("Primeira página"), 7, QStyle::SP_MediaSkipBackward, &TF_Preview::SpeedButton3Click},
        {SpeedButton4, "SpeedButton4", QT_TR_NOOP("Página anterior"), 34, QStyle::SP_MediaSeekBackward, &TF_Preview::SpeedButton4Click},
        {SpeedButton5, "SpeedButton5", QT_TR_NOOP("Próxima página"), 98, QStyle::SP_MediaSeekForward, &TF_Preview::SpeedButton5Click},
        {SpeedButton6, "SpeedButton6", QT_TR_NOOP("Última página"), 125, QStyle::SP_MediaSkipForward, &TF_Preview::SpeedButton6Click},
    };
    for (const auto& b : buttons) {
        b.button = makeSpeedButton(Panel2, QString::fromLatin1(b.name), QString(), tr(b.hint), true, 25, 25);
        b.button->setIcon(style()->standardIcon(b.glyph));
        b.button->move(b.left, 20);
        // The lambda captures copies of the pointer and the handler, because the table is local
        // and no longer exists when a click arrives.
        QToolButton* button = b.button;
        const auto handler = b.handler;
        connect(button, &QToolButton::clicked, this,
                platform::guarded(this, [this, button, handler](bool) { (this->*handler)(button); }));
    }

    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setGeometry(61, 21, 34, 24);
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    NumEdit1->SetAlignment(Qt::AlignHCenter);
    // No decimals, since NumEdit1Exit has to turn the value into an integer page number.
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(true);
    NumEdit1->SetValue(1);
    NumEdit1->setFont(formFont(10, true));
    NumEdit1->OnEnter = platform::guarded(this, [this](QObject* s) { NumEdit1Enter(s); });
    NumEdit1->OnExit = platform::guarded(this, [this](QObject* s) { NumEdit1Exit(s); });
    NumEdit1->OnKeyDown = platform::guarded(
        this, [this](QObject* s, int key, Qt::KeyboardModifiers shift) { NumEdit1KeyDown(s, key, shift); });
}

void TF_Preview::buildZoomGroup() {
    Panel3 = groupPanel(Panel4, QStringLiteral("Panel3"), QRect(158, 0, 138, 49));
    Label3 = groupCaption(Panel3, QStringLiteral("Label3"), tr("Zoom"));
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setToolTip(tr("Zoom"));
    AdrockComboBox1->setGeometry(7, 21, 124, 22);
    // The list follows the table's order, so index 0, which FormShow selects, is the page-width
    // item.
    for (const ZoomItem& item : kZoomItems) AdrockComboBox1->addItem(tr(item.text));
    // Only the user's choice runs the zoom handler, not a selection made in code.
    connect(AdrockComboBox1, &QComboBox::activated, this,
            platform::guarded(this, [this](int) { AdrockComboBox1Change(AdrockComboBox1); }));
    setTabOrder(NumEdit1, AdrockComboBox1);
}

void TF_Preview::buildMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const struct {
        const char* separatorBefore;  // name of a separator line above the item, if any
        // Bound to the member as in buildPageGroup, so the loop fills Imprime1, Irparapgina1,
        // Zoom1 and Sair1.
        QAction*& action;
        const char* name;
        const char* caption;
        QKeySequence shortcut;
        void (TF_Preview::*handler)(QObject*);
    } items[] = {
        {nullptr, Imprime1, "Imprime1", QT_TR_NOOP("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P), &TF_Preview::Imprime1Click},
        {"N1", Irparapgina1, "Irparapgina1", QT_TR_NOOP("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G),
         &TF_Preview::Irparapgina1Click},
        {nullptr, Zoom1, "Zoom1", QT_TR_NOOP("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z), &TF_Preview::Zoom1Click},
        {"N3", Sair1, "Sair1", QT_TR_NOOP("Sair"), QKeySequence(Qt::Key_Escape), &TF_Preview::Sair1Click},
    };
    for (const auto& item : items) {
        if (item.separatorBefore)
            PopupMenu1->addSeparator()->setObjectName(QString::fromLatin1(item.separatorBefore));
        item.action = PopupMenu1->addAction(tr(item.caption));
        item.action->setObjectName(QString::fromLatin1(item.name));
        // For Sair1 this makes Escape a window shortcut, which Qt handles before QDialog's own
        // Escape key handling; the key therefore closes the window through B_Sair.
        item.action->setShortcut(item.shortcut);
        addAction(item.action);  // the shortcuts work anywhere in the window
        QAction* action = item.action;
        const auto handler = item.handler;
        connect(action, &QAction::triggered, this,
                platform::guarded(this, [this, action, handler](bool) { (this->*handler)(action); }));
    }
}

// SetReport must come before exec, which blocks until the window closes: the layout happens inside
// that loop, when the page box gets the focus. The report must stay alive for the whole call.
void TF_Preview::Execute(platform::report::Report* Report) {
    ppViewer1->SetReport(Report);
    exec();
}

void TF_Preview::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Counting them would clear Executed, and the next focus on the box would lay the
    // report out again and return to the first page.
    if (!e->spontaneous()) platform::guarded(this, [this] { FormShow(this); })();
}

void TF_Preview::contextMenuEvent(QContextMenuEvent* e) { PopupMenu1->exec(e->globalPos()); }

void TF_Preview::FormShow(QObject*) {
    // Lets the same window serve several Execute calls: with the flag still true from the last
    // showing, NumEdit1Enter would return at once and the new report would not be laid out.
    Executed = false;
    AdrockComboBox1->setCurrentIndex(0);
}

void TF_Preview::B_SairClick(QObject*) { close(); }
// click() does nothing on a disabled button, so disabling B_Sair also stops this menu item and its
// Escape shortcut. Imprime1Click depends on B_Imprime in the same way.
void TF_Preview::Sair1Click(QObject*) { B_Sair->click(); }
void TF_Preview::B_ImprimeClick(QObject*) { ppViewer1->Print(); }
void TF_Preview::Imprime1Click(QObject*) { B_Imprime->click(); }
void TF_Preview::SpeedButton3Click(QObject*) { ppViewer1->FirstPage(); }
void TF_Preview::SpeedButton4Click(QObject*) { ppViewer1->PriorPage(); }
void TF_Preview::SpeedButton5Click(QObject*) { ppViewer1->NextPage(); }
void TF_Preview::SpeedButton6Click(QObject*) { ppViewer1->LastPage(); }
// Only moves the focus; the number typed next is applied by NumEdit1KeyDown on Enter or by
// NumEdit1Exit.
void TF_Preview::Irparapgina1Click(QObject*) { NumEdit1->setFocus(Qt::ShortcutFocusReason); }
void TF_Preview::Zoom1Click(QObject*) { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); }
// The box's hooks cover entering, leaving and keys, not value changes, so writing the page number
// here does not lead back into GotoPage.
void TF_Preview::ppViewer1PageChange(QObject*) { NumEdit1->SetValue(ppViewer1->AbsolutePageNo()); }
void TF_Preview::ppViewer1StatusChange(QObject*) { L_Status->setText(ppViewer1->Status()); }

// Finds the item by its text, not its index. Choosing "75%" passes over six entries and calls
// SetZoomPercentage(75); "Tamanho Normal" and "100%" both end in SetZoomPercentage(100).
void TF_Preview::AdrockComboBox1Change(QObject*) {
    for (const ZoomItem& item : kZoomItems) {
        if (AdrockComboBox1->currentText() != tr(item.text)) continue;
        if (item.setting == Zoom::Percentage)
            ppViewer1->SetZoomPercentage(item.percent);
        else
            ppViewer1->SetZoomSetting(item.setting);
        break;
    }
    // Returns to the box so that the arrow and page keys scroll the report again instead of
    // changing the zoom list. Once Executed is true, entering the box does not repeat the layout.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::NumEdit1Enter(QObject*) {
    if (Executed) return;
    ppViewer1->PrintToDevices();
    // Set only after the call returns: if PrintToDevices throws, the flag stays false and the next
    // entry into the box tries again.
    Executed = true;
}

// Going through text lets StrToInt raise an error for a number beyond the integer range, where a
// direct cast from double would be undefined. GotoPage then limits the result: with 5 pages, 0
// shows page 1 and 9 shows page 5.
void TF_Preview::NumEdit1Exit(QObject*) { ppViewer1->GotoPage(platform::StrToInt(floatToStr(NumEdit1->GetValue()))); }

// The box holds the focus while the user reads, so its keys drive the viewer's scroll bars.
// QScrollBar keeps a value within its range, so the additions and subtractions below need no
// limits of their own.
void TF_Preview::NumEdit1KeyDown(QObject*, int Key, Qt::KeyboardModifiers Shift) {
    QScrollBar* v = ppViewer1->verticalScrollBar();
    QScrollBar* h = ppViewer1->horizontalScrollBar();
    // Keys on the numeric pad carry KeypadModifier as well; masking it out lets Ctrl+Home and
    // Ctrl+End work there too. The comparison is exact, so Ctrl+Shift does not count.
    const bool onlyCtrl = (Shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (Key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Applies the number as leaving the box would, but keeps the focus here for further
            // keys.
            NumEdit1Exit(NumEdit1);
            break;
        case Qt::Key_PageUp:
            // When the page fits, value and maximum are both 0, so PageUp and PageDown change the
            // page at once. Otherwise they move ten steps: with a single step of 20, a value of
            // 130 would become -70, is held at 0, and the next PageUp changes the page.
            if (v->value() == 0) {
                ppViewer1->PriorPage();
                // The maximum is read after the page change, so that reading backwards goes on
                // from the bottom of the page now shown.
                v->setValue(v->maximum());
            } else {
                v->setValue(v->value() - 10 * v->singleStep());
            }
            break;
        case Qt::Key_PageDown:
            if (v->value() == v->maximum()) {
                ppViewer1->NextPage();
                // Reading forwards goes on from the top of the next page.
                v->setValue(0);
            } else {
                v->setValue(v->value() + 10 * v->singleStep());
            }
            break;
        case Qt::Key_End:
            if (onlyCtrl)
                ppViewer1->LastPage();
            else
                v->setValue(v->maximum());
            break;
        case Qt::Key_Home:
            if (onlyCtrl)
                ppViewer1->FirstPage();
            else
                v->setValue(0);
            break;
        case Qt::Key_Left:
            h->setValue(h->value() - h->singleStep());
            break;
        case Qt::Key_Up:
            v->setValue(v->value() - v->singleStep());
            break;
        case Qt::Key_Right:
            h->setValue(h->value() + h->singleStep());
            break;
        case Qt::Key_Down:
            v->setValue(v->value() + v->singleStep());
            break;
        default:
            break;
    }
}

}  // namespace forms

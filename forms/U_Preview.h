#pragma once
// The report preview window: shows a finished report page by page, with paging buttons, a
// page-number box that also pages and scrolls from the keyboard, a zoom list, printing, a
// context menu with shortcuts and a status line.
#include <QDialog>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;

namespace platform::report {
class Report;
}

namespace forms {

class ReportViewer;
class TNumEdit;

class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* owner);

    // Shows `Report` (owned by the caller) in the window, modally; returns when it closes.
    void Execute(platform::report::Report* Report);

    QFrame* ToolBar1;
    QToolButton* B_Sair;
    QToolButton* B_Imprime;
    QFrame* ToolButton7;
    QFrame* Panel4;
    QFrame* Panel2;
    QLabel* Label2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    TNumEdit* NumEdit1;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    QFrame* Panel3;
    QLabel* Label3;
    QComboBox* AdrockComboBox1;
    ReportViewer* ppViewer1;
    QFrame* Panel1;
    QLabel* L_Status;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* Sair1;

    void FormShow(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void Sair1Click(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void Imprime1Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton5Click(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    void Irparapgina1Click(QObject* Sender);
    void Zoom1Click(QObject* Sender);
    void ppViewer1PageChange(QObject* Sender);
    void ppViewer1StatusChange(QObject* Sender);
    void AdrockComboBox1Change(QObject* Sender);
    void NumEdit1Enter(QObject* Sender);
    // Raises EConvertError when the box's number is no integer (beyond the integer range).
    void NumEdit1Exit(QObject* Sender);
    void NumEdit1KeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);

protected:
    void showEvent(QShowEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void buildToolBar();
    void buildPageGroup();
    void buildZoomGroup();
    void buildMenu();

    bool Executed = false;  // the report ran to its devices during this showing
};

// The shared instance, created and released by the report form base's preview.
extern TF_Preview* F_Preview;

}  // namespace forms

#pragma once
// What the lookup dialogs have in common: the caption "Pesquisa ", the white tool bar with
// "&OK" and "&Cancela", the read-only grid over the query on "Data_Base", and the context menu
// of the window and the grid with the search entry (F3), "OK" (Enter) and "Cancela" (Esc).
// Handlers run guarded: an exception leaving one reaches the application's error handler.
#include "platform/app/Application.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBGrid.h"

#include <QDialog>

class QAction;
class QFrame;
class QMenu;
class QToolBar;
class QToolButton;

namespace lookup {

class LookupDialog : public QDialog {
    Q_OBJECT
public:
    QFrame* Panel_ToolBar;
    QToolBar* ToolBar1;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    platform::widgets::DBGrid* DBGrid1;
    platform::db::Query* Query;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;  // the search entry (F3); each dialog binds it
    QAction* OK1;
    QAction* Cancela1;

    void B_OKClick();
    void B_CancelaClick();
    void DBGrid1DblClick();
    void OK1Click();
    void Cancela1Click();
    // A click on a column title; each generation sorts in its own way.
    virtual void DBGrid1TitleClick(const QString& fieldName) = 0;

protected:
    LookupDialog(QWidget* owner, const QString& objectName, const QString& searchEntryCaption);

    QToolButton* addToolButton(const QString& objectName, const QString& caption);
    // A tool bar shows or hides its buttons through their actions.
    void setToolButtonVisible(QToolButton* button, bool visible);
    // Places the dialog's search panel between the tool bar and the grid.
    void setSearchPanel(QWidget* panel);
    void centerOnScreen();
    // Shows the dialog modally; true when the user confirmed.
    bool runModal();

    // Runs `handler` for every emission of `signal`, guarded.
    template <class Sender, class Signal, class Handler>
    void bind(Sender* sender, Signal signal, Handler handler) {
        connect(sender, signal, this, [this, handler] { platform::guarded(this, handler)(); });
    }

    void showEvent(QShowEvent* event) override;
    virtual void FormShow() {}
};

}  // namespace lookup

#pragma once
// What the lookup dialogs have in common: the caption "Pesquisa ", the white tool bar with
// "&OK" and "&Cancela", the read-only grid over the query on "Data_Base", and the context menu
// of the window and the grid with the search entry (F3), "OK" (Enter) and "Cancela" (Esc).
// Handlers run guarded: an exception leaving one reaches the application's error handler.
// The dialogs are made at start-up and their widgets when first shown or reached.
#include "platform/app/Application.h"
#include "platform/db/Query.h"
#include "platform/widgets/BuiltWhenShown.h"
#include "platform/widgets/DBGrid.h"

#include <QDialog>

class QAction;
class QFrame;
class QMenu;
class QToolBar;
class QToolButton;

namespace lookup {

class LookupDialog : public platform::widgets::BuiltWhenShown<QDialog> {
    Q_OBJECT
public:
    Part<QFrame> Panel_ToolBar{this};
    Part<QToolBar> ToolBar1{this};
    Part<QToolButton> B_OK{this};
    Part<QToolButton> B_Cancela{this};
    Part<platform::widgets::DBGrid> DBGrid1{this};
    platform::db::Query* Query;  // made with the dialog: callers prepare it before opening
    Part<QMenu> PopupMenu1{this};
    Part<QAction> Pesquisar1{this};  // the search entry (F3); each dialog binds it
    Part<QAction> OK1{this};
    Part<QAction> Cancela1{this};

    void B_OKClick();
    void B_CancelaClick();
    void DBGrid1DblClick();
    void OK1Click();
    void Cancela1Click();
    // A click on a column title; each generation sorts in its own way.
    virtual void DBGrid1TitleClick(const QString& fieldName) = 0;

protected:
    LookupDialog(QWidget* owner, const QString& objectName);

    void buildParts() override;
    QToolButton* addToolButton(const QString& objectName, const QString& caption);
    // A tool bar shows or hides its buttons through their actions.
    void setToolButtonVisible(QToolButton* button, bool visible);
    // Places the dialog's search panel between the tool bar and the grid.
    void setSearchPanel(QWidget* panel);
    void centerOnScreen();
    // Shows the dialog modally; true when the user confirmed.
    bool runModal();

    // Runs `handler` for every emission of `signal`, guarded. The sender's type comes from the
    // signal, as for connect, so a part passes as its widget.
    template <class Signal, class Handler>
    void bind(const typename QtPrivate::FunctionPointer<Signal>::Object* sender, Signal signal, Handler handler) {
        connect(sender, signal, this, [this, handler] { platform::guarded(this, handler)(); });
    }

    void showEvent(QShowEvent* event) override;
    // The dialogs are made when the module loads, before the clerk's language is chosen: their
    // texts are set once their parts are made (each dialog's buildParts ends with it) and again
    // at every change of language.
    void retranslate();
    void changeEvent(QEvent* event) override;
    // The caption of the search entry (F3) of the context menu.
    virtual QString searchEntryCaption() const = 0;
    // The texts of the dialog's own parts.
    virtual void retranslateParts() = 0;
    virtual void FormShow() {}
};

}  // namespace lookup

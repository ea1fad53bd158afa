#pragma once
// The error dialog: shows every exception that escapes a handler of the module in the user's
// words, as the plant database translates the raw message; an accounting error starts the
// review of the recorded accounting inconsistencies instead. Made at start-up; its widgets are
// made when it first shows or when code first reaches one.
#include "platform/app/Exceptions.h"
#include "platform/widgets/BuiltWhenShown.h"

#include <QDialog>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QAction;
class QToolButton;

class TF_Erro : public platform::widgets::BuiltWhenShown<QDialog> {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* owner = nullptr);

    // The application's handler of unhandled exceptions.
    void Translate(QObject* sender, const platform::Exception& e);

    QString sMensagemTecnica;  // raw message of the last error shown

    Part<QLabel> Image1{this};
    Part<QLabel> Image2{this};
    Part<QPlainTextEdit> Memo1{this};
    Part<QToolButton> SpeedButton1{this};
    Part<QMenu> PopupMenu1{this};
    Part<QAction> Copiarinformaestcnicas1{this};
    Part<QAction> Fechar1{this};

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

protected:
    void buildParts() override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    // The database's words for the raw message; the raw message itself when that fails.
    QString translated(const QString& rawMessage);
    void showText(const QString& text);
    // Records the accounting inconsistencies, shows them when there are any, then resets them.
    void reviewAccountingInconsistencies();
    void showInconsistencies();
};

extern TF_Erro* F_Erro;

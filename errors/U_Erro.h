#pragma once
// The error dialog: shows every exception that escapes a handler of the module in the user's
// words, as the plant database translates the raw message; an accounting error starts the
// review of the recorded accounting inconsistencies instead.
#include "platform/app/Exceptions.h"

#include <QDialog>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QAction;
class QToolButton;

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* owner = nullptr);

    // The application's handler of unhandled exceptions.
    void Translate(QObject* sender, const platform::Exception& e);

    QString sMensagemTecnica;  // raw message of the last error shown

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void showTranslated(const QString& rawMessage);
    // Records the accounting inconsistencies, shows them when there are any, then resets them.
    void reviewAccountingInconsistencies();
    void showInconsistencies();
};

extern TF_Erro* F_Erro;

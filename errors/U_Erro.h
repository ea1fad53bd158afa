#pragma once
// The error dialog: shows every unhandled exception in the user's words.
#include "platform/app/Exceptions.h"

#include <QDialog>

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* owner = nullptr);
    void Translate(QObject* sender, const platform::Exception& e);
};

extern TF_Erro* F_Erro;

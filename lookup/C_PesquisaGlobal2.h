#pragma once
// Shared lookup dialog (one instance, created at load).
#include <QDialog>

class TF_PesquisaGlobal2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

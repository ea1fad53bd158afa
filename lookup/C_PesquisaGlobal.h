#pragma once
// Shared lookup dialog (one instance, created at load).
#include <QDialog>

class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

#pragma once
// Shared lookup dialog (one instance, created at load).
#include <QDialog>

class TF_PesquisaGlobal5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

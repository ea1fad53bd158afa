#include "errors/U_Erro.h"

#include <QMessageBox>

TF_Erro* F_Erro = nullptr;

TF_Erro::TF_Erro(QWidget* owner) : QDialog(owner) { setObjectName(QStringLiteral("F_Erro")); }

void TF_Erro::Translate(QObject*, const platform::Exception& e) {
    QMessageBox::critical(this, windowTitle(), e.message());
}

#pragma once
// The accounting inconsistencies that the database recorded while posting documents to the
// ledger, one row per inconsistent document, with their printed list. The error dialog opens
// it when an accounting error occurs and only when there is something to show.
#include "forms/C_Form5.h"

#include <memory>

class QLabel;

namespace platform::db {
class Query;
}
namespace platform::report {
class Report;
}
namespace platform::widgets {
class DBGrid;
}

namespace forms {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    // Opens `Q_Inconsistencia` on "Data_Base": database errors leave the constructor.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QWidget* ToolButton1;
    QToolButton* B_Imprime;
    platform::db::Query* Q_Inconsistencia;
    platform::widgets::DBGrid* cxGrid1;
    QLabel* cxGrid1Footer;  // the row count under the Empresa column
    std::unique_ptr<platform::report::Report> Relatorio;

    QString sEmpresaContabil;  // company line of the printed header
    QString sPeriodoContabil;  // period line of the printed header

    void FormCreate(QObject* Sender) override;
    // Prints the list on a printer, through the print dialog.
    virtual void B_ImprimeClick(QObject* Sender);
    virtual void RelatorioBeforePrint(QObject* Sender);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cxGrid1Opened();
    void placeFooter();
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

}  // namespace forms

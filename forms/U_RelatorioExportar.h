#pragma once
// The export chooser: the user picks Excel spreadsheet or PDF document and where to save it.
// The exporting itself is done by a hidden report-filter base window that lives as long as
// the chooser. A report form opens it through TF_Print_Form5::exportar_relatorio.
#include "forms/C_Consult_Form5.h"

class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;

namespace platform::db {
class Query;
}
namespace platform::report {
class Report;
}

namespace forms {

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* owner);

    QLabel* Label1;
    QComboBox* cxComboFormaExportar;
    QLabel* Label11;
    QLineEdit* caminho;
    QToolButton* b_arquivo;
    QFileDialog* SaveDialog1;

    // Set by the caller before the chooser is shown.
    platform::db::Query* Q_Registro = nullptr;         // rows for the spreadsheet
    platform::report::Report* ppRelatorio = nullptr;  // report for the PDF
    int NumeroTotalColunas = 0;                        // kept for the caller; not used here

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    // Puts the file chosen in the save dialog into the path field.
    virtual void b_arquivoClick(QObject* Sender);
    // Saves in the chosen format ("&Salvar").
    void B_LocalizaClick(QObject* Sender) override;
};

extern TF_RelatorioExportar* F_RelatorioExportar;

}  // namespace forms

#pragma once
// The ante-mortem report's filter window: company (F3 looks it up), slaughter date and order,
// and whether to hide the travel time. "Visualiza" and "Imprime" both produce the merged PDF
// document and open it with the desktop's PDF program.
#include "forms/C_Print_Form5.h"

#include <QDateTime>
#include <memory>

class ConsultasPorFirma;
class QCheckBox;
class QLabel;
class QToolButton;

namespace forms {
class ElidedLabel;
class TNumEdit;
}
namespace platform::db {
class Query;
}
namespace platform::widgets {
class DateEdit;
class RadioGroup;
}

class TF_RAnteMortemV3 : public forms::TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RAnteMortemV3(QWidget* AOwner);
    ~TF_RAnteMortemV3() override;

    QLabel* Label1;
    forms::TNumEdit* edEmpresa;
    QToolButton* b_empresa;
    forms::ElidedLabel* lblEmpresa;
    QLabel* Label2;
    platform::widgets::DateEdit* cxDataAbate;
    QLabel* Label3;
    platform::widgets::RadioGroup* cxOrdenacao;
    QCheckBox* cbTempoViagem;
    platform::db::Query* Q_Relatorio;
    platform::db::Query* Q_verso;

    void FormShow(QObject* Sender) override;
    void edEmpresaExit(QObject* Sender);
    void edEmpresaKeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
    void b_empresaClick(QObject* Sender);
    void B_VisualizaClick(QObject* Sender) override;
    // Imprime does what Visualiza does: the document goes to the desktop's PDF program.
    void B_ImprimeClick(QObject* Sender) override { B_VisualizaClick(Sender); }

    // How long a run goes before its progress shows.
    static constexpr int kProgressDelayMs = 1000;

protected:
    void retranslateUi() override;

private:
    // Where the desktop has no program for the document: the run's pages in the module's own
    // preview (front, then back), or, for printing without any printer, where it was saved.
    void mostrarSemPrograma(bool imprimir, const QString& documento, const QDate& dia);

    // The report query of each firm of the last run: Q_Relatorio for one company.
    std::unique_ptr<ConsultasPorFirma> lotes_;
};

extern TF_RAnteMortemV3* F_RAnteMortemV3;

// Whether the server's and the local clock differ by more than three hours (exactly three
// hours is still accepted).
bool RelogiosDivergem(const QDateTime& servidor, const QDateTime& local);

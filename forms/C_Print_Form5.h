#pragma once
// The base of the report-filter windows: descendants lay out their filter fields under a tool
// bar with "&Visualiza" (preview on screen), "&Imprime" (print), the hidden "E&xportar" and
// "&Envia" and "&Sair". The base supplies the Enter rule of the form family, a guard that makes
// the preview and print buttons one-at-a-time actions, the preview window, the exports to
// spreadsheet and PDF files, and the translation of its captions.
//
// Event handlers are virtual: a descendant overrides the ones it needs (B_VisualizaClick,
// B_ImprimeClick, FormShow, ...) and calls the base's first. FormCreate runs once the whole
// window exists (when it is first polished), FormShow on every showing. The preview and print
// buttons always go through the click guard, which runs B_VisualizaClick or B_ImprimeClick.
#include "platform/spreadsheet/Workbook.h"

#include <QDialog>
#include <QPrinter>
#include <functional>

class QFrame;
class QPrintDialog;
class QToolButton;

namespace platform::db {
class Query;
}
namespace platform::report {
class Report;
}

namespace forms {

class TF_Print_Form5 : public QDialog {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TF_Print_Form5(QWidget* AOwner);

    QPrintDialog* PrintDialog1;
    QFrame* Panel_ToolBar;
    QFrame* Panel_TopToolBar;
    QFrame* ToolBar1;
    QToolButton* B_Sair;
    QToolButton* B_Imprime;
    QToolButton* B_Visualiza;
    QFrame* Bevel_Panel;
    QToolButton* B_Envia;
    QToolButton* B_Exportar;
    QFrame* ToolButton1;
    // The spreadsheet component: its workbook lives as long as the form (see exportar_excel2).
    platform::spreadsheet::Workbook XLS;

    // For descendants; the base does not use them.
    platform::db::Query* MainTable = nullptr;
    platform::report::Report* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);
    virtual void ToolButton6Click(QObject* Sender);
    // Printer and page-range set-up; the choice is not used here.
    virtual void B_ConfiguraClick(QObject* Sender);
    // Shows `Report` in the preview window, modally.
    void Preview(QObject* Sender, platform::report::Report* Report);

    // Writes the query's rows into a new workbook as a spreadsheet program would fill it and
    // saves it as `caminho` (asking before replacing a file). NumeroTotalColunas 0: all fields.
    void exportar_excel(platform::db::Query* Q_Registro, const QString& caminho, int NumeroTotalColunas);
    // Writes the query's rows by field type into the form's workbook and saves it as `caminho`
    // without asking; offers to open it. Every error ends in one message, none is raised.
    void exportar_excel2(platform::db::Query* Q_Registro, const QString& caminho);
    // Prints the report to the PDF file `caminho` (asking before replacing a file).
    void exportar_pdf(platform::report::Report* ppRelatorio, const QString& caminho);
    // Opens the export chooser for this query and report.
    void exportar_relatorio(platform::db::Query* Q_Registro, platform::report::Report* ppRelatorio,
                            int NumeroTotalColunas);

protected:
    // Sets the texts the language dispatcher translates; descendants add their own after these.
    virtual void retranslateUi();
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void VisualizaProtegido(QObject* Sender);
    void ImprimeProtegido(QObject* Sender);
    void Protegido(const TNotifyEvent& handler, QObject* Sender);
    void abrir_planilha(const QString& arquivo);
    bool abrir_excel(const QString& arquivo);
    bool abrir_openoffice(const QString& arquivo);
    // Asks before a file is replaced; false when the user keeps the existing file.
    bool podeSobrescrever(const QString& arquivo);

    bool BotaoClicado = false;
    TNotifyEvent EventoVisualizaFilho;
    TNotifyEvent EventoImprimeFilho;
    QPrinter printer_;
};

extern TF_Print_Form5* F_Print_Form5;

}  // namespace forms

/*
 * Base window for a report's filters: it runs the preview and print handlers one at a time and
 * offers exports to spreadsheet and PDF. A click goes through the exception guard to
 * VisualizaProtegido() or ImprimeProtegido(), then to Protegido(), which calls the stored handler
 * and through it the descendant's code. BotaoClicado is the lock those two paths share. The
 * exports write a query or a report to a given path, and the preview and export-choice windows
 * live only as long as the call that opens them.
 */
#include "forms/C_Print_Form5.h"

#include "forms/FormLook.h"
#include "forms/KeyPreview.h"
#include "forms/ToolBarLook.h"
#include "forms/U_Preview.h"
#include "forms/U_RelatorioExportar.h"
#include "platform/app/Application.h"
#include "platform/app/Exceptions.h"
#include "platform/app/MessageDialogs.h"
#include "platform/app/WaitCursor.h"
#include "platform/report/Report.h"
#include "platform/spreadsheet/QueryExport.h"
#include "platform/system/Desktop.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLayout>
#include <QPrintDialog>
#include <QProcess>
#include <QShowEvent>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace forms {

TF_Print_Form5* F_Print_Form5 = nullptr;

namespace {

// The macro only marks the text for the translation tools; tr() translates it at the moment of
// use. The context must match the class name, or the lookup finds nothing.
const char* const kSobrescrever = QT_TRANSLATE_NOOP(
    "forms::TF_Print_Form5", "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const char* const kExportado = QT_TRANSLATE_NOOP("forms::TF_Print_Form5", "Relatório exportado com sucesso");

// Creates a window through the application object into its shared variable, runs it and
// releases it however the run ends.
template <class T, class Run>
void runAndRelease(T*& shared, Run run) {
    // If creation throws, the guard below does not exist yet and nothing is released.
    platform::Application::instance().createForm(shared);
    struct Release {
        // A reference to the shared variable itself, so the destructor clears what other code sees
        // and not a copy. The destructor also runs when the window's work throws, and
        // deleteLater() leaves the deletion to the event loop.
        T*& window;
        ~Release() {
            window->deleteLater();
            window = nullptr;
        }
    } release{shared};
    run(*shared);
}

// The open data set an export reads; a missing or closed one is an error of the caller.
platform::db::Query& openDataSet(platform::db::Query* query) {
    // The null test comes first, so active() is not called on a missing query.
    if (!query || !query->active())
        throw platform::EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    return *query;
}

platform::report::Report& assignedReport(platform::report::Report* report) {
    if (!report) throw platform::Exception(QStringLiteral("No report assigned"));
    return *report;
}

// Programs of the LibreOffice and OpenOffice families that open a spreadsheet file.
const char* const kOfficePrograms[] = {"libreoffice", "soffice", "openoffice", "ooffice"};

}  // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* AOwner) : QDialog(AOwner, Qt::Window) {
    setObjectName(QStringLiteral("F_Print_Form5"));
    // With CustomizeWindowHint only the listed decorations are requested, so there are no minimize
    // or maximize buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    setFont(f);

    // The dialog works on printer_, so the settings accepted in it stay there for later printing.
    PrintDialog1 = new QPrintDialog(&printer_, this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    PrintDialog1->setOption(QAbstractPrintDialog::PrintPageRange);

    const ToolBarStrip strip = makeToolBarStrip(this);
    Panel_ToolBar = strip.panel;
    Panel_TopToolBar = strip.topMargin;
    ToolBar1 = strip.toolBar;
    Bevel_Panel = strip.bevel;

    // Tool bar order from the left: Visualiza, Imprime, (Exportar), (Envia), Sair, divider.
    B_Visualiza = makeSpeedButton(ToolBar1, QStringLiteral("B_Visualiza"), QString(), QString());
    // Empty captions and hints are filled in by retranslateUi() at the end of the constructor.
    B_Imprime = makeSpeedButton(ToolBar1, QStringLiteral("B_Imprime"), QString(), QString());
    B_Exportar = makeSpeedButton(ToolBar1, QStringLiteral("B_Exportar"), tr("E&xportar"), tr("Exportar"));
    B_Envia = makeSpeedButton(ToolBar1, QStringLiteral("B_Envia"), QString(), QString());
    B_Sair = makeSpeedButton(ToolBar1, QStringLiteral("B_Sair"), QString(), QString());
    ToolButton1 = new QFrame(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setFrameShape(QFrame::VLine);
    ToolButton1->setFrameShadow(QFrame::Sunken);
    ToolButton1->setFixedSize(8, 26);
    for (QWidget* w : std::initializer_list<QWidget*>{B_Visualiza, B_Imprime, B_Exportar, B_Envia, B_Sair, ToolButton1})
        ToolBar1->layout()->addWidget(w);
    // Both buttons keep their place in the layout but stay hidden until other code shows them; no
    // click is connected to either here.
    B_Exportar->hide();
    B_Envia->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel_ToolBar);
    // The stretch takes the height left over and keeps the tool bar at the top.
    column->addStretch(1);
    setFixedSize(481, 199);

    // The buttons' handlers, run through the guard: the descendant's overrides.
    EventoVisualizaFilho = [this](QObject* Sender) { B_VisualizaClick(Sender); };
    EventoImprimeFilho = [this](QObject* Sender) { B_ImprimeClick(Sender); };
    // The stored handler is read at each click, so one assigned after construction takes effect.
    connect(B_Visualiza, &QToolButton::clicked, this,
            platform::guarded(this, [this](bool) { VisualizaProtegido(B_Visualiza); }));
    connect(B_Imprime, &QToolButton::clicked, this,
            platform::guarded(this, [this](bool) { ImprimeProtegido(B_Imprime); }));
    // Exit does not pass through Protegido(), so the lock of a running report does not hold it
    // back.
    connect(B_Sair, &QToolButton::clicked, this, platform::guarded(this, [this](bool) { B_SairClick(B_Sair); }));
    new KeyPreview(this, platform::guarded(this, [this](QChar& key) { FormKeyPress(this, key); }));

    // Comes last because it writes to buttons that must already exist.
    retranslateUi();
}

// Runs once from the constructor and again at each language change, so it must only set texts and
// create nothing.
void TF_Print_Form5::retranslateUi() {
    setWindowTitle(tr("Relatorio"));
    const struct {
        QToolButton* button;
        QString caption, hint;
    } texts[] = {
        {B_Visualiza, tr("&Visualiza"), tr("Exibir o relatório em vídeo")},
        {B_Imprime, tr("&Imprime"), tr("Imprimir o relatório")},
        {B_Envia, tr("&Envia"), tr("Enviar E-mail")},
        {B_Sair, tr("&Sair"), tr("Fechar a janela")},
    };
    for (const auto& t : texts) {
        t.button->setText(t.caption);
        t.button->setToolTip(t.hint);
        t.button->setStatusTip(t.hint);
    }
}

void TF_Print_Form5::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslateUi();
    QDialog::changeEvent(e);
}

void TF_Print_Form5::keyPressEvent(QKeyEvent* e) {
    // Escape closes single-record, consultation and preview windows, never a report's filters:
    // what the clerk typed stays (a dialog would be rejected by it).
    if (e->matches(QKeySequence::Cancel)) {
        e->ignore();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TF_Print_Form5::event(QEvent* e) {
    // The base class goes first, so the window is polished when FormCreate() runs. Qt polishes a
    // widget once, before its first showing, which puts FormCreate() ahead of the first
    // FormShow().
    const bool handled = QDialog::event(e);
    if (e->type() == QEvent::Polish) platform::guarded(this, [this] { FormCreate(this); })();
    return handled;
}

void TF_Print_Form5::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, for example after the window was minimized.
    // It must neither move the window back to the centre nor run FormShow() again.
    if (e->spontaneous()) return;
    centreOnScreen(this);
    platform::guarded(this, [this] { FormShow(this); })();
}

void TF_Print_Form5::FormCreate(QObject*) {
    platform::Application::instance().processMessages();
    // Opens the lock that Protegido() tests; left true, it would make every preview or print click
    // be dropped.
    BotaoClicado = false;
}

void TF_Print_Form5::FormShow(QObject*) {}

void TF_Print_Form5::FormKeyPress(QObject*, QChar& Key) { enterMovesToNextControl(this, Key); }

void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::B_SairClick(QObject*) { close(); }

void TF_Print_Form5::ToolButton6Click(QObject*) { close(); }

// The result is not needed: the dialog itself writes accepted settings to printer_.
void TF_Print_Form5::B_ConfiguraClick(QObject*) { PrintDialog1->exec(); }

void TF_Print_Form5::VisualizaProtegido(QObject* Sender) { Protegido(EventoVisualizaFilho, Sender); }

void TF_Print_Form5::ImprimeProtegido(QObject* Sender) { Protegido(EventoImprimeFilho, Sender); }

void TF_Print_Form5::Protegido(const TNotifyEvent& handler, QObject* Sender) {
    // The field being edited runs its exit processing (validation, lookup) before the report.
    if (QWidget* active = focusWidget()) active->clearFocus();
    // A click that arrives while the report of an earlier one still runs is dropped.
    if (BotaoClicado) platform::Abort();
    // The lock and its release come after the test above. A second click leaves at Abort() before
    // it owns a release, so it cannot clear the flag of the first: click one sets true, click two
    // is dropped, and the end of click one sets false.
    BotaoClicado = true;
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{BotaoClicado};
    // An exception from the handler travels on to the guard, and the flag is cleared on the way.
    handler(Sender);
}

void TF_Print_Form5::Preview(QObject*, platform::report::Report* Report) {
    // F_Preview is valid only while Execute() runs; afterwards it is null again.
    runAndRelease(F_Preview, [&](TF_Preview& preview) { preview.Execute(Report); });
}

// Answers true without a question when no file has that path. Otherwise only Yes gives true, and
// any other answer keeps the existing file.
bool TF_Print_Form5::podeSobrescrever(const QString& arquivo) {
    return !QFileInfo(arquivo).isFile() ||
           platform::MessageDlg(tr(kSobrescrever), platform::MsgDlgType::Warning, platform::mbYes | platform::mbNo) ==
               platform::mrYes;
}

void TF_Print_Form5::exportar_excel(platform::db::Query* Q_Registro, const QString& caminho,
                                    int NumeroTotalColunas) {
    // Checked before the overwrite question, so a closed query raises its error without bothering
    // the user.
    platform::db::Query& query = openDataSet(Q_Registro);
    if (!podeSobrescrever(caminho)) return;
    platform::spreadsheet::Workbook book;
    {
        // The block limits the wait cursor to the reading of the rows; it is gone before the final
        // message appears.
        const platform::WaitCursor wait;
        platform::spreadsheet::writeAsTyped(query, book.sheet(0), NumeroTotalColunas);
    }
    // The workbook is filled in memory first, so an error while reading the rows leaves an
    // existing file as it was.
    book.save(caminho);
    platform::MessageDlg(tr(kExportado), platform::MsgDlgType::Information, platform::mbOK);
}

void TF_Print_Form5::exportar_excel2(platform::db::Query* Q_Registro, const QString& caminho) {
    try {
        // XLS is a member and lives on between calls, so the cells of an earlier export are
        // cleared first.
        XLS.sheet(0).clear();
        XLS.addSheet();
        XLS.sheet(0).setName(QStringLiteral("Relatório"));
        platform::spreadsheet::writeByFieldType(openDataSet(Q_Registro), XLS.sheet(0));
        XLS.save(caminho);
        // The file is already saved at this point; answering No only skips opening it.
        if (platform::ApplicationMessageBox(tr("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                                            tr(".:: Processo Concluído ::."),
                                            platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::mrYes)
            abrir_planilha(caminho);
    } catch (...) {
        platform::MessageDlg(tr("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o "
                                "programa: Office ou OpenOffice."),
                             platform::MsgDlgType::Information, platform::mbOK);
    }
}

void TF_Print_Form5::exportar_pdf(platform::report::Report* ppRelatorio, const QString& caminho) {
    platform::report::Report& report = assignedReport(ppRelatorio);
    if (!podeSobrescrever(caminho)) return;
    // Device, file name and the suppressed print dialog must be set before print(), which works
    // from them.
    report.setDeviceType(QStringLiteral("PDFFile"));
    report.setTextFileName(caminho);
    report.setShowPrintDialog(false);
    report.print();
    platform::MessageDlg(tr(kExportado), platform::MsgDlgType::Information, platform::mbOK);
}

void TF_Print_Form5::exportar_relatorio(platform::db::Query* Q_Registro, platform::report::Report* ppRelatorio,
                                        int NumeroTotalColunas) {
    // The chooser receives its query, report and column count before exec() shows it. The values
    // are passed on unchecked here, so either pointer may be null at this point.
    runAndRelease(F_RelatorioExportar, [&](TF_RelatorioExportar& chooser) {
        chooser.Q_Registro = Q_Registro;
        chooser.ppRelatorio = ppRelatorio;
        chooser.NumeroTotalColunas = NumeroTotalColunas;
        chooser.exec();
    });
}

void TF_Print_Form5::abrir_planilha(const QString& arquivo) {
    // The second program is tried only when the first call returns false, and the warning appears
    // only when both do.
    if (abrir_excel(arquivo) || abrir_openoffice(arquivo)) return;
    platform::ApplicationMessageBox(tr("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                       "Verifique se algum destes softwares estão instalado!"),
                                    tr(".:: Advertência ::."), platform::MB_OK | platform::MB_ICONWARNING);
}

// The program the desktop associates with spreadsheets takes the place of Microsoft Excel.
bool TF_Print_Form5::abrir_excel(const QString& arquivo) { return platform::system::openWithDesktop(arquivo); }

bool TF_Print_Form5::abrir_openoffice(const QString& arquivo) {
    for (const char* program : kOfficePrograms) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
        // The first program found decides: with libreoffice absent and soffice present, soffice is
        // started and its result returned, without trying the names after it. The path travels as
        // its own argument, so spaces in it need no quoting, and the program runs on independently
        // of this one.
        if (!path.isEmpty()) return QProcess::startDetached(path, {arquivo});
    }
    return false;
}

}  // namespace forms

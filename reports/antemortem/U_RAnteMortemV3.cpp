/*
 * Takes company, slaughter date, order and travel-time choice from the clerk, has GerarAnteMortem
 * turn them into one PDF document and passes that to the desktop. During the run, callbacks drive
 * the progress dialog and raise the messages. If the document comes back to the form instead, it
 * previews the queries the run left in lotes_ and Q_verso, or names a saved copy when there is no
 * printer to print on. Those queries therefore live as long as the form, which the exported entry
 * point creates and, when modal, deletes.
 */
#include "reports/antemortem/U_RAnteMortemV3.h"

#include "forms/ElidedLabel.h"
#include "forms/NumEdit.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "module/CommonRoutines.h"
#include "platform/app/Application.h"
#include "platform/app/MessageDialogs.h"
#include "platform/app/WaitCursor.h"
#include "platform/db/Query.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/antemortem/AnteMortemExports.h"
#include "reports/antemortem/AnteMortemLayouts.h"
#include "reports/antemortem/AnteMortemRun.h"
#include "reports/antemortem/ConsultasPorFirma.h"
#include "reports/antemortem/LastingCopy.h"
#include "reports/antemortem/RunProgress.h"

#include <algorithm>
#include <limits>

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

using platform::MessageDlg;
using platform::MsgDlgType;

TF_RAnteMortemV3* F_RAnteMortemV3 = nullptr;

namespace {

// A caption beside its field, at its designed left unless its text (a translation, a wider
// font) would run under the field: then it ends just before the field's left edge.
QLabel* label(QWidget* parent, const char* name, const QString& caption, int left, int top, int fieldLeft) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->adjustSize();
    // With left 65 and the field at 124, a caption 50 wide stays at 65 (limit 73); one 70 wide
    // moves to 53. The width is right only after adjustSize.
    l->move(std::min(left, fieldLeft - 1 - l->width()), top);
    return l;
}

// A message box during a run shows the normal cursor, whatever the run had set.
int mensagem(const QString& texto, MsgDlgType tipo) {
    // Override cursors form a stack: the arrow lies on top of the run's wait cursor, and the
    // restore below uncovers that again.
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    const int resposta = MessageDlg(texto, tipo, platform::mbOK);
    QGuiApplication::restoreOverrideCursor();
    return resposta;
}

}  // namespace

TF_RAnteMortemV3::TF_RAnteMortemV3(QWidget* AOwner) : TF_Print_Form5(AOwner) {
    setObjectName(QStringLiteral("F_RAnteMortemV3"));
    retranslateUi();
    setFixedSize(531, 209);

    // Right-aligned on its designed right edge (left 78, width 40).
    Label1 = label(this, "Label1", tr("Empresa"), std::numeric_limits<int>::max(), 83, 78 + 40 + 1);

    edEmpresa = new forms::TNumEdit(this);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa->setGeometry(124, 79, 99, 21);
    edEmpresa->SetDecimals(0);
    edEmpresa->SetShowSeparator(false);
    edEmpresa->OnExit = platform::guarded(this, [this](QObject* s) { edEmpresaExit(s); });
    edEmpresa->OnKeyDown = platform::guarded(
        this, [this](QObject* s, int key, Qt::KeyboardModifiers shift) { edEmpresaKeyDown(s, key, shift); });

    b_empresa = new QToolButton(this);
    b_empresa->setObjectName(QStringLiteral("b_empresa"));
    b_empresa->setGeometry(225, 79, 21, 21);
    b_empresa->setAutoRaise(true);
    b_empresa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // The button takes no focus, so a click on it does not by itself make the company field run
    // its exit lookup.
    b_empresa->setFocusPolicy(Qt::NoFocus);
    connect(b_empresa, &QToolButton::clicked, this, platform::guarded(this, [this](bool) { b_empresaClick(b_empresa); }));

    // The whole company name is its tool tip when the middle of it has to be left out.
    lblEmpresa = new forms::ElidedLabel(tr("< Todas >"), this);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    lblEmpresa->setGeometry(253, 83, 271, 13);
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSize(8);
    bold.setBold(true);
    lblEmpresa->setFont(bold);
    lblEmpresa->setStyleSheet(QStringLiteral("color: navy;"));

    Label2 = label(this, "Label2", tr("Data Abate"), 65, 107, 124);
    cxDataAbate = new platform::widgets::DateEdit(this);
    cxDataAbate->setObjectName(QStringLiteral("cxDataAbate"));
    cxDataAbate->setGeometry(124, 103, 100, 21);

    Label3 = label(this, "Label3", tr("Ordenar por"), 63, 131, 120);
    cxOrdenacao = new platform::widgets::RadioGroup(this);
    cxOrdenacao->setObjectName(QStringLiteral("cxOrdenacao"));
    cxOrdenacao->setGeometry(120, 124, 283, 30);
    // The index of the chosen item goes into the filter as ordenacao, so these two must keep their
    // order.
    cxOrdenacao->setItems({{tr("Número do Lote"), QStringLiteral("0")},
                           {tr("Sequência de Abate"), QStringLiteral("1")}},
                          2);
    cxOrdenacao->SetItemIndex(0);

    cbTempoViagem = new QCheckBox(tr("Ocultar Tempo de Viagem"), this);
    cbTempoViagem->setObjectName(QStringLiteral("cbTempoViagem"));
    cbTempoViagem->move(126, 152);
    cbTempoViagem->adjustSize();

    // Tab order: company, date, tool bar, order, travel time.
    setTabOrder(edEmpresa, cxDataAbate);
    // Each call puts its second widget after its first, so the chain has to be built from front to
    // back.
    setTabOrder(cxDataAbate, cxOrdenacao->item(0));
    setTabOrder(cxOrdenacao->item(0), cxOrdenacao->item(1));
    setTabOrder(cxOrdenacao->item(1), cbTempoViagem);

    Q_Relatorio = new platform::db::Query(this);
    Q_Relatorio->setObjectName(QStringLiteral("Q_Relatorio"));
    Q_verso = new platform::db::Query(this);
    Q_verso->setObjectName(QStringLiteral("Q_verso"));
    // Both queries are prepared before lotes_ is built on Q_Relatorio.
    PrepararConsultasAnteMortem(*Q_Relatorio, *Q_verso);
    lotes_ = std::make_unique<ConsultasPorFirma>(*Q_Relatorio);
}

// Defaulted here because the header only declares ConsultasPorFirma, and unique_ptr needs the
// complete type to delete it. lotes_ goes before the base class deletes the child queries.
TF_RAnteMortemV3::~TF_RAnteMortemV3() = default;

// The constructor calls this before it creates any field: the widget pointers are still unset then
// and must not be used here.
void TF_RAnteMortemV3::retranslateUi() {
    TF_Print_Form5::retranslateUi();
    setWindowTitle(tr("Relatório Ante Mortem"));
}

void TF_RAnteMortemV3::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    edEmpresa->SetValue(EmpresaPadrao().toDouble());
    cxDataAbate->SetDate(QDate::currentDate());
    // Called directly, so that the name matches the default company without waiting for the field
    // to lose focus.
    edEmpresaExit(edEmpresa);
    edEmpresa->setFocus();
}

void TF_RAnteMortemV3::edEmpresaExit(QObject*) {
    const qint64 empresa = qint64(edEmpresa->GetValue());
    if (empresa == 0) {
        lblEmpresa->setText(tr("< Todas >"));
        return;
    }
    // A null result blanks the label, so an unknown number does not keep the name of the company
    // before it.
    const QVariant nome = BuscaCampo(QStringLiteral("Vorta_Fis.Empresa"), QStringLiteral("Razao_Social"),
                                     QStringLiteral("Codigo_Empresa"), QString(), empresa);
    lblEmpresa->setText(nome.isNull() ? QString() : nome.toString());
}

void TF_RAnteMortemV3::edEmpresaKeyDown(QObject*, int Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3) b_empresa->click();
}

// A null answer from the lookup leaves number and name as they were. After a choice the focus
// stays in the field, so the name is refreshed by a direct call.
void TF_RAnteMortemV3::b_empresaClick(QObject*) {
    edEmpresa->setFocus();
    const QVariant escolhida = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT Codigo_Empresa \"Código\",Razao_Social \"Razão Social\" from Vorta_Fis.Empresa"), 1, 2, 1,
        pgWordSearch, QString());
    if (escolhida.isNull()) return;
    edEmpresa->SetValue(escolhida.toDouble());
    edEmpresaExit(edEmpresa);
}

// Serves both buttons: B_ImprimeClick passes its own Sender on, and the comparison with B_Imprime
// near the end is what tells printing from viewing.
void TF_RAnteMortemV3::B_VisualizaClick(QObject* Sender) {
    TF_Print_Form5::B_VisualizaClick(Sender);

    // A warning of the run: the focus goes back to the date, where most of them are mended.
    const auto avisar = [this](const QString& texto) {
        mensagem(texto, MsgDlgType::Warning);
        cxDataAbate->setFocus();
        platform::Abort();
    };
    // An empty date passes. For an invalid one avisar has to leave the click through Abort, or the
    // text would go on into the filter.
    if (!cxDataAbate->IsEmpty() && !cxDataAbate->Date().isValid())
        avisar(tr("Data inválida! Informe a data no formato dd/mm/aaaa."));

    AnteMortemFiltro filtro;
    filtro.dataAbate = cxDataAbate->Text();
    filtro.codigoEmpresa = edEmpresa->GetValue();
    filtro.ordenacao = cxOrdenacao->ItemIndex();
    filtro.ocultarTempoViagem = cbTempoViagem->isChecked();

    platform::WaitCursor ampulheta;
    RunProgress progresso(this, kProgressDelayMs);
    AnteMortemAvisos avisos;
    // While it runs, RunProgress swallows keys and clicks of the whole application, so it is
    // closed first: otherwise the message box could not be answered.
    avisos.aviso = [&](const QString& texto) {
        progresso.close();
        avisar(texto);
    };
    // Unlike aviso, this and arquivo return to the run. If another step follows, the progress
    // starts over at 0 with a new delay.
    avisos.erroComponente = [&](const QString& texto) {
        progresso.close();
        mensagem(texto, MsgDlgType::Error);
    };
    avisos.arquivo = [&](const QString& texto) {
        progresso.close();
        mensagem(texto, MsgDlgType::Warning);
    };
    avisos.etapa = [&](const QString& texto) { progresso.step(texto); };
    avisos.pagina = [&](int paginas) { progresso.pagesDone(paginas); };
    avisos.andamento = [&](double feito) { progresso.workDone(feito); };
    // The callbacks refer to locals of this click, so they must not be kept beyond this call. If
    // it throws, the destructor of progresso lets input through again.
    const QString documento = GerarAnteMortem(*lotes_, *Q_verso, filtro, avisos);
    progresso.close();
    // The fallback may run after this click has returned, even after the form was deleted: it
    // holds copies of its values and checks this pointer first.
    const QPointer<TF_RAnteMortemV3> janela(this);
    // The day names the lasting copy; with an empty date field it is today.
    const QDate dia = cxDataAbate->Date().isValid() ? cxDataAbate->Date() : QDate::currentDate();
    AbrirArquivo(documento, platform::guarded(this, [janela, imprimir = Sender == B_Imprime, documento, dia] {
                     if (janela) janela->mostrarSemPrograma(imprimir, documento, dia);
                 }));
}

// Printing without any printer ends with a message and no preview; every other case goes on to the
// preview.
void TF_RAnteMortemV3::mostrarSemPrograma(bool imprimir, const QString& documento, const QDate& dia) {
    if (imprimir && QPrinterInfo::availablePrinters().isEmpty()) {
        // The run's folder is cleaned after a day: the clerk is sent to a copy that stays.
        const QString copia = keepLastingCopy(documento, dia);
        // If no copy could be made, the message names the run's own file.
        mensagem(tr("Nenhuma impressora está configurada neste computador.\nO documento foi gravado em:\n%1")
                     .arg(QDir::toNativeSeparators(copia.isEmpty() ? documento : copia)),
                 MsgDlgType::Information);
        return;
    }
    // One preview of the whole document the clerk asked for: the front pages, then the back page.
    // A later run that found no lots meanwhile has left nothing to show.
    if (lotes_->consultas().empty()) return;
    // The back page is prepared first because the fronts take it, and being declared first it is
    // destroyed after them.
    platform::report::Report verso;
    prepareAnteMortemBack(verso, *Q_verso);
    const auto frente = prepareAnteMortemFronts(lotes_->consultas(), cbTempoViagem->isChecked(), verso);
    Preview(this, frente.front().get());
}

// msecsTo is signed, so both directions are tested. The limit is 10,800,000 ms: exactly that gives
// false, one more gives true. An invalid time on either side counts as a difference of 0, hence
// false.
bool RelogiosDivergem(const QDateTime& servidor, const QDateTime& local) {
    constexpr qint64 kTresHoras = 3LL * 60 * 60 * 1000;
    return servidor.msecsTo(local) > kTresHoras || local.msecsTo(servidor) > kTresHoras;
}

// A non-modal form is shown without the clock check and stays alive after the return. A modal one
// opens only if the clocks agree; otherwise the warning takes its place, and the form is deleted
// either way.
extern "C" void Ex_F_RAnteMortemV3(std::int32_t, bool modal) {
    TF_RAnteMortemV3* form = platform::Application::instance().createForm(F_RAnteMortemV3);
    const QDateTime servidor = DataHoraServidor();
    const QDateTime local = QDateTime::currentDateTime();
    if (!modal) {
        form->show();
        return;
    }
    if (RelogiosDivergem(servidor, local))
        MessageDlg(TF_RAnteMortemV3::tr("Data/hora do servidor é muito diferente do computador local."),
                   MsgDlgType::Warning, platform::mbOK);
    else
        form->exec();
    // Cleared before the delete so that the global does not point to a dead form, and left alone
    // if it points to another one.
    if (F_RAnteMortemV3 == form) F_RAnteMortemV3 = nullptr;
    delete form;
}

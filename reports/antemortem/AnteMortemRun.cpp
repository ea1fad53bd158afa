#include "reports/antemortem/AnteMortemRun.h"

#include "module/CommonRoutines.h"
#include "platform/app/Exceptions.h"
#include "platform/app/FormatSettings.h"
#include "platform/app/Logging.h"
#include "platform/db/Query.h"
#include "platform/system/RunFolder.h"
#include "reports/antemortem/AnteMortemArchive.h"
#include "reports/antemortem/AnteMortemLayouts.h"
#include "reports/antemortem/AnteMortemQuery.h"
#include "reports/antemortem/AnteMortemSignature.h"
#include "reports/antemortem/ConsultasPorFirma.h"
#include "reports/antemortem/ContentDigest.h"
#include "reports/antemortem/PDFSplitMerge_TLB.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QVariant>
#include <algorithm>
#include <cmath>

using platform::db::Query;

namespace {

// The date edit's value: none for the empty mask; a half-typed date is a conversion error.
QVariant dataDoFiltro(const QString& texto) {
    if (texto == kDataVazia) return QVariant(QMetaType(QMetaType::QDate));
    return platform::StrToDate(texto);
}

// A text of the run in the user's language (the source texts are the Portuguese ones).
QString textoDaJanela(const char* texto) { return QCoreApplication::translate("AnteMortemRun", texto); }

void instalarComponenteSeFaltar(const AnteMortemAvisos& avisos) {
    try {
        if (!DLLDisponivel(QString::fromLatin1(kPDFSplitMergeDll)) || !DLLDisponivel(QString::fromLatin1(kPdfKitDll)))
            InstalarDLLsPDF();
    } catch (const platform::Exception&) {
        avisos.erroComponente(textoDaJanela(QT_TRANSLATE_NOOP(
            "AnteMortemRun", "É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, contacte o Setor de T.I. ")));
    }
}

// The pages drawn as one document become the front's and the back's files. Parts of one
// document carry the same font subsets, byte for byte, which the merge then writes once; two
// documents drawn apart would each embed a subset of their own.
void separarFrenteEVerso(const QString& paginas, const AnteMortemPageCounts& contagem, const QString& frente,
                         const QString& verso) {
    TCPDFSplitMergeObj componente;
    componente.Split(paginas, {size_t(contagem.front), size_t(contagem.back)}, {frente, verso});
    QFile::remove(paginas);
}

// A whole number a company's code can be (0, all companies, is none).
bool codigoDeEmpresa(double codigo) {
    return std::isfinite(codigo) && codigo == std::trunc(codigo) && codigo >= 1 && codigo <= 2147483647;
}

// A company of the plant has that code.
bool empresaExiste(double codigo) {
    if (!codigoDeEmpresa(codigo)) return false;
    Query q;
    q.setSql({QStringLiteral("SELECT COUNT(*) QUANTIDADE FROM VORTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), qint64(codigo));
    q.open();
    return q.asInteger(QStringLiteral("QUANTIDADE")) > 0;
}

void avisarEmpresaInexistente(const AnteMortemFiltro& filtro, const AnteMortemAvisos& avisos) {
    avisos.aviso(textoDaJanela(QT_TRANSLATE_NOOP("AnteMortemRun", "Não existe empresa com o código %1."))
                     .arg(QString::number(filtro.codigoEmpresa, 'g', 17)));
}

// Tells the user each step of the run in the user's language and logs, at debug level, how long
// each step and the whole run took.
class Etapas {
public:
    explicit Etapas(const AnteMortemAvisos& avisos) : avisos_(avisos) { total_.start(); }

    void iniciar(const char* nome, const char* texto) {
        terminar();
        nome_ = nome;
        passo_.start();
        avisos_.etapa(textoDaJanela(texto));
    }
    void concluir() {
        terminar();
        qCDebug(lcReport) << "run took" << total_.elapsed() << "ms";
    }

private:
    void terminar() {
        if (nome_) qCDebug(lcReport) << "step" << nome_ << "took" << passo_.elapsed() << "ms";
    }

    const AnteMortemAvisos& avisos_;
    const char* nome_ = nullptr;
    QElapsedTimer total_, passo_;
};

// The share of the run's work done. A lot of the day takes about a third of the run's time in the
// query, a half in its page and the rest in the merge (measured on a day of 16,500 lots of one
// company, on the embedded database and on a server alike): the bar moves as each firm's lots are
// read and as the rows reach the pages, and ends with the merge.
class Andamento {
public:
    Andamento(const AnteMortemAvisos& avisos, int lotesDoDia) : avisos_(avisos), lotes_(std::max(lotesDoDia, 1)) {}

    void consultados(int lotes) { dizer(consultados_ += lotes, linhas_, 0); }
    void impressas(int linhas) { dizer(consultados_, linhas_ = linhas, 0); }
    void juntando() { dizer(lotes_, lotes_, 0); }
    void concluido() { dizer(lotes_, lotes_, 1); }

private:
    static constexpr double kConsulta = 0.34, kPagina = 0.53, kJuncao = 0.13;

    void dizer(int consultados, int linhas, double juncao) {
        const double feito = (kConsulta * std::min(consultados, lotes_) + kPagina * std::min(linhas, lotes_)) / lotes_ +
                             kJuncao * juncao;
        if (avisos_.andamento && feito > feito_) avisos_.andamento(feito_ = feito);
    }

    const AnteMortemAvisos& avisos_;
    const int lotes_;
    int consultados_ = 0, linhas_ = 0;
    double feito_ = 0;
};

}  // namespace

void PrepararConsultasAnteMortem(Query& qRelatorio, Query& qVerso) {
    prepareReportQuery(qRelatorio);
    qVerso.setSql(versoSql());
}

QString GerarAnteMortem(ConsultasPorFirma& lotes, Query& qVerso, const AnteMortemFiltro& filtro,
                        const AnteMortemAvisos& avisos) {
    Etapas etapas(avisos);
    AssinaturaDoDocumento assinatura;
    etapas.iniciar("query", QT_TRANSLATE_NOOP("AnteMortemRun", "Consultando os lotes do dia..."));
    // A code that cannot name a company is told as such before the lots are read (a server would
    // round it to another company's code, or refuse it as out of range).
    if (filtro.codigoEmpresa != 0 && !codigoDeEmpresa(filtro.codigoEmpresa)) avisarEmpresaInexistente(filtro, avisos);
    // The run reads the lots once, into the pages: rows already printed need no memory.
    const QVariant dia = dataDoFiltro(filtro.dataAbate);
    lotes.preparar(dia, filtro.codigoEmpresa, filtro.ordenacao);
    Andamento andamento(avisos, lotes.lotesDoDia());
    const bool comLotes = lotes.abrir([&](int lotesLidos) { andamento.consultados(lotesLidos); });
    qVerso.close();
    qVerso.open();

    if (filtro.dataAbate == kDataVazia)
        avisos.aviso(textoDaJanela(QT_TRANSLATE_NOOP("AnteMortemRun", "Por Favor, informe uma data!")));
    // A day without lots of a company that does not exist is not the date's fault.
    if (!comLotes && filtro.codigoEmpresa != 0 && !empresaExiste(filtro.codigoEmpresa))
        avisarEmpresaInexistente(filtro, avisos);
    if (!comLotes)
        avisos.aviso(textoDaJanela(
            QT_TRANSLATE_NOOP("AnteMortemRun", "Não existem dados a serem exibidos para a data informada.")));

    // A folder of this run's own: no other run, window or user reads or replaces its files.
    platform::system::RunFolder pastaDoRelatorio(QStringLiteral("AnteMortem"));
    const QString& pasta = pastaDoRelatorio.path();
    const QString paginas = pasta + QStringLiteral("/paginas.pdf");
    const QString frente = pasta + QStringLiteral("/relatorio.pdf");
    const QString verso = pasta + QStringLiteral("/verso.pdf");
    etapas.iniciar("front", QT_TRANSLATE_NOOP("AnteMortemRun", "Gerando a página dos lotes..."));
    ContentDigest conteudo(dia.toDate(), filtro);
    const AnteMortemPageCounts contagem =
        printAnteMortemDocument(lotes.consultas(), filtro.ocultarTempoViagem, qVerso, paginas,
                                [&](int paginasFeitas, int linhas) {
                                    andamento.impressas(linhas);
                                    if (avisos.pagina) avisos.pagina(paginasFeitas);
                                },
                                [&] { etapas.iniciar("back", QT_TRANSLATE_NOOP("AnteMortemRun", "Gerando o verso...")); },
                                [&](const QVector<QVariant>& linha) { conteudo.addRow(linha); });
    // Read to the end: closed, they take no memory from the merge; a later preview opens them again.
    lotes.fechar();

    etapas.iniciar("merge", QT_TRANSLATE_NOOP("AnteMortemRun", "Juntando as páginas..."));
    andamento.juntando();
    instalarComponenteSeFaltar(avisos);
    separarFrenteEVerso(paginas, contagem, frente, verso);
    const QString documento = MesclarPDF({frente, verso}, QStringLiteral("AnteMortem.pdf"), pasta);
    const QString assinante = assinatura.pedida() ? assinatura.assinar(documento, contagem.front - 1) : QString();
    ArquivarAnteMortem({documento, dia.toDate(), contagem.front + contagem.back, conteudo.rows(), conteudo.hex(), assinante},
                       filtro, avisos.arquivo);
    andamento.concluido();
    etapas.concluir();
    pastaDoRelatorio.keep();
    return documento;
}

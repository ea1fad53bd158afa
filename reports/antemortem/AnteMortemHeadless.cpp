// The headless export: the same run as the report window's, with warnings raised as errors.
#include "platform/app/Exceptions.h"
#include "platform/app/Logging.h"
#include "platform/db/Query.h"
#include "platform/system/CompleteFile.h"
#include "platform/system/WriteFaultText.h"
#include "reports/antemortem/AnteMortemExports.h"
#include "reports/antemortem/AnteMortemRun.h"
#include "reports/antemortem/ConsultasPorFirma.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstring>
#include <memory>

namespace {

// Writes the document into the file prepared for it; the file's name appears only complete.
QString naoFoiPossivelLer(const QString& documento) {
    return QCoreApplication::translate("AnteMortemHeadless", "Não foi possível ler o arquivo %1").arg(documento);
}

// A file's fault (the output file's, the pages') in the module's language; the system's reason
// already follows the locale's messages.
template <typename Escrita>
auto gravando(Escrita&& escrita) -> decltype(escrita()) {
    try {
        return escrita();
    } catch (const platform::system::WriteFault& e) {
        throw platform::Exception(platform::system::writeFaultText(e));
    }
}

void copiarDocumento(const QString& documento, platform::system::CompleteFile& destino) {
    QFile origem(documento);
    if (!origem.open(QIODevice::ReadOnly))
        throw platform::Exception(naoFoiPossivelLer(documento));
    char bloco[64 * 1024];
    qint64 lidos = 0;
    while ((lidos = origem.read(bloco, sizeof bloco)) > 0) destino.write(bloco, std::size_t(lidos));
    if (lidos < 0) throw platform::Exception(naoFoiPossivelLer(documento));
    destino.commit();
}

// Tells, in the progress category, each step of the run with the pages written so far, the time
// taken and the share of the run's work done: at each step and at most once a second meanwhile.
class Progresso {
public:
    Progresso() { decorrido_.start(); }

    void etapa(const QString& texto) {
        etapa_ = texto;
        paginasAntes_ += paginasNaEtapa_;
        paginasNaEtapa_ = 0;
        dizer();
    }
    void pagina(int paginas) {
        paginasNaEtapa_ = paginas;
        dizerSeFazTempo();
    }
    void andamento(double feito) {
        feito_ = feito;
        dizerSeFazTempo();
    }

private:
    void dizerSeFazTempo() {
        if (decorrido_.elapsed() - ultimaVez_ >= 1000) dizer();
    }
    void dizer() {
        ultimaVez_ = decorrido_.elapsed();
        qCInfo(lcProgress).noquote() << QCoreApplication::translate("AnteMortemHeadless", "%1 %2 páginas até agora, %3 s, %4 % feito")
                                            .arg(etapa_)
                                            .arg(paginasAntes_ + paginasNaEtapa_)
                                            .arg(double(ultimaVez_) / 1000, 0, 'f', 1)
                                            .arg(int(feito_ * 100));
    }

    QElapsedTimer decorrido_;
    qint64 ultimaVez_ = 0;
    QString etapa_;
    int paginasAntes_ = 0;
    int paginasNaEtapa_ = 0;
    double feito_ = 0;
};

}  // namespace

extern "C" void Ex_RAnteMortemV3_PDF(const char* dataAbate, double codigoEmpresa, std::int32_t ordenacao,
                                     bool ocultarTempoViagem, const char* arquivoSaida, char* caminho,
                                     std::int32_t tamanhoCaminho) {
    AnteMortemFiltro filtro;
    filtro.dataAbate = dataAbate && *dataAbate ? QString::fromUtf8(dataAbate) : kDataVazia;
    filtro.codigoEmpresa = codigoEmpresa;
    filtro.ordenacao = ordenacao;
    filtro.ocultarTempoViagem = ocultarTempoViagem;

    // The run goes on after a failed component check; when the merge then fails, its error
    // carries the check's message first, the one a clerk would have seen.
    QString erroComponente;
    AnteMortemAvisos avisos;
    avisos.aviso = [](const QString& texto) { throw platform::Exception(texto); };
    avisos.erroComponente = [&](const QString& texto) { erroComponente = texto; };
    avisos.arquivo = [](const QString& texto) { qCWarning(lcArchive).noquote() << texto; };
    Progresso progresso;
    avisos.etapa = [&](const QString& texto) { progresso.etapa(texto); };
    avisos.pagina = [&](int paginas) { progresso.pagina(paginas); };
    avisos.andamento = [&](double feito) { progresso.andamento(feito); };

    // The output file is checked before the report runs: a target that cannot be written (a
    // folder, a device, a read-only file) is refused at once and left untouched.
    const bool comSaida = arquivoSaida && *arquivoSaida;
    std::unique_ptr<platform::system::CompleteFile> saida;
    if (comSaida) saida = gravando([&] { return std::make_unique<platform::system::CompleteFile>(arquivoSaida); });

    platform::db::Query qRelatorio, qVerso;
    PrepararConsultasAnteMortem(qRelatorio, qVerso);
    ConsultasPorFirma lotes(qRelatorio);
    QString documento;
    try {
        documento = gravando([&] { return GerarAnteMortem(lotes, qVerso, filtro, avisos); });
    } catch (const platform::Exception& e) {
        if (erroComponente.isEmpty()) throw;
        throw platform::Exception(erroComponente + u'\n' + e.message());
    }
    // File names pass byte for byte: a name that is not valid text is kept as given.
    QByteArray caminhoDocumento = QFile::encodeName(documento);
    if (comSaida) {
        gravando([&] { copiarDocumento(documento, *saida); });
        caminhoDocumento = arquivoSaida;
    }
    if (caminho && tamanhoCaminho > 0) {
        const auto n = std::min<std::size_t>(caminhoDocumento.size(), std::size_t(tamanhoCaminho - 1));
        std::memcpy(caminho, caminhoDocumento.constData(), n);
        caminho[n] = '\0';
    }
}

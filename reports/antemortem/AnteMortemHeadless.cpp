// The headless export: the same run as the report window's, with warnings raised as errors.
#include "platform/app/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/system/CompleteFile.h"
#include "reports/antemortem/AnteMortemExports.h"
#include "reports/antemortem/AnteMortemRun.h"

#include <QFile>
#include <cstring>
#include <memory>

namespace {

// Writes the document into the file prepared for it; the file's name appears only complete.
void copiarDocumento(const QString& documento, platform::system::CompleteFile& destino) {
    QFile origem(documento);
    if (!origem.open(QIODevice::ReadOnly))
        throw platform::Exception(QStringLiteral("Não foi possível ler o arquivo %1").arg(documento));
    char bloco[64 * 1024];
    qint64 lidos = 0;
    while ((lidos = origem.read(bloco, sizeof bloco)) > 0) destino.write(bloco, std::size_t(lidos));
    if (lidos < 0) throw platform::Exception(QStringLiteral("Não foi possível ler o arquivo %1").arg(documento));
    destino.commit();
}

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
    avisos.etapa = [](const QString&) {};

    // The output file is checked before the report runs: a target that cannot be written (a
    // folder, a device, a read-only file) is refused at once and left untouched.
    const bool comSaida = arquivoSaida && *arquivoSaida;
    std::unique_ptr<platform::system::CompleteFile> saida;
    if (comSaida) saida = std::make_unique<platform::system::CompleteFile>(arquivoSaida);

    platform::db::Query qRelatorio, qVerso;
    PrepararConsultasAnteMortem(qRelatorio, qVerso);
    QString documento;
    try {
        documento = GerarAnteMortem(qRelatorio, qVerso, filtro, avisos);
    } catch (const platform::Exception& e) {
        if (erroComponente.isEmpty()) throw;
        throw platform::Exception(erroComponente + u'\n' + e.message());
    }
    // File names pass byte for byte: a name that is not valid text is kept as given.
    QByteArray caminhoDocumento = QFile::encodeName(documento);
    if (comSaida) {
        copiarDocumento(documento, *saida);
        caminhoDocumento = arquivoSaida;
    }
    if (caminho && tamanhoCaminho > 0) {
        const auto n = std::min<std::size_t>(caminhoDocumento.size(), std::size_t(tamanhoCaminho - 1));
        std::memcpy(caminho, caminhoDocumento.constData(), n);
        caminho[n] = '\0';
    }
}

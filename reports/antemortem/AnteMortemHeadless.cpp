// The headless export: the same run as the report window's, with warnings raised as errors.
#include "platform/app/Exceptions.h"
#include "platform/db/Query.h"
#include "reports/antemortem/AnteMortemExports.h"
#include "reports/antemortem/AnteMortemRun.h"

#include <QFile>
#include <cstring>

namespace {

// Replaces `destino` by a copy of `origem`, never leaving a half-written file under that name.
void copiarSubstituindo(const QString& origem, const QString& destino) {
    const QString temporario = destino + QStringLiteral(".part");
    QFile::remove(temporario);
    if (!QFile::copy(origem, temporario))
        throw platform::Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(destino));
    QFile::remove(destino);
    if (!QFile::rename(temporario, destino)) {
        QFile::remove(temporario);
        throw platform::Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(destino));
    }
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

    platform::db::Query qRelatorio, qVerso;
    PrepararConsultasAnteMortem(qRelatorio, qVerso);
    QString documento;
    try {
        documento = GerarAnteMortem(qRelatorio, qVerso, filtro, avisos);
    } catch (const platform::Exception& e) {
        if (erroComponente.isEmpty()) throw;
        throw platform::Exception(erroComponente + u'\n' + e.message());
    }
    if (arquivoSaida && *arquivoSaida) {
        copiarSubstituindo(documento, QString::fromUtf8(arquivoSaida));
        documento = QString::fromUtf8(arquivoSaida);
    }
    if (caminho && tamanhoCaminho > 0) {
        const QByteArray utf8 = documento.toUtf8();
        const auto n = std::min<std::size_t>(utf8.size(), std::size_t(tamanhoCaminho - 1));
        std::memcpy(caminho, utf8.constData(), n);
        caminho[n] = '\0';
    }
}

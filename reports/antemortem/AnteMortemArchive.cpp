#include "reports/antemortem/AnteMortemArchive.h"

#include "module/DeploymentSettings.h"
#include "platform/app/Exceptions.h"
#include "platform/app/FormatSettings.h"
#include "platform/app/Logging.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "plantdb/DocumentArchive.h"
#include "reports/antemortem/AnteMortemRun.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QSysInfo>
#include <QVariant>
#include <optional>
#include <pwd.h>
#include <unistd.h>

using platform::db::Query;

namespace {

QString texto(const char* t) { return QCoreApplication::translate("AnteMortemArchive", t); }

// A database without the archive is told once while the module is loaded, not at every run.
bool semArquivoDito = false;

bool arquivoExiste() {
    Query q;
    q.setSql({QString::fromLatin1(plantdb::archive::kTableExistsOracle)},
             {QString::fromLatin1(plantdb::archive::kTableExistsSqlite)},
             {QString::fromLatin1(plantdb::archive::kTableExistsPostgres)});
    q.open();
    return q.value(0).toLongLong() > 0;
}

// The clerk: the user the host named in the session rows, else the account logged in here.
QString usuarioDaSessao() {
    if (const platform::db::Database* banco = platform::db::Database::find(QStringLiteral("Data_Base"))) {
        const QString usuario = banco->paramValue(QStringLiteral("USER NAME"));
        if (!usuario.isEmpty()) return usuario;
    }
    if (const passwd* conta = ::getpwuid(::getuid())) return QString::fromLocal8Bit(conta->pw_name);
    return QString::number(::getuid());
}

struct DocumentoAnterior {
    qint64 id = 0;
    QDateTime geradoEm;
    QString geradoPor;
    QByteArray resumoConteudo;
};

// The last document archived for the day and company, the one the inspection holds.
std::optional<DocumentoAnterior> documentoAnterior(const QDate& dia, qint64 empresa) {
    const QString ultimo = QStringLiteral(
        "SELECT ID_DOCUMENTO, GERADO_EM, GERADO_POR, SHA256_CONTEUDO FROM VORTA_PEC.DOCUMENTO_ANTE_MORTEM\n"
        "WHERE DATA_ABATE = :DATA_ABATE AND CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY ID_DOCUMENTO DESC");
    Query q;
    q.setSql({ultimo, QStringLiteral("FETCH FIRST 1 ROWS ONLY")}, {ultimo, QStringLiteral("LIMIT 1")},
             {ultimo, QStringLiteral("LIMIT 1")});
    q.setParam(QStringLiteral("DATA_ABATE"), dia);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q.open();
    if (q.eof()) return std::nullopt;
    return DocumentoAnterior{q.asInteger(QStringLiteral("ID_DOCUMENTO")), q.asDateTime(QStringLiteral("GERADO_EM")),
                             q.asString(QStringLiteral("GERADO_POR")), q.asString(QStringLiteral("SHA256_CONTEUDO")).toLatin1()};
}

// One statement: the record is there complete, with the server's clock, or not at all.
void gravar(const AnteMortemDocumento& documento, const AnteMortemFiltro& filtro, qint64 empresa, const QByteArray& bytes) {
    const QString colunas = QStringLiteral(
        "(DATA_ABATE, CODIGO_EMPRESA, ORDENACAO, OCULTAR_TEMPO_VIAGEM, GERADO_EM, GERADO_POR, ESTACAO, VERSAO_MODULO,"
        " PAGINAS, LOTES, SHA256_DOCUMENTO, SHA256_CONTEUDO, DOCUMENTO, ASSINADO, ASSINANTE)");
    const auto valores = [](const char* agora) {
        return QStringLiteral("VALUES (:DATA_ABATE, :CODIGO_EMPRESA, :ORDENACAO, :OCULTAR_TEMPO_VIAGEM, %1, :GERADO_POR,"
                              " :ESTACAO, :VERSAO_MODULO, :PAGINAS, :LOTES, :SHA256_DOCUMENTO, :SHA256_CONTEUDO, :DOCUMENTO,"
                              " :ASSINADO, :ASSINANTE)")
            .arg(QLatin1String(agora));
    };
    const QString tabela = QStringLiteral("INSERT INTO VORTA_PEC.DOCUMENTO_ANTE_MORTEM");
    Query q;
    q.setSql({tabela, colunas, valores("SYSDATE")}, {tabela, colunas, valores("vorta_sysdate()")},
             {tabela, colunas, valores("vorta.sysdate()")});
    q.setParam(QStringLiteral("DATA_ABATE"), documento.dia);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q.setParam(QStringLiteral("ORDENACAO"), filtro.ordenacao);
    q.setParam(QStringLiteral("OCULTAR_TEMPO_VIAGEM"), int(filtro.ocultarTempoViagem));
    q.setParam(QStringLiteral("GERADO_POR"), usuarioDaSessao());
    q.setParam(QStringLiteral("ESTACAO"), QSysInfo::machineHostName());
    q.setParam(QStringLiteral("VERSAO_MODULO"), QStringLiteral(PLANT_VERSION));
    q.setParam(QStringLiteral("PAGINAS"), documento.paginas);
    q.setParam(QStringLiteral("LOTES"), documento.lotes);
    q.setParam(QStringLiteral("SHA256_DOCUMENTO"),
               QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    q.setParam(QStringLiteral("SHA256_CONTEUDO"), QString::fromLatin1(documento.resumoConteudo));
    q.setParam(QStringLiteral("DOCUMENTO"), bytes);
    // Signing comes later: a document recorded now is unsigned.
    q.setParam(QStringLiteral("ASSINADO"), 0);
    q.setParam(QStringLiteral("ASSINANTE"), QVariant(QMetaType(QMetaType::QString)));
    q.execSQL();
}

QByteArray lerDocumento(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) throw platform::Exception(QStringLiteral("%1: %2").arg(arquivo, f.errorString()));
    return f.readAll();
}

}  // namespace

void ArquivarAnteMortem(const AnteMortemDocumento& documento, const AnteMortemFiltro& filtro,
                        const std::function<void(const QString&)>& avisar) {
    if (!DeploymentSettings::load().archive) return;
    QElapsedTimer tempo;
    tempo.start();
    try {
        if (!arquivoExiste()) {
            if (!semArquivoDito)
                avisar(texto(QT_TRANSLATE_NOOP("AnteMortemArchive",
                                               "Os documentos não estão sendo arquivados: o banco de dados não tem a "
                                               "tabela VORTA_PEC.DOCUMENTO_ANTE_MORTEM. Por favor, contacte o Setor de T.I.")));
            semArquivoDito = true;
            return;
        }
        const qint64 empresa = qint64(filtro.codigoEmpresa);
        const std::optional<DocumentoAnterior> anterior = documentoAnterior(documento.dia, empresa);
        gravar(documento, filtro, empresa, lerDocumento(documento.arquivo));
        qCDebug(lcArchive) << "recorded the document in" << tempo.elapsed() << "ms";
        if (!anterior) return;
        if (anterior->resumoConteudo == documento.resumoConteudo) {
            qCInfo(lcArchive).noquote() << "the document says what document" << anterior->id << "of"
                                        << anterior->geradoEm.toString(Qt::ISODate) << "says";
            return;
        }
        avisar(texto(QT_TRANSLATE_NOOP("AnteMortemArchive",
                                       "A inspeção já recebeu um documento deste dia, gerado por %1 em %2 (documento nº %3), "
                                       "e o que ele diz é diferente deste novo documento."))
                   .arg(anterior->geradoPor,
                        anterior->geradoEm.toString(platform::formatSettings().shortDateFormat + QStringLiteral(" HH:mm:ss")))
                   .arg(anterior->id));
    } catch (const std::exception& e) {
        avisar(texto(QT_TRANSLATE_NOOP("AnteMortemArchive", "O documento não foi arquivado no banco de dados:\n%1"))
                   .arg(QString::fromUtf8(e.what())));
    }
}

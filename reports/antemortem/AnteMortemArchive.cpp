/*
 * Records each produced document in the database and warns when it differs from the one recorded
 * before it for the same day and company. The path is: check that the table exists, read the
 * latest earlier record, add the new one, then compare the two content digests. Database errors
 * raised along the way end as a warning through the caller's callback.
 */
#include "reports/antemortem/AnteMortemArchive.h"

#include "module/DeploymentSettings.h"
#include "platform/app/FormatSettings.h"
#include "platform/app/Logging.h"
#include "platform/db/Query.h"
#include "plantdb/DocumentArchive.h"
#include "reports/antemortem/AnteMortemRun.h"
#include "reports/antemortem/ArchiveRecord.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QVariant>
#include <optional>

using platform::db::Query;

namespace {

// The context must match the one in the QT_TRANSLATE_NOOP marks below, or the translation is not
// found and the Portuguese source text is shown.
QString texto(const char* t) { return QCoreApplication::translate("AnteMortemArchive", t); }

// A database without the archive is told once while the module is loaded, not at every run.
bool semArquivoDito = false;

// Asked again at every run, so a table created while the module is loaded is used from the next
// run on.
bool arquivoExiste() {
    Query q;
    q.setSql({QString::fromLatin1(plantdb::archive::kTableExistsOracle)},
             {QString::fromLatin1(plantdb::archive::kTableExistsSqlite)},
             {QString::fromLatin1(plantdb::archive::kTableExistsPostgres)});
    q.open();
    return q.value(0).toLongLong() > 0;
}

struct DocumentoAnterior {
    qint64 id = 0;
    QDateTime geradoEm;
    QString geradoPor;
    QByteArray resumoConteudo;
};

// The last document archived for the day and company, the one the inspection holds.
std::optional<DocumentoAnterior> documentoAnterior(const QDate& dia, qint64 empresa) {
    // The highest ID_DOCUMENTO counts as the latest, not GERADO_EM; the row limit is added per
    // database because Oracle words it differently.
    const QString ultimo = QStringLiteral(
        "SELECT ID_DOCUMENTO, GERADO_EM, GERADO_POR, SHA256_CONTEUDO FROM VORTA_PEC.DOCUMENTO_ANTE_MORTEM\n"
        "WHERE DATA_ABATE = :DATA_ABATE AND CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY ID_DOCUMENTO DESC");
    Query q;
    q.setSql({ultimo, QStringLiteral("FETCH FIRST 1 ROWS ONLY")}, {ultimo, QStringLiteral("LIMIT 1")},
             {ultimo, QStringLiteral("LIMIT 1")});
    q.setParam(QStringLiteral("DATA_ABATE"), dia);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q.open();
    // No row means this is the first document for that day and company, which is not an error.
    if (q.eof()) return std::nullopt;
    // The digest is hexadecimal text, so Latin-1 turns it into the same bytes that
    // documento.resumoConteudo holds.
    return DocumentoAnterior{q.asInteger(QStringLiteral("ID_DOCUMENTO")), q.asDateTime(QStringLiteral("GERADO_EM")),
                             q.asString(QStringLiteral("GERADO_POR")), q.asString(QStringLiteral("SHA256_CONTEUDO")).toLatin1()};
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
            // Silences only the message: later runs still check for the table and return here
            // without recording.
            semArquivoDito = true;
            return;
        }
        // Drops any fraction of the code (12.0 becomes 12); the search and the record both use
        // this integer.
        const qint64 empresa = qint64(filtro.codigoEmpresa);
        // Must come before the new record is written, or the search would find that record and
        // compare the document with itself.
        const std::optional<DocumentoAnterior> anterior = documentoAnterior(documento.dia, empresa);
        GravarRegistroArquivado(documento, filtro, empresa);
        qCDebug(lcArchive) << "recorded the document in" << tempo.elapsed() << "ms";
        if (!anterior) return;
        // The comparison only chooses the message: by now the new document is recorded, even when
        // it repeats the earlier one.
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
        // Reached also when the table check or the search fails, in which case nothing was
        // recorded; the caller goes on with its document.
        avisar(texto(QT_TRANSLATE_NOOP("AnteMortemArchive", "O documento não foi arquivado no banco de dados:\n%1"))
                   .arg(QString::fromUtf8(e.what())));
    }
}

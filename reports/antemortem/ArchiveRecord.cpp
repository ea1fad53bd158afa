/*
 * Writes one archive row with a document, its digests and the run's filters, choosing by size and
 * database how the bytes travel. A document of one part, or any on Oracle, is bound whole to the
 * INSERT. A larger one takes several steps in one transaction: on PostgreSQL the parts go into a
 * temporary table before the INSERT that joins them; on SQLite the INSERT reserves the space and
 * the parts are written into the row after it.
 */
#include "reports/antemortem/ArchiveRecord.h"

#include "platform/app/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "plantdb/SqliteHandle.h"
#include "reports/antemortem/AnteMortemArchive.h"
#include "reports/antemortem/AnteMortemRun.h"
#include "reports/antemortem/DocumentParts.h"

#include <QSqlError>
#include <QSysInfo>
#include <QVariant>
#include <memory>
#include <pwd.h>
#include <unistd.h>

using platform::db::Query;

namespace {

// The clerk: the user the host named in the session rows, else the account logged in here.
QString usuarioDaSessao() {
    if (const platform::db::Database* banco = platform::db::Database::find(QStringLiteral("Data_Base"))) {
        const QString usuario = banco->paramValue(QStringLiteral("USER NAME"));
        if (!usuario.isEmpty()) return usuario;
    }
    // An account without an entry in the user database gives null here, and the record then
    // carries the bare user number, such as "1000".
    if (const passwd* conta = ::getpwuid(::getuid())) return QString::fromLocal8Bit(conta->pw_name);
    return QString::number(::getuid());
}

// The record's transaction: undone unless committed, so a record is there whole or not at all.
class Transacao {
public:
    explicit Transacao(QSqlDatabase conexao) : conexao_(std::move(conexao)) {
        if (!conexao_.transaction()) throw platform::Exception(conexao_.lastError().text());
    }
    // A commit that fails throws with aberta_ still true, so it is rolled back here too. When the
    // constructor throws, no transaction began and this does not run.
    ~Transacao() {
        if (aberta_) conexao_.rollback();
    }
    void commit() {
        if (!conexao_.commit()) throw platform::Exception(conexao_.lastError().text());
        aberta_ = false;
    }

private:
    QSqlDatabase conexao_;
    bool aberta_ = true;
};

// On the server the parts wait in a temporary table of the transaction, which the record's
// statement joins into the document's bytes.
void enviarPartes(DocumentParts& partes) {
    Query q;
    // ON COMMIT DROP ties the table to the transaction already open: outside one it would be gone
    // as soon as it was made. Only the session that made it sees it, so this query and the
    // record's must share a connection.
    q.setSql({}, {}, {QStringLiteral("CREATE TEMPORARY TABLE documento_em_partes (ordem integer, parte bytea) ON COMMIT DROP")});
    q.execSQL();
    q.setSql({}, {}, {QStringLiteral("INSERT INTO pg_temp.documento_em_partes (ordem, parte) VALUES (:ORDEM, :PARTE)")});
    int ordem = 0;
    partes.forEachPart([&](const QByteArray& parte) {
        q.setParam(QStringLiteral("ORDEM"), ++ordem);
        q.setParam(QStringLiteral("PARTE"), parte);
        q.execSQL();
    });
}

// On the embedded database the new record holds room for the bytes, written into it a part at a time.
void escreverPartes(const QSqlDatabase& conexao, DocumentParts& partes) {
    sqlite3* banco = plantdb::sqliteHandle(conexao);
    // Builds the exception at the moment of failure, since the connection keeps only its latest
    // error and closing the blob could replace it.
    const auto falha = [&] { return platform::Exception(QString::fromUtf8(sqlite3_errmsg(banco))); };
    sqlite3_blob* blob = nullptr;
    // The last inserted row must still be the record, so no other INSERT may run on this
    // connection between the record's statement and this call.
    if (sqlite3_blob_open(banco, "VORTA_PEC", "DOCUMENTO_ANTE_MORTEM", "DOCUMENTO", sqlite3_last_insert_rowid(banco), 1,
                          &blob) != SQLITE_OK)
        throw falha();
    // Closes the blob on return or on a throw, in either case before the transaction is committed
    // or rolled back.
    const std::unique_ptr<sqlite3_blob, int (*)(sqlite3_blob*)> fechar(blob, &sqlite3_blob_close);
    // A blob write cannot make the value longer, so the offsets must stay within the reserved
    // size. With 600,000 bytes the parts start at 0, 262,144 and 524,288, and the last holds
    // 75,712.
    int posicao = 0;
    partes.forEachPart([&](const QByteArray& parte) {
        if (sqlite3_blob_write(blob, parte.constData(), int(parte.size()), posicao) != SQLITE_OK) throw falha();
        posicao += int(parte.size());
    });
}

}  // namespace

void GravarRegistroArquivado(const AnteMortemDocumento& documento, const AnteMortemFiltro& filtro, qint64 empresa) {
    DocumentParts partes(documento.arquivo);
    // A file of exactly 262,144 bytes still goes whole; one byte more and it goes in parts.
    const bool emPartes = partes.size() > DocumentParts::kPartSize;
    const QString colunas = QStringLiteral(
        "(DATA_ABATE, CODIGO_EMPRESA, ORDENACAO, OCULTAR_TEMPO_VIAGEM, GERADO_EM, GERADO_POR, ESTACAO, VERSAO_MODULO,"
        " PAGINAS, LOTES, SHA256_DOCUMENTO, SHA256_CONTEUDO, DOCUMENTO, ASSINADO, ASSINANTE)");
    const auto valores = [](const char* agora, const char* bytes) {
        return QStringLiteral("VALUES (:DATA_ABATE, :CODIGO_EMPRESA, :ORDENACAO, :OCULTAR_TEMPO_VIAGEM, %1, :GERADO_POR,"
                              " :ESTACAO, :VERSAO_MODULO, :PAGINAS, :LOTES, :SHA256_DOCUMENTO, :SHA256_CONTEUDO, %2,"
                              " :ASSINADO, :ASSINANTE)")
            .arg(QLatin1String(agora), QLatin1String(bytes));
    };
    // The parts need the explicit ORDER BY, as rows of a table have no order of their own.
    // string_agg gives null over no rows, which COALESCE turns into empty bytes.
    const char* partesNoServidor =
        "(SELECT COALESCE(string_agg(parte, ''::bytea ORDER BY ordem), ''::bytea) FROM pg_temp.documento_em_partes)";
    const QString tabela = QStringLiteral("INSERT INTO VORTA_PEC.DOCUMENTO_ANTE_MORTEM");
    Query q;
    // The statements stand in the order Oracle, SQLite, PostgreSQL. Their parameters differ with
    // emPartes, so the bindings below must follow the same choice: TAMANHO on SQLite, neither
    // TAMANHO nor DOCUMENTO on PostgreSQL.
    q.setSql({tabela, colunas, valores("SYSDATE", ":DOCUMENTO")},
             {tabela, colunas, valores("vorta_sysdate()", emPartes ? "zeroblob(:TAMANHO)" : ":DOCUMENTO")},
             {tabela, colunas, valores("vorta.sysdate()", emPartes ? partesNoServidor : ":DOCUMENTO")});
    q.setParam(QStringLiteral("DATA_ABATE"), documento.dia);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q.setParam(QStringLiteral("ORDENACAO"), filtro.ordenacao);
    q.setParam(QStringLiteral("OCULTAR_TEMPO_VIAGEM"), int(filtro.ocultarTempoViagem));
    q.setParam(QStringLiteral("GERADO_POR"), usuarioDaSessao());
    q.setParam(QStringLiteral("ESTACAO"), QSysInfo::machineHostName());
    q.setParam(QStringLiteral("VERSAO_MODULO"), QStringLiteral(PLANT_VERSION));
    q.setParam(QStringLiteral("PAGINAS"), documento.paginas);
    q.setParam(QStringLiteral("LOTES"), documento.lotes);
    q.setParam(QStringLiteral("SHA256_DOCUMENTO"), QString::fromLatin1(partes.sha256Hex()));
    q.setParam(QStringLiteral("SHA256_CONTEUDO"), QString::fromLatin1(documento.resumoConteudo));
    // Signing comes later: a document recorded now is unsigned.
    q.setParam(QStringLiteral("ASSINADO"), documento.assinante.isEmpty() ? 0 : 1);
    // An unsigned document gets a null signer that still has the text type, beside ASSINADO 0.
    q.setParam(QStringLiteral("ASSINANTE"),
               documento.assinante.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(documento.assinante));

    const platform::db::Dialect dialeto = q.dialect();
    if (!emPartes || dialeto == platform::db::Dialect::Oracle) {
        q.setParam(QStringLiteral("DOCUMENTO"), partes.all());
        q.execSQL();
        return;
    }
    Transacao transacao(q.connection());
    if (dialeto == platform::db::Dialect::Postgres)
        enviarPartes(partes);
    else
        q.setParam(QStringLiteral("TAMANHO"), partes.size());
    q.execSQL();
    if (dialeto == platform::db::Dialect::Sqlite) escreverPartes(q.connection(), partes);
    transacao.commit();
}


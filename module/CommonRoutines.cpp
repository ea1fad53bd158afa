/*
 * Small helpers for the module: database look-ups, the one-time reading of the host's session
 * parameters, PDF merging and installation of its libraries, and thin passes to the desktop
 * services. Where the SQL differs by database, setSql() receives the Oracle, SQLite and PostgreSQL
 * texts in that order, and the result column has the same name in each, so the reading code is
 * shared. Most routines stand alone; InstalarDLLsPDF() hands over to RegistrarDLL() at its end.
 */
#include "module/CommonRoutines.h"

#include "platform/app/Exceptions.h"
#include "platform/app/MessageDialogs.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/system/Desktop.h"
#include "platform/system/Elevation.h"
#include "platform/system/Library.h"
#include "plantdb/SessionParameters.h"
#include "reports/antemortem/PDFSplitMerge_TLB.h"

#include <algorithm>
#include <stdexcept>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

using platform::db::Query;
using platform::system::nativeLibraryName;

QString NomeDaEmpresa(double empresa) {
    if (empresa <= 0) return QStringLiteral("<Todas>");
    Query q;
    q.setSql({QStringLiteral("select RAZAO_SOCIAL NOME from VORTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    q.setParam(QStringLiteral("empresa"), empresa);
    q.open();
    return q.asString(QStringLiteral("NOME")).toUpper();
}

// Only the key is bound as a parameter. The table, column and condition texts become part of the
// statement itself, so they must be SQL fragments chosen by the program, not text typed by a user.
QVariant BuscaCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                    const QString& condicao, const QVariant& chave) {
    Query q;
    q.sql() << QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ") +
                   campoChave + QStringLiteral(" = :1");
    // The parentheses keep an OR inside the condition from escaping the key test: with "A=1 or
    // B=2" the row must still match the key.
    if (!condicao.isEmpty()) q.sql() << QStringLiteral("AND (") + condicao + QStringLiteral(")");
    // The key is bound as text whatever type the variant holds.
    q.setParam(QStringLiteral("1"), chave.toString());
    q.open();
    if (q.eof()) return {};
    return q.value(0);
}

QVariant EmpresaPadrao() {
    Query q;
    q.setSql({QStringLiteral("select VORTA.PKG_VORTA.Get_Empresa EMPRESA from dual")},
             {QStringLiteral("select vorta_pkg_vorta_get_empresa() EMPRESA from dual")},
             {QStringLiteral("select vorta.pkg_vorta_get_empresa() EMPRESA")});
    q.open();
    return QVariant(static_cast<int>(q.asInteger(QStringLiteral("EMPRESA"))));
}

QDateTime DataHoraServidor() {
    Query q;
    q.setSql({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")},
             {QStringLiteral("SELECT vorta_sysdate() \"Data\" FROM DUAL")},
             {QStringLiteral("SELECT vorta.sysdate() \"Data\"")});
    q.open();
    return q.asDateTime(QStringLiteral("Data"));
}

QString LerParametrosSessao() {
    // On the embedded database the session's rows are read and deleted in one write transaction,
    // taken at once, so that no other connection's write comes between.
    platform::db::Database* banco = platform::db::Database::find(QStringLiteral("Data_Base"));
    // find() may give no database, which is treated like a server connection: no explicit
    // transaction.
    const bool embutido = banco && banco->dialect() == platform::db::Dialect::Sqlite;
    // On a server this query sits on an invalid connection; each use of it is therefore guarded by
    // embutido.
    QSqlQuery transacao(embutido ? banco->connection() : QSqlDatabase());
    // Outside the try block on purpose of order: when BEGIN fails there is no transaction, and no
    // ROLLBACK must follow.
    if (embutido && !transacao.exec(QStringLiteral("BEGIN IMMEDIATE")))
        throw platform::EDatabaseError(transacao.lastError().text());
    try {
        Query q;
        q.setSql({QStringLiteral("select * from vorta.vorta_session where name like '*BDE*%' order by n_value")},
                 // LIKE ignores letter case in SQLite; the prefix must match exactly.
                 {QStringLiteral("select * from vorta.vorta_session where substr(name, 1, 5) = '*BDE*'"
                                 " and sessao = vorta_userenv_sessionid() order by n_value")});
        QList<QPair<QString, QString>> parametros;
        q.open();
        for (; !q.eof(); q.next()) {
            QString name = q.asString(QStringLiteral("name"));
            // Turns a name such as "*BDE*USER" into "USER". remove() takes out every occurrence of
            // the mark, not just the leading one.
            name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
            parametros.append({name, q.asString(QStringLiteral("c_value"))});
        }
        // The text is built before the delete, so a parameter that cannot be written as a line
        // raises an error while the rows are still there. The error changes type here so that
        // callers meet a database error like the others.
        QString text;
        try {
            text = plantdb::sessionParametersText(parametros);
        } catch (const std::invalid_argument& e) {
            throw platform::EDatabaseError(QString::fromUtf8(e.what()));
        }
        // PostgreSQL has a text of its own because it requires FROM after DELETE, which Oracle
        // lets one omit.
        q.setSql({QStringLiteral("delete vorta.vorta_session where name like '*BDE*%'")},
                 // Also the rows of sessions whose process has ended (a host killed before its
                 // module read them), as the plant's server drops the rows of ended sessions.
                 {QStringLiteral("delete from vorta.vorta_session where (substr(name, 1, 5) = '*BDE*'"
                                 " and sessao = vorta_userenv_sessionid()) or not vorta_sessao_viva(sessao)")},
                 {QStringLiteral("delete from vorta.vorta_session where name like '*BDE*%'")});
        q.execSQL();
        q.close();
        if (embutido && !transacao.exec(QStringLiteral("COMMIT")))
            throw platform::EDatabaseError(transacao.lastError().text());
        return text;
    } catch (...) {
        // Also reached when COMMIT itself fails, which can leave the transaction open on the
        // shared connection. The result of ROLLBACK is ignored so that the first error is the one
        // that reaches the caller.
        if (embutido) transacao.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

QString MesclarPDF(const QStringList& arquivos, const QString& nomeSaida, const QString& pasta) {
    const QString saida = pasta + u'/' + nomeSaida;
    TCPDFSplitMergeObj pdf;
    pdf.Merge(arquivos, saida);
    return saida;
}

bool AbrirArquivo(const QString& arquivo, std::function<void()> semPrograma) {
    // The file test comes first: for a missing path or a folder the desktop is not asked, the
    // result is false, and semPrograma is not passed on.
    return QFileInfo(arquivo).isFile() && platform::system::openWithDesktop(arquivo, std::move(semPrograma));
}

bool DLLDisponivel(const QString& nomeDll) {
    const QStringList lugares = platform::system::libraryPlaces(nativeLibraryName(nomeDll));
    // Stops at the first place from which the library loads; false when none does.
    return std::any_of(lugares.begin(), lugares.end(), &platform::system::Library::canLoad);
}

void InstalarDLLsPDF() {
    const QString origem = QCoreApplication::applicationDirPath() + u'/';
    const QString destino = pastaDaCopiaDosComponentes() + u'/';
    // Without its folder nothing can be installed: the report tells the user to call for help.
    if (!QDir().mkpath(destino))
        throw platform::Exception(QCoreApplication::translate("CommonRoutines", "Não foi possível criar a pasta %1").arg(destino));
    // QFile::copy never replaces an existing file; a failed copy is skipped without notice.
    for (const char* dll : {kPDFSplitMergeDll, kPdfKitDll}) {
        // The constants hold Windows file names; the same conversion is used for the source, the
        // target and the registration below, so all three name the same file.
        const QString arquivo = nativeLibraryName(QString::fromLatin1(dll));
        QFile::copy(origem + arquivo, destino + arquivo);
    }
    // Registers the copy in the target folder, whether it was just copied or already there; a
    // failed copy does not stop this call.
    RegistrarDLL(destino + nativeLibraryName(QString::fromLatin1(kPDFSplitMergeDll)));
}

void RegistrarDLL(const QString&) {}

bool ExecutarElevado(const QString& programa, const QString& parametros) {
    return platform::system::runElevated(programa, parametros);
}

QString PastaEspecial(platform::system::SpecialFolder pasta) { return platform::system::specialFolderPath(pasta); }

QString PastaDadosComuns() { return PastaEspecial(platform::system::SpecialFolder::CommonAppData); }

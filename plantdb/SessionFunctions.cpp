#include "plantdb/SessionFunctions.h"

#include "plantdb/BoundStatement.h"
#include "plantdb/OracleDateFormat.h"
#include "plantdb/RolePassword.h"
#include "plantdb/SessionOwner.h"

#include <QDateTime>
#include <QString>
#include <cmath>

namespace plantdb {
namespace {

struct Session {
    QByteArray id = newSessionId();  // this connection's
    sqlite3_int64 empresa = 1;
    bool nlsParameters = false;  // set by vorta_set_nls_parameters()
};

const char* const kBrazilianDateFormat = "DD/MM/YYYY";
const char* const kOracleDefaultDateFormat = "DD-MON-RR";

Session& session(sqlite3_context* ctx) { return *static_cast<Session*>(sqlite3_user_data(ctx)); }

QString text(sqlite3_value* v) {
    // The text first: it converts the value, and the length is then that of the text.
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(utf8, sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context* ctx, const QString& message) {
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), utf8.size());
}

// USERENV('SESSIONID'): the connection's own session, which owns its session-table rows.
void sessionId(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_text(ctx, session(ctx).id.constData(), session(ctx).id.size(), SQLITE_TRANSIENT);
}

// Whether the session of that id may still be alive (its rows are removed once it is not).
void sessaoViva(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* id = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    sqlite3_result_int(ctx, !id || sessionAlive(QByteArray(id, sqlite3_value_bytes(argv[0]))));
}

// VORTA.PKG_VORTA.GET_EMPRESA
void getEmpresa(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int64(ctx, session(ctx).empresa); }

// VORTA.PKG_VORTA.SET_EMPRESA(empresa): a whole company code (passed as a number).
void setEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int type = sqlite3_value_numeric_type(argv[0]);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) {
        resultError(ctx, QStringLiteral("ORA-06502: PL/SQL: numeric or value error"));
        return;
    }
    session(ctx).empresa = std::llround(sqlite3_value_double(argv[0]));
    sqlite3_result_null(ctx);
}

// VORTA.SET_NLS_PARAMETERS: the plant's Brazilian session settings.
void setNlsParameters(sqlite3_context* ctx, int, sqlite3_value**) {
    session(ctx).nlsParameters = true;
    sqlite3_result_null(ctx);
}

// TO_CHAR(date) with the session's date format: the Brazilian one after SET_NLS_PARAMETERS,
// otherwise the database's own NLS_DATE_FORMAT.
void toChar(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const QDateTime value = parseStoredDate(text(argv[0]));
    if (!value.isValid()) return resultError(ctx, QStringLiteral("ORA-01861: literal does not match format string"));
    QString format = QLatin1String(kBrazilianDateFormat);
    if (!session(ctx).nlsParameters) {
        BoundStatement q(sqlite3_context_db_handle(ctx),
                         "SELECT VALOR FROM VORTA.NLS_PARAMETROS WHERE PARAMETRO = 'NLS_DATE_FORMAT'");
        const int rc = q.step();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return resultError(ctx, QString::fromUtf8(q.error()));
        format = rc == SQLITE_ROW ? text(sqlite3_column_value(q.get(), 0)) : QLatin1String(kOracleDefaultDateFormat);
    }
    resultText(ctx, formatOracleDate(value, format));
}

// SET ROLE role IDENTIFIED BY password, against the derived key kept in VORTA.ROLE_SENHA. The
// embedded database has no privileges to grant: checking the password is all the role does.
void setRole(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const QString role = text(argv[0]).toUpper();
    BoundStatement q(sqlite3_context_db_handle(ctx), "SELECT HASH FROM VORTA.ROLE_SENHA WHERE ROLE = ?1");
    q.bindText(1, role.toUtf8().constData());
    const int rc = q.step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return resultError(ctx, QString::fromUtf8(q.error()));
    if (rc == SQLITE_DONE && role != u"VORTA_USER")
        return resultError(ctx, QStringLiteral("ORA-01919: role '%1' does not exist").arg(role));
    const bool matches =
        rc == SQLITE_ROW && sqlite3_value_type(argv[1]) != SQLITE_NULL &&
        rolePasswordMatches(text(sqlite3_column_value(q.get(), 0)).toUtf8(), text(argv[1]).toUtf8());
    if (!matches)
        return resultError(ctx, QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role));
    sqlite3_result_null(ctx);
}

// SYSDATE: this computer's clock moved by the offset kept in VORTA.RELOGIO_SERVIDOR.
void sysdate(sqlite3_context* ctx, int, sqlite3_value**) {
    BoundStatement q(sqlite3_context_db_handle(ctx),
                     "SELECT COALESCE(SUM(DESLOCAMENTO_SEGUNDOS), 0) FROM VORTA.RELOGIO_SERVIDOR");
    if (q.step() != SQLITE_ROW) return resultError(ctx, QString::fromUtf8(q.error()));
    const QDateTime now = QDateTime::currentDateTime().addSecs(sqlite3_column_int64(q.get(), 0));
    resultText(ctx, now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// VORTA.PKG_ERRO.MENSAGEM_ERRO(text): the user's text of the first rule whose pattern occurs in
// the raw text; the raw text itself when no rule applies.
void mensagemErro(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const int rc = resultFromStatement(
        ctx, "SELECT MENSAGEM FROM VORTA.ERRO_MENSAGEM WHERE instr(?1, PADRAO) > 0 ORDER BY ORDEM LIMIT 1", argc, argv);
    if (rc == SQLITE_DONE) sqlite3_result_value(ctx, argv[0]);
}

// A procedure of the accounting package: runs its statement, returns nothing.
template <const char* Sql>
void accountingProcedure(sqlite3_context* ctx, int, sqlite3_value**) {
    if (resultFromStatement(ctx, Sql, 0, nullptr) == SQLITE_DONE) sqlite3_result_null(ctx);
}

// GRAVA_INCONSISTENCIA: records the pending inconsistencies not recorded yet.
constexpr char kGravaInconsistencia[] =
    "INSERT INTO VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO "
    "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
    "SELECT P.CODIGO_EMPRESA, P.DATA, P.CHAVE, P.ESPECIE, P.DOCUMENTO, P.DESCRICAO_ERRO "
    "FROM VORTA_FIS.INCONSISTENCIA_CONTABIL_PENDENTE P "
    "WHERE NOT EXISTS (SELECT 1 FROM VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO I "
    "WHERE I.CODIGO_EMPRESA IS P.CODIGO_EMPRESA AND I.DATA IS P.DATA AND I.CHAVE IS P.CHAVE "
    "AND I.ESPECIE IS P.ESPECIE AND I.DOCUMENTO IS P.DOCUMENTO) "
    "ORDER BY P.ROWID";
// ZERA_INCONSISTENCIA: the pending inconsistencies have been reviewed.
constexpr char kZeraInconsistencia[] = "DELETE FROM VORTA_FIS.INCONSISTENCIA_CONTABIL_PENDENTE";

void deleteSession(void* p) { delete static_cast<Session*>(p); }

}  // namespace

int registerSessionFunctions(sqlite3* db) {
    using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);
    struct Function {
        const char* name;
        int args;
        Fn fn;
        bool changesState;  // such functions run only from top-level statements, never from schema objects
    };
    static const Function functions[] = {
        {"vorta_userenv_sessionid", 0, sessionId, false},
        {"vorta_sessao_viva", 1, sessaoViva, false},
        {"vorta_pkg_vorta_get_empresa", 0, getEmpresa, false},
        {"vorta_pkg_vorta_set_empresa", 1, setEmpresa, true},
        {"vorta_set_nls_parameters", 0, setNlsParameters, true},
        {"vorta_to_char", 1, toChar, false},
        {"vorta_set_role", 2, setRole, true},
        {"vorta_sysdate", 0, sysdate, false},
        {"vorta_pkg_erro_mensagem_erro", 1, mensagemErro, false},
        {"vorta_fis_pkg_inconsistencia_contabil_grava_inconsistencia", 0, accountingProcedure<kGravaInconsistencia>, true},
        {"vorta_fis_pkg_inconsistencia_contabil_zera_inconsistencia", 0, accountingProcedure<kZeraInconsistencia>, true},
    };
    // One session per connection; the first function owns it and frees it with the connection.
    Session* state = new Session;
    bool owned = false;
    for (const Function& f : functions) {
        const int flags = SQLITE_UTF8 | (f.changesState ? SQLITE_DIRECTONLY : 0);
        const int rc = sqlite3_create_function_v2(db, f.name, f.args, flags, state, f.fn, nullptr, nullptr,
                                                  owned ? nullptr : deleteSession);
        owned = true;  // on failure SQLite has already called the destructor
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

}  // namespace plantdb

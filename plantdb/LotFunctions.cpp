#include "plantdb/LotFunctions.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace plantdb {
namespace {

// Steps the function's statement and gives the function's result; returns the last step's code
// (SQLITE_DONE when all went well).
using Answer = int (*)(sqlite3_stmt*, sqlite3_context*);

// The first column of the first row; NULL without rows.
int firstValue(sqlite3_stmt* stmt, sqlite3_context* ctx) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    return rc == SQLITE_ROW ? SQLITE_DONE : rc;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Rows of (number, series) as "GTA number-series", each text once, in order of number and then
// series (compared as texts, byte by byte, as the database compares them), joined by ", ";
// NULL without rows. Done here rather than with DISTINCT and ORDER BY in the statement, which
// cost SQLite three temporary tables on every call: the most expensive part of the report's
// lot functions.
int certificateList(sqlite3_stmt* stmt, sqlite3_context* ctx) {
    std::vector<std::pair<std::string, std::string>> certificates;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) certificates.emplace_back(columnText(stmt, 0), columnText(stmt, 1));
    if (rc != SQLITE_DONE || certificates.empty()) return rc;  // without rows the result stays NULL
    std::sort(certificates.begin(), certificates.end());
    std::vector<std::string> texts;
    for (const auto& [number, series] : certificates) {
        std::string text = "GTA " + number + '-' + series;
        if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(std::move(text));
    }
    std::string list = texts.front();
    for (size_t i = 1; i < texts.size(); ++i) list += ", " + texts[i];
    sqlite3_result_text(ctx, list.data(), int(list.size()), SQLITE_TRANSIENT);
    return rc;
}

struct LotFunction {
    const char* name;
    int args;
    const char* sql;  // arguments bound as ?1..?n
    Answer answer = firstValue;
};

// The lot's rural property: its own when it names one, otherwise its order's.
#define LOT_PROPERTY                                                                                  \
    " FROM VORTA_PEC.LOTE_ABATE L"                                                                    \
    " JOIN VORTA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"          \
    " JOIN VORTA_PEC.PROPRIEDADE_RURAL P"                                                             \
    " ON P.ID_PROPRIEDADE_RURAL = COALESCE(L.ID_PROPRIEDADE_RURAL, O.ID_PROPRIEDADE_RURAL)"           \
    " WHERE L.ID_LOTE_ABATE = ?1"

const LotFunction kFunctions[] = {
    // PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(id_lote): the rancher named on the lot itself.
    {"vorta_pec_pkg_lote_abate_nome_pecuarista_lote", 1,
     "SELECT P.NOME FROM VORTA_PEC.LOTE_ABATE L"
     " JOIN VORTA_PEC.PECUARISTA P ON P.ID_PECUARISTA = L.ID_PECUARISTA"
     " WHERE L.ID_LOTE_ABATE = ?1"},
    // PKG_LOTE_ABATE.NOME_PECUARISTA(id_ordem): the rancher of the purchase order.
    {"vorta_pec_pkg_lote_abate_nome_pecuarista", 1,
     "SELECT P.NOME FROM VORTA_PEC.ORDEM_COMPRA_GADO O"
     " JOIN VORTA_PEC.PECUARISTA P ON P.ID_PECUARISTA = O.ID_PECUARISTA"
     " WHERE O.ID_ORDEM_COMPRA_GADO = ?1"},
    // PKG_LOTE_ABATE.PROPRIEDADE_RURAL_MUNICIPIO(id_lote): "property - municipality".
    {"vorta_pec_pkg_lote_abate_propriedade_rural_municipio", 1,
     "SELECT NULLIF(COALESCE(P.NOME, '') || CASE WHEN P.NOME IS NOT NULL AND P.MUNICIPIO IS NOT NULL"
     " THEN ' - ' ELSE '' END || COALESCE(P.MUNICIPIO, ''), '')" LOT_PROPERTY},
    // PKG_LOTE_ABATE.PROPRIEDADE_RURAL_UF(id_lote): the property's state.
    {"vorta_pec_pkg_lote_abate_propriedade_rural_uf", 1, "SELECT P.UF" LOT_PROPERTY},
    // PKG_REGISTRO_ABATE.GTA_LOTE_ABATE(id_ordem, id_lote): the transit certificates of the
    // order's receipts whose cattle are in the lot's pens, "GTA number-series" joined by ", ".
    {"vorta_pec_pkg_registro_abate_gta_lote_abate", 2,
     "SELECT G.NUMERO, G.SERIE FROM VORTA_PEC.LOTE_ABATE_CURRAL C"
     " JOIN VORTA_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO"
     " JOIN VORTA_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO"
     " JOIN VORTA_PEC.GTA_RECEBIMENTO G ON G.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO"
     " WHERE C.ID_LOTE_ABATE = ?2 AND R.ID_ORDEM_COMPRA_GADO = ?1",
     certificateList},
    // PKG_LOTE_ABATE.CURRAIS(id_lote): the lot's pen numbers in ascending order, joined by ", ".
    {"vorta_pec_pkg_lote_abate_currais", 1,
     "SELECT group_concat(NUMERO, ', ') FROM ("
     " SELECT DISTINCT CU.NUMERO FROM VORTA_PEC.LOTE_ABATE_CURRAL C"
     " JOIN VORTA_PEC.CURRAL CU ON CU.ID_CURRAL = C.ID_CURRAL"
     " WHERE C.ID_LOTE_ABATE = ?1 ORDER BY CU.NUMERO)"},
    // PKG_ESPECIE_GADO.ESPECIE_GADO(id_ordem, id_propriedade, id_lote): the kinds of cattle the
    // order brought from that property into the lot's pens, joined by ", ".
    {"vorta_pec_pkg_especie_gado_especie_gado", 3,
     "SELECT group_concat(DESCRICAO, ', ') FROM ("
     " SELECT DISTINCT E.DESCRICAO FROM VORTA_PEC.LOTE_ABATE_CURRAL C"
     " JOIN VORTA_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO"
     " JOIN VORTA_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO"
     " JOIN VORTA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO"
     " JOIN VORTA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO"
     " WHERE C.ID_LOTE_ABATE = ?3 AND O.ID_ORDEM_COMPRA_GADO = ?1 AND O.ID_PROPRIEDADE_RURAL = ?2"
     " ORDER BY E.DESCRICAO)"},
};

#undef LOT_PROPERTY

// The connection's lot statements, prepared on first use and kept: each call resets its
// statement and binds the new arguments. Qt closes SQLite connections with sqlite3_close, which
// refuses while any statement is left, so the statements are finalized when the connection
// announces that it is closing.
class LotStatements {
public:
    struct Call {
        LotStatements* owner;
        size_t index;
    };

    explicit LotStatements(sqlite3* db) : db_(db) {
        for (size_t i = 0; i < std::size(kFunctions); ++i) calls_[i] = {this, i};
    }
    ~LotStatements() { finalizeAll(); }
    LotStatements(const LotStatements&) = delete;
    LotStatements& operator=(const LotStatements&) = delete;

    Call* call(size_t index) { return &calls_[index]; }

    void run(size_t index, sqlite3_context* ctx, int argc, sqlite3_value** argv) {
        sqlite3_stmt*& stmt = statements_[index];
        if (!stmt && sqlite3_prepare_v3(db_, kFunctions[index].sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_result_error(ctx, sqlite3_errmsg(db_), -1);
            return;
        }
        int rc = SQLITE_OK;
        for (int i = 0; rc == SQLITE_OK && i < argc; ++i) rc = sqlite3_bind_value(stmt, i + 1, argv[i]);
        if (rc == SQLITE_OK) rc = kFunctions[index].answer(stmt, ctx);
        if (rc != SQLITE_DONE) sqlite3_result_error(ctx, sqlite3_errmsg(db_), -1);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }

    void finalizeAll() {
        for (sqlite3_stmt*& stmt : statements_) {
            sqlite3_finalize(stmt);
            stmt = nullptr;
        }
    }

private:
    sqlite3* db_;
    std::array<sqlite3_stmt*, std::size(kFunctions)> statements_{};
    std::array<Call, std::size(kFunctions)> calls_{};
};

void callLotFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto* call = static_cast<const LotStatements::Call*>(sqlite3_user_data(ctx));
    call->owner->run(call->index, ctx, argc, argv);
}

int finalizeOnClose(unsigned event, void* statements, void*, void*) {
    if (event == SQLITE_TRACE_CLOSE) static_cast<LotStatements*>(statements)->finalizeAll();
    return 0;
}

// The destructor of the first function: its call knows the connection's statements.
void deleteStatements(void* firstCall) { delete static_cast<LotStatements::Call*>(firstCall)->owner; }

}  // namespace

int registerLotFunctions(sqlite3* db) {
    // The first function owns the statements and frees them with the connection.
    auto* statements = new LotStatements(db);
    for (size_t i = 0; i < std::size(kFunctions); ++i) {
        const LotFunction& f = kFunctions[i];
        const int rc = sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8, statements->call(i), callLotFunction,
                                                  nullptr, nullptr, i == 0 ? deleteStatements : nullptr);
        // On failure SQLite has already called the destructor of the first function.
        if (rc != SQLITE_OK) return rc;
    }
    return sqlite3_trace_v2(db, SQLITE_TRACE_CLOSE, finalizeOnClose, statements);
}

}  // namespace plantdb

#include "plantdb/LotFunctions.h"

#include "plantdb/BoundStatement.h"

namespace plantdb {
namespace {

struct LotFunction {
    const char* name;
    int args;
    const char* sql;  // arguments bound as ?1..?n; the first column of the first row is the result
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
     "SELECT group_concat(GTA, ', ') FROM ("
     " SELECT DISTINCT 'GTA ' || G.NUMERO || '-' || G.SERIE GTA FROM VORTA_PEC.GTA_RECEBIMENTO G"
     " WHERE G.ID_RECEBIMENTO_GADO IN ("
     "  SELECT I.ID_RECEBIMENTO_GADO FROM VORTA_PEC.LOTE_ABATE_CURRAL C"
     "  JOIN VORTA_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO"
     "  JOIN VORTA_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO"
     "  WHERE C.ID_LOTE_ABATE = ?2 AND R.ID_ORDEM_COMPRA_GADO = ?1)"
     " ORDER BY G.NUMERO, G.SERIE)"},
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

void callLotFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    resultFromStatement(ctx, static_cast<const LotFunction*>(sqlite3_user_data(ctx))->sql, argc, argv);
}

}  // namespace

int registerLotFunctions(sqlite3* db) {
    for (const LotFunction& f : kFunctions) {
        const int rc = sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8, const_cast<LotFunction*>(&f),
                                                  callLotFunction, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

}  // namespace plantdb

/*
 * Turns constant tables into five maps that tell which JSON fields exist, what feeds them and
 * which kind of value they take. BuildBankSlipMaps() must run before the global pointers are used,
 * and FreeBankSlipMaps() deletes the maps and sets the pointers back to null, after which they can
 * be built again. Nothing here locks, so neither call may overlap with another thread's use of the
 * maps.
 */
#include "json/U_MapeamentoDadosPlugBoleto.h"

#include <span>

// These pointers own their maps. They are null before the build and after the release, so a reader
// has to come between the two.
TMapaDadosJSON* MapaTitulo = nullptr;
TMapaDadosJSON* MapaTipoImpressao = nullptr;
TMapaDadosJSON* MapaCedente = nullptr;
TMapaDadosJSON* MapaConta = nullptr;
TMapaDadosJSON* MapaConvenio = nullptr;

namespace {

// A row of a table. Tables keyed by the dataset column name the JSON field, and their record
// holds both names; tables keyed by the JSON field name leave the record's names empty.
struct Linha {
    // Becomes the entry's key, read as Latin-1. It need not be unique: an empty key occurs many
    // times in kMapaTitulo.
    const char* chave;
    const char* campoAPI;  // nullptr in the tables keyed by the JSON field name
    TJSONTipoCampo tipo;
};

// Rows with an empty key name a JSON field that no column feeds. They share the key "", so a
// search by key cannot tell them apart; only the field name in the record does. VALOR is the one
// row that is not tpString: even the dates, such as DATA_EMISSAO, are passed as strings.
const Linha kMapaTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"TituloCodProtesto", "TituloCodProtesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
};
const Linha kMapaTipoImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
};
// From here on the tables are keyed by the JSON field name. The second value must be nullptr and
// not "": an empty string is still a pointer, and build() would then store the key as the record's
// column name.
const Linha kMapaCedente[] = {
    {"CedenteRazaoSocial", nullptr, tpString},
    {"CedenteNomeFantasia", nullptr, tpString},
    {"CedenteCPFCNPJ", nullptr, tpString},
    {"CedenteEnderecoLogradouro", nullptr, tpString},
    {"CedenteEnderecoNumero", nullptr, tpString},
    {"CedenteEnderecoComplemento", nullptr, tpString},
    {"CedenteEnderecoBairro", nullptr, tpString},
    {"CedenteEnderecoCEP", nullptr, tpString},
    {"CedenteEnderecoCidadeIBGE", nullptr, tpString},
    {"CedenteTelefone", nullptr, tpString},
    {"CedenteEmail", nullptr, tpString},
};
// The two flags at the end are tpBoolean; the codes and numbers are tpString, a kind that can keep
// leading zeros.
const Linha kMapaConta[] = {
    {"ContaCodigoBanco", nullptr, tpString},
    {"ContaAgencia", nullptr, tpString},
    {"ContaAgenciaDV", nullptr, tpString},
    {"ContaNumero", nullptr, tpString},
    {"ContaNumeroDV", nullptr, tpString},
    {"ContaTipo", nullptr, tpString},
    {"ContaCodigoBeneficiario", nullptr, tpString},
    {"ContaCodigoEmpresa", nullptr, tpString},
    {"ContaValidacaoAtiva", nullptr, tpBoolean},
    {"ContaImpressaoAtualizada", nullptr, tpBoolean},
};
// The kind does not follow from the name: ConvenioNumero and ConvenioNumeroRemessa are strings,
// while Conta is an integer. Keys go into the map exactly as spelled here, so correcting a
// spelling changes the key that readers must use.
const Linha kMapaConvenio[] = {
    {"ConvenioNumero", nullptr, tpString},
    {"ConvenioDescricao", nullptr, tpString},
    {"ConvenioCarteira", nullptr, tpString},
    {"ConvenioEspecie", nullptr, tpString},
    {"ConvenioPadraoCNAB", nullptr, tpString},
    {"ConvenioReiniciarDiariamente", nullptr, tpBoolean},
    {"ConvenioNumeroRemessa", nullptr, tpString},
    {"ConvenioUtilizaVan", nullptr, tpBoolean},
    {"Conta", nullptr, tpInteger},
    {"ConvenioDensidaDeRemessa", nullptr, tpInteger},
    {"ConvenioApiId", nullptr, tpString},
    {"ConvenioApiKey", nullptr, tpString},
    {"ConvenioApiSecret", nullptr, tpString},
    {"ConvenioEstacao", nullptr, tpString},
    {"ConvenioNossoNumeroBanco", nullptr, tpBoolean},
};

// Makes one entry per row, in table order, and hands the new map to the caller, who must delete
// it. {"VALOR", "TituloValor", tpMoney} gives the key "VALOR" and a record with both names;
// {"ContaTipo", nullptr, tpString} gives the key "ContaTipo" and a record whose names are empty.
TMapaDadosJSON* build(std::span<const Linha> linhas) {
    auto* mapa = new TMapaDadosJSON;
    mapa->reserve(linhas.size());
    for (const Linha& l : linhas) {
        const QString chave = QString::fromLatin1(l.chave);
        auto dados = l.campoAPI ? std::make_unique<TDeDadosParaJSON>(chave, QString::fromLatin1(l.campoAPI), l.tipo)
                                : std::make_unique<TDeDadosParaJSON>(QString(), QString(), l.tipo);
        // Entries are appended without looking for an equal key, which is what lets the rows with
        // empty keys all stay. The record is moved because the entry becomes its only owner.
        mapa->push_back({chave, std::move(dados)});
    }
    return mapa;
}

// Takes the pointer by reference so that the global itself becomes null. Deleting null does
// nothing, so a release without a build, or a second one, has no effect.
void release(TMapaDadosJSON*& mapa) {
    delete mapa;  // the records go with their entries
    mapa = nullptr;
}

}  // namespace

void BuildBankSlipMaps() {
    // MapaTitulo stands for all five, which are built and released together. A repeated call
    // therefore keeps the existing maps, and pointers to their records stay valid.
    if (MapaTitulo) return;
    MapaTitulo = build(kMapaTitulo);
    MapaTipoImpressao = build(kMapaTipoImpressao);
    MapaCedente = build(kMapaCedente);
    MapaConta = build(kMapaConta);
    MapaConvenio = build(kMapaConvenio);
}

// Pointers to a map or its records taken earlier dangle after this call and must be fetched again
// after the next build.
void FreeBankSlipMaps() {
    release(MapaTitulo);
    release(MapaTipoImpressao);
    release(MapaCedente);
    release(MapaConta);
    release(MapaConvenio);
}

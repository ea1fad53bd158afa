// The bank-slip field tables: built at load in insertion order with duplicates and empty keys,
// freed at unload.
#include "json/U_MapeamentoDadosPlugBoleto.h"

#include <QFile>
#include <QStringList>

#include <map>

#include <gtest/gtest.h>

namespace {

// Each test starts with the tables just built behind the global pointers and ends with them freed,
// so nothing read from a table may be kept beyond the test.
class BankSlipMaps : public ::testing::Test {
protected:
    void SetUp() override { BuildBankSlipMaps(); }
    void TearDown() override { FreeBankSlipMaps(); }
};

TEST_F(BankSlipMaps, EntryCountsOfTheFiveTables) {
    // Stops the test here if a table is missing, because the lines below dereference all five
    // pointers.
    ASSERT_TRUE(MapaTitulo && MapaTipoImpressao && MapaCedente && MapaConta && MapaConvenio);
    EXPECT_EQ(MapaTitulo->size(), 58u);
    EXPECT_EQ(MapaTipoImpressao->size(), 1u);
    EXPECT_EQ(MapaCedente->size(), 11u);
    EXPECT_EQ(MapaConta->size(), 10u);
    EXPECT_EQ(MapaConvenio->size(), 15u);
}

struct Entry {
    // Address of the global pointer rather than its value: SetUp builds the tables after this
    // array is initialised, so the test follows the pointer only once the table exists.
    TMapaDadosJSON* const* table;
    std::size_t row;  // from 1, as listed
    const char* key;
    const char* column;
    const char* field;
    TJSONTipoCampo kind;
};

// A sample that includes the last row of each table, so a row lost or added earlier in a table
// shifts it and fails. Rows 26 and 58 of MapaTitulo share the empty key, which is why entries are
// picked by position and not by key.
const Entry kEntries[] = {
    {&MapaTitulo, 1, "LOCAL_PAGAMENTO", "LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {&MapaTitulo, 12, "COMPLEMENTO_CEDENTE", "COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {&MapaTitulo, 14, "SacadoEnderecoPais", "SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {&MapaTitulo, 23, "VALOR", "VALOR", "TituloValor", tpMoney},
    {&MapaTitulo, 26, "", "", "TituloCodDesconto", tpString},
    {&MapaTitulo, 39, "DIAS_PROTESTO", "DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {&MapaTitulo, 58, "", "", "TituloTipoCobranca", tpString},
    {&MapaTipoImpressao, 1, "TIPO_IMPRESSAO_PLUGBOLETO", "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
    {&MapaCedente, 1, "CedenteRazaoSocial", "", "", tpString},
    {&MapaCedente, 11, "CedenteEmail", "", "", tpString},
    {&MapaConta, 9, "ContaValidacaoAtiva", "", "", tpBoolean},
    {&MapaConta, 10, "ContaImpressaoAtualizada", "", "", tpBoolean},
    {&MapaConvenio, 6, "ConvenioReiniciarDiariamente", "", "", tpBoolean},
    {&MapaConvenio, 9, "Conta", "", "", tpInteger},
    {&MapaConvenio, 10, "ConvenioDensidaDeRemessa", "", "", tpInteger},
    {&MapaConvenio, 15, "ConvenioNossoNumeroBanco", "", "", tpBoolean},
};

TEST_F(BankSlipMaps, EntriesInInsertionOrder) {
    for (const Entry& e : kEntries) {
        // Rows are listed from 1 but indexed from 0, so row 58 reads index 57, the last of the 58
        // entries.
        const TMapaEntrada& entry = (**e.table).at(e.row - 1);
        EXPECT_EQ(entry.Chave.toStdString(), e.key) << "row " << e.row;
        EXPECT_EQ(entry.Dados->NomeColunaDataSet().toStdString(), e.column) << "row " << e.row;
        EXPECT_EQ(entry.Dados->NomeColunaAPI().toStdString(), e.field) << "row " << e.row;
        EXPECT_EQ(entry.Dados->TipoDoCampoJSON(), e.kind) << "row " << e.row;
    }
}

// Every row of the five tables against the reference written from the service's field list
// (reference/bank-slip-maps.txt).
TEST_F(BankSlipMaps, EveryEntryMatchesTheReference) {
    // BANK_SLIP_REFERENCE has to expand to a string literal, as QStringLiteral accepts nothing
    // else.
    QFile file(QStringLiteral(BANK_SLIP_REFERENCE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::map<QString, QStringList> expected;
    QString table;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#')) continue;
        // A "table " line drops its six-character prefix and names the table for the rows after
        // it; other rows lose their first two characters. A row ahead of the first "table " line
        // would be filed under an empty name and upset the table count at the end.
        if (line.startsWith(QStringLiteral("table "))) table = line.mid(6);
        else expected[table] << line.mid(2);
    }
    // Indexed by the enum's numeric value, so the names must stay in the order of TJSONTipoCampo,
    // from tpString at 0 to tpMoney at 6.
    static const char* const kinds[] = {"tpString", "tpNumeric", "tpInteger", "tpBoolean", "tpDate", "tpDateTime", "tpMoney"};
    const std::pair<const char*, TMapaDadosJSON*> tables[] = {{"MapaTitulo", MapaTitulo},
                                                              {"MapaTipoImpressao", MapaTipoImpressao},
                                                              {"MapaCedente", MapaCedente},
                                                              {"MapaConta", MapaConta},
                                                              {"MapaConvenio", MapaConvenio}};
    int rows = 0;
    for (const auto& [name, entries] : tables) {
        // Each entry is rendered in the reference's own layout, for example "LOCAL_PAGAMENTO |
        // LOCAL_PAGAMENTO | TituloLocalPagamento | tpString".
        QStringList built;
        for (const TMapaEntrada& e : *entries)
            built << e.Chave + QStringLiteral(" | ") + e.Dados->NomeColunaDataSet() + QStringLiteral(" | ") +
                         e.Dados->NomeColunaAPI() + QStringLiteral(" | ") + QLatin1String(kinds[e.Dados->TipoDoCampoJSON()]);
        // Comparing the joined rows makes order, repeated rows and missing rows count, not just
        // the set of entries.
        EXPECT_EQ(built.join(u'\n').toStdString(), expected[QLatin1String(name)].join(u'\n').toStdString()) << name;
        rows += int(expected[QLatin1String(name)].size());
    }
    // The sum of the five sizes, 58 + 1 + 11 + 10 + 15. It counts reference rows, so a reference
    // cut short is noticed too.
    EXPECT_EQ(rows, 95);
    // Looking up a name above inserts an empty list when it is absent, so this fails only when the
    // reference holds a table beyond the five.
    EXPECT_EQ(expected.size(), std::size(tables));
}

TEST_F(BankSlipMaps, SlipEntriesWithEmptyKeysAreToldApartByTheirField) {
    QStringList fields;
    for (const TMapaEntrada& e : *MapaTitulo) {
        EXPECT_EQ(e.Chave, e.Dados->NomeColunaDataSet()) << "the key is the dataset column";
        if (e.Chave.isEmpty()) fields << e.Dados->NomeColunaAPI();
    }
    // 26 of the 58 entries have an empty key. removeDuplicates returns how many strings it
    // removed, so 0 means that no two of them share a field.
    EXPECT_EQ(fields.size(), 26);
    EXPECT_EQ(fields.removeDuplicates(), 0);
}

// These three tables carry the name in the key alone, and both names inside the record stay empty.
TEST_F(BankSlipMaps, TablesKeyedByTheFieldNameLeaveTheRecordsNamesEmpty) {
    for (TMapaDadosJSON* table : {MapaCedente, MapaConta, MapaConvenio})
        for (const TMapaEntrada& e : *table) {
            EXPECT_FALSE(e.Chave.isEmpty());
            EXPECT_TRUE(e.Dados->NomeColunaDataSet().isEmpty()) << e.Chave.toStdString();
            EXPECT_TRUE(e.Dados->NomeColunaAPI().isEmpty()) << e.Chave.toStdString();
        }
    // The single print-type entry follows the other pattern, with its key repeated as the dataset
    // column.
    EXPECT_EQ(MapaTipoImpressao->front().Chave, MapaTipoImpressao->front().Dados->NomeColunaDataSet());
}

// SetUp has already built the tables, so this is a second call. The same pointer shows that no new
// table replaced the old one, and a size of 58 rather than 116 that the rows were not appended
// again.
TEST_F(BankSlipMaps, BuildingAgainWhileBuiltChangesNothing) {
    const TMapaDadosJSON* titulo = MapaTitulo;
    BuildBankSlipMaps();
    EXPECT_EQ(MapaTitulo, titulo);
    EXPECT_EQ(MapaTitulo->size(), 58u);
}

// Uses no fixture, because it has to begin with nothing built and control each build and free
// itself.
TEST(BankSlipMapsLifecycle, FreedAtUnloadAndBuiltAgainAtTheNextLoad) {
    FreeBankSlipMaps();  // nothing built yet: nothing to free
    BuildBankSlipMaps();
    FreeBankSlipMaps();
    // Freeing must also reset the pointers to null, so that the next build starts afresh.
    EXPECT_EQ(MapaTitulo, nullptr);
    EXPECT_EQ(MapaTipoImpressao, nullptr);
    EXPECT_EQ(MapaCedente, nullptr);
    EXPECT_EQ(MapaConta, nullptr);
    EXPECT_EQ(MapaConvenio, nullptr);
    BuildBankSlipMaps();
    EXPECT_EQ(MapaConvenio->size(), 15u);
    FreeBankSlipMaps();
}

TEST(DeDadosParaJSON, CreateAndSettersOnlyAssign) {
    TDeDadosParaJSON d("COLUNA", "Campo", tpDate);
    EXPECT_EQ(d.NomeColunaDataSet().toStdString(), "COLUNA");
    EXPECT_EQ(d.NomeColunaAPI().toStdString(), "Campo");
    EXPECT_EQ(d.TipoDoCampoJSON(), tpDate);
    // An empty name is accepted as it is, which the tables rely on for their unnamed columns.
    d.SetNomeColunaDataSet("");
    d.SetNomeColunaAPI("Outro");
    d.SetTipoDoCampoJSON(tpDateTime);
    EXPECT_TRUE(d.NomeColunaDataSet().isEmpty());
    EXPECT_EQ(d.NomeColunaAPI().toStdString(), "Outro");
    EXPECT_EQ(d.TipoDoCampoJSON(), tpDateTime);
    // Pins both ends of the enum, whose values serve as indexes into the list of kind names in the
    // reference test.
    EXPECT_EQ(int(tpString), 0);
    EXPECT_EQ(int(tpMoney), 6);
}

}  // namespace

#pragma once
// Which query column feeds which field of a bank-slip service's JSON document, and as what kind
// of JSON value.
#include <QString>

// The kind of JSON value a field takes.
enum TJSONTipoCampo {
    tpString = 0,
    tpNumeric = 1,   // number with decimals
    tpInteger = 2,
    tpBoolean = 3,
    tpDate = 4,
    tpDateTime = 5,
    tpMoney = 6,
};

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon);

    // Name of the query column that holds the value; empty when no column feeds the field.
    const QString& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    // Name of the field in the JSON document; empty in the tables keyed by the field name.
    const QString& NomeColunaAPI() const { return FNomeColunaAPI; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }

    void SetNomeColunaDataSet(const QString& Value);
    void SetNomeColunaAPI(const QString& Value);
    void SetTipoDoCampoJSON(TJSONTipoCampo Value);

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

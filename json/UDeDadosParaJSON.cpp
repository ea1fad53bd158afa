/*
 * Holds one pairing of query column, JSON field and value kind; the constructor and setters store
 * what they are given unchecked, so empty names are kept as they are.
 */
#include "json/UDeDadosParaJSON.h"

TDeDadosParaJSON::TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI,
                                   TJSONTipoCampo ATipoDoCampoJSon)
    : FNomeColunaDataSet(ANomeColunaDataSet), FNomeColunaAPI(ANomeColunaAPI), FTipoDoCampoJSON(ATipoDoCampoJSon) {}

void TDeDadosParaJSON::SetNomeColunaDataSet(const QString& Value) { FNomeColunaDataSet = Value; }

void TDeDadosParaJSON::SetNomeColunaAPI(const QString& Value) { FNomeColunaAPI = Value; }

void TDeDadosParaJSON::SetTipoDoCampoJSON(TJSONTipoCampo Value) { FTipoDoCampoJSON = Value; }

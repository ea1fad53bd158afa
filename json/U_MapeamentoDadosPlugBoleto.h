#pragma once
// The bank-slip (PlugBoleto) field tables: the slip itself, its print type, the beneficiary,
// the bank account and the collection agreement. Built when the module loads, freed when it
// unloads; the code that builds the service's requests reads them.
#include "json/UDeDadosParaJSON.h"

#include <memory>
#include <vector>

// One entry of a table: its key text and the record attached to it.
struct TMapaEntrada {
    QString Chave;
    std::unique_ptr<TDeDadosParaJSON> Dados;
};

// A table in insertion order (not sorted, duplicates and empty keys allowed); its records go
// with it.
using TMapaDadosJSON = std::vector<TMapaEntrada>;

// Keyed by the dataset column; column, JSON field and kind set.
extern TMapaDadosJSON* MapaTitulo;
extern TMapaDadosJSON* MapaTipoImpressao;
// Keyed by the JSON field name; the record's names empty, its kind set.
extern TMapaDadosJSON* MapaCedente;
extern TMapaDadosJSON* MapaConta;
extern TMapaDadosJSON* MapaConvenio;

// At load: builds the five tables (once), in the order above.
void BuildBankSlipMaps();
// At unload: frees each table that exists, with its records, and clears its variable.
void FreeBankSlipMaps();

#pragma once
// A small contract by the logistics rules, registered into its own registries, for the tests of
// the runtime's generic behaviour.
#include "SoapTestSupport.h"

namespace soaptest {

inline const char* const kCargaNs = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga";
inline const char* const kArraysNs = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
inline const char* const kWrappersNs = "http://schemas.datacontract.org/2004/07/SGT.WebService";
inline const char* const kEnumNs = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores";

// Registries holding the unit TesteLogistica (records Carga, Item, Filial; enumeration
// SituacaoCarga; wrappers; interface ITeste).
Registries& testContract();
// Registers a contract text into registries with includes from the given library texts and the
// vendor host "https://vendor.example/<key>".
void registerText(const QString& text, Registries& registries, const QHash<QString, QString>& libraries = {});

}  // namespace soaptest

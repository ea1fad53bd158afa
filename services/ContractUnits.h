#pragma once
// The contract units as notation texts (services/*.soap, embedded when the library is built) and
// the environment the contract reader reads them in: the build turns them into the contract
// tables that the module registers at load, and tests read them to compare.
#include "platform/soap/ContractReader.h"

#include <QStringList>

// The units in the order of the module's interface list; a unit whose file is not (yet) among
// services/*.soap is left out.
QStringList ServiceContractUnits();
// The text of a contract file by its name without ".soap"; throws platform::Exception when unknown.
QString ServiceContractText(const QString& name);
// Included files come from the embedded texts, vendor hosts from the given function.
platform::soap::ContractEnvironment ServiceContractEnvironment(std::function<QString(const QString& key)> vendorHost);

#pragma once
// The module's contract units, read once from the contract files for the fuzz targets that
// work on registered interfaces and records.
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"

#include <vector>

struct FuzzContracts {
    platform::soap::TInvokableClassRegistry interfaces;
    platform::soap::TRemotableClassRegistry classes;
    std::vector<const platform::soap::TypeInfo*> records;  // the registered record classes
};

// Every contract unit of the module (the files under CONTRACTS_DIR), registered on first use.
FuzzContracts& fuzzContracts();

#pragma once
// Turns the text of a contract unit (and of the libraries it includes) into its declarations.
#include "platform/soap/ContractModel.h"
#include "platform/soap/ContractReader.h"

namespace platform::soap::contract {

// Throws platform::Exception with the file name and line of the first fault. Included libraries
// are read through the cache: once for all the units that include them.
Model parse(const QString& text, const ContractEnvironment& environment, LibraryCache& libraries);

}  // namespace platform::soap::contract

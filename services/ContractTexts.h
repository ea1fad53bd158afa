#pragma once
// The contract files services/*.soap, embedded into the library when it is built (read through
// services/ContractUnits.h).
#include <cstddef>

struct ContractText {
    const char* name;  // the file's name without ".soap"
    const char* text;  // UTF-8
};

extern const ContractText kContractTexts[];
extern const std::size_t kContractTextCount;

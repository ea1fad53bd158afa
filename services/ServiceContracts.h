#pragma once
// The SOAP client contracts of the outside services, registered while the module loads.
namespace platform::soap {
class TInvokableClassRegistry;
class TRemotableClassRegistry;
}

// Registers every contract unit with the module's registries, in the order of the module's
// interface list, when they are first used; each unit once per load (a unit already registered
// is left alone).
void RegisterServiceContracts();
// Registers one contract unit, or every one, with the given registries (fresh ones: tests,
// measurements). An unknown unit throws platform::Exception.
void RegisterServiceContractUnit(const char* unit, platform::soap::TInvokableClassRegistry& interfaces,
                                 platform::soap::TRemotableClassRegistry& classes);
void RegisterServiceContracts(platform::soap::TInvokableClassRegistry& interfaces,
                              platform::soap::TRemotableClassRegistry& classes);

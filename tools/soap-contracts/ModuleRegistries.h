#pragma once
// The SOAP registries of the module that soap-contracts loaded.
namespace platform::soap {
class TInvokableClassRegistry;
class TRemotableClassRegistry;
}  // namespace platform::soap

struct ModuleRegistries {
    const platform::soap::TInvokableClassRegistry& interfaces;
    const platform::soap::TRemotableClassRegistry& classes;
};

#pragma once
// Reads a contract unit written in the contract notation (NOTATION.md) and registers its
// interfaces with the invokable registry and its types with the remotable registry, in the order
// of the runtime's registration conventions. A fault in the text throws platform::Exception
// naming the unit and line; nothing is registered then.
#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace platform::soap {

namespace contract {
struct Library;
}

class TInvokableClassRegistry;
class TRemotableClassRegistry;

struct ContractEnvironment {
    // The text of another contract file, for "include"; throws platform::Exception when unknown.
    std::function<QString(const QString& name)> source;
    // The host (scheme and authority, no trailing slash) of a vendor's namespace, by setting key.
    std::function<QString(const QString& key)> vendorHost;
};

// Reads units one after the other; a library that several units include is read once.
class ContractReader {
public:
    explicit ContractReader(ContractEnvironment environment);
    ~ContractReader();

    void registerUnit(const QString& text, TInvokableClassRegistry& interfaces, TRemotableClassRegistry& classes);

private:
    ContractEnvironment environment_;
    std::unique_ptr<QHash<QString, contract::Library>> libraries_;
};

// One unit on its own.
void registerContractUnit(const QString& text, const ContractEnvironment& environment,
                          TInvokableClassRegistry& interfaces, TRemotableClassRegistry& classes);

}  // namespace platform::soap

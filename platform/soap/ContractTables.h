#pragma once
// The compact form of the contract units: what the contract reader registered for each unit,
// written at build time as a table of numbers and a pool of texts, registered again while the
// module loads without reading the notation.
//
// Hosts are settings, so the tables never hold them: the build reads the units with marker hosts
// (markerHost), the tables list the markers each unit uses, and the load puts the hosts of its
// own settings in their place. A unit whose host setting is not a host throws before anything of
// it is registered, as the reader does.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform::soap {

class TInvokableClassRegistry;
class TRemotableClassRegistry;

struct ContractTables {
    const std::int32_t* numbers;
    std::size_t numberCount;
    const char16_t* texts;  // UTF-16 texts, each ended by a NUL
    std::size_t textsSize;  // in code units
};

// The host that stands for a setting while the units are read at build time: the published
// roots' keys (ns::RootHostKeys) and the vendors' keys.
QString markerHost(const QString& key, bool vendor);

// Collects units at build time and writes them as C++ source defining `name`.
class ContractTableWriter {
public:
    ContractTableWriter();
    ~ContractTableWriter();

    // The registries hold exactly what the unit registered, read with marker hosts.
    void addUnit(const QString& unit, const TInvokableClassRegistry& interfaces, const TRemotableClassRegistry& classes);
    QByteArray source(const char* name) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Registers the units of the tables in their order, or only the unit named `only`; returns the
// number of units registered. A unit that fails calls `failed` (when given; else the exception
// goes on) and the next one is registered. Units named in `skip` are left alone.
struct TableRegistration {
    std::function<QString(const QString& key)> vendorHost;
    const char* only = nullptr;
    std::function<bool(const QString& unit)> skip;
    std::function<void(const QString& unit, const QString& message)> failed;
};
int registerContractTables(const ContractTables& tables, const TableRegistration& how,
                           TInvokableClassRegistry& interfaces, TRemotableClassRegistry& classes);

}  // namespace platform::soap

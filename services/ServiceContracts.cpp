/*
 * Registers the contracts held in the generated tables, either at once into registries that the
 * caller passes or deferred until the module's own registries are first used. The three ways share
 * one table walk and differ in the options they give it. The walk gets the host lookup as a
 * function, so deployment settings can apply to tables built elsewhere.
 */
#include "services/ServiceContracts.h"

#include "platform/app/Exceptions.h"
#include "platform/app/Logging.h"
#include "platform/soap/ContractTables.h"
#include "platform/soap/Registries.h"
#include "services/VendorHosts.h"

#include <QHash>

// Made at build time by make_contract_tables from the units in services/ContractUnits.cpp.
extern const platform::soap::ContractTables kServiceContractTables;

void RegisterServiceContractUnit(const char* unit, platform::soap::TInvokableClassRegistry& interfaces,
                                 platform::soap::TRemotableClassRegistry& classes) {
    platform::soap::TableRegistration how;
    how.vendorHost = VendorHost;
    how.only = unit;
    // The result counts the registered units: a name that matches none gives 0, which is turned
    // into an error here.
    if (platform::soap::registerContractTables(kServiceContractTables, how, interfaces, classes) == 0)
        throw platform::Exception(QStringLiteral("There is no contract file %1.soap").arg(QLatin1String(unit)));
}

void RegisterServiceContracts(platform::soap::TInvokableClassRegistry& interfaces,
                              platform::soap::TRemotableClassRegistry& classes) {
    platform::soap::TableRegistration how;
    how.vendorHost = VendorHost;
    platform::soap::registerContractTables(kServiceContractTables, how, interfaces, classes);
}

void RegisterServiceContracts() {
    platform::soap::RegisterWhenFirstUsed(
        [](platform::soap::TInvokableClassRegistry& interfaces, platform::soap::TRemotableClassRegistry& classes) {
            // Static, so that the counts outlast a single call of the callback.
            static QHash<QString, int> initialized;  // run-once counter of each unit
            platform::soap::TableRegistration how;
            how.vendorHost = VendorHost;
            // The first question about a unit reads 0, does not skip it and leaves 1; the second
            // reads 1 and skips it.
            how.skip = [](const QString& unit) { return initialized[unit]++ != 0; };
            // A unit that cannot be registered (a host setting that is not a host) stays
            // unregistered and says why; the others are registered.
            how.failed = [](const QString& unit, const QString& message) {
                qCWarning(lcSoap, "The contracts of %s are not registered: %s", qPrintable(unit), qPrintable(message));
            };
            const int registered = platform::soap::registerContractTables(kServiceContractTables, how, interfaces, classes);
            qCDebug(lcSoap) << "registered the contracts of" << registered << "units";
        });
}

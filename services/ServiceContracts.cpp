#include "services/ServiceContracts.h"

#include "platform/app/Exceptions.h"
#include "platform/app/Logging.h"
#include "platform/soap/ContractReader.h"
#include "platform/soap/Registries.h"
#include "services/ContractTexts.h"
#include "services/VendorHosts.h"

#include <QHash>

namespace {

// The contract units in the order of the module's interface list. A unit whose file is not
// (yet) among services/*.soap is skipped.
const char* const kUnits[] = {
    "WSCargas",           "WSCTe",  "WSNFe",      "WSMDFe",                "WSIntegracaoRavex",      "WS_CEP",
    "WS_MDE",             "WS_PamCard", "WSIntegracaoSafeTrace", "InvoiceCareServices1", "U_RoterizacaoVisilogWS",
    "U_AverbacaoSeguroATM",
};

const ContractText* find(const QString& name) {
    for (std::size_t i = 0; i < kContractTextCount; ++i)
        if (name == QLatin1String(kContractTexts[i].name)) return &kContractTexts[i];
    return nullptr;
}

QString contractText(const QString& name) {
    const ContractText* text = find(name);
    if (!text) throw platform::Exception(QStringLiteral("There is no contract file %1.soap").arg(name));
    return QString::fromUtf8(text->text);
}

platform::soap::ContractEnvironment environment() { return {contractText, VendorHost}; }

}  // namespace

void RegisterServiceContractUnit(const char* unit, platform::soap::TInvokableClassRegistry& interfaces,
                                 platform::soap::TRemotableClassRegistry& classes) {
    platform::soap::registerContractUnit(contractText(QLatin1String(unit)), environment(), interfaces, classes);
}

void RegisterServiceContracts(platform::soap::TInvokableClassRegistry& interfaces,
                              platform::soap::TRemotableClassRegistry& classes) {
    platform::soap::ContractReader reader(environment());
    for (const char* unit : kUnits)
        if (find(QLatin1String(unit))) reader.registerUnit(contractText(QLatin1String(unit)), interfaces, classes);
}

void RegisterServiceContracts() {
    static QHash<QString, int> initialized;  // run-once counter of each unit
    platform::soap::ContractReader reader(environment());
    for (const char* unit : kUnits) {
        if (initialized[QLatin1String(unit)]++ != 0 || !find(QLatin1String(unit))) continue;
        // This runs while the module loads, where an exception would end the host: a unit that
        // cannot be read (a host setting that is not a host) stays unregistered and says why.
        try {
            reader.registerUnit(contractText(QLatin1String(unit)), platform::soap::InvRegistry(),
                                platform::soap::RemClassRegistry());
            qCDebug(lcSoap) << "registered the contracts of" << unit;
        } catch (const platform::Exception& e) {
            qCWarning(lcSoap, "The contracts of %s are not registered: %s", unit, qPrintable(e.message()));
        }
    }
}

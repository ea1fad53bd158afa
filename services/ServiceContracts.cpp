#include "services/ServiceContracts.h"

#include "platform/app/Exceptions.h"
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

void registerPresent(const char* unit, platform::soap::TInvokableClassRegistry& interfaces,
                     platform::soap::TRemotableClassRegistry& classes) {
    if (find(QLatin1String(unit))) RegisterServiceContractUnit(unit, interfaces, classes);
}

}  // namespace

void RegisterServiceContractUnit(const char* unit, platform::soap::TInvokableClassRegistry& interfaces,
                                 platform::soap::TRemotableClassRegistry& classes) {
    platform::soap::registerContractUnit(contractText(QLatin1String(unit)), {contractText, VendorHost}, interfaces,
                                         classes);
}

void RegisterServiceContracts(platform::soap::TInvokableClassRegistry& interfaces,
                              platform::soap::TRemotableClassRegistry& classes) {
    for (const char* unit : kUnits) registerPresent(unit, interfaces, classes);
}

void RegisterServiceContracts() {
    static QHash<QString, int> initialized;  // run-once counter of each unit
    for (const char* unit : kUnits)
        if (initialized[QLatin1String(unit)]++ == 0)
            registerPresent(unit, platform::soap::InvRegistry(), platform::soap::RemClassRegistry());
}

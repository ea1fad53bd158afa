/*
 * Keeps the lookup of contract texts in one place: listing the units, fetching a text and feeding
 * the contract reader all go through the same linear search over the embedded table. A name that
 * the listing returns can therefore also be read. The reader gets the throwing lookup, so an
 * included file that is not embedded ends in an exception and not in an empty text.
 */
#include "services/ContractUnits.h"

#include "platform/app/Exceptions.h"
#include "services/ContractTexts.h"

namespace {

// The contract units in the order of the module's interface list.
const char* const kUnits[] = {
    "WSCargas",           "WSCTe",  "WSNFe",      "WSMDFe",                "WSIntegracaoRavex",      "WS_CEP",
    "WS_MDE",             "WS_PamCard", "WSIntegracaoSafeTrace", "InvoiceCareServices1", "U_RoterizacaoVisilogWS",
    "U_AverbacaoSeguroATM",
};

// Compares the whole name, case included; null when the table has no such entry.
const ContractText* find(const QString& name) {
    for (std::size_t i = 0; i < kContractTextCount; ++i)
        if (name == QLatin1String(kContractTexts[i].name)) return &kContractTexts[i];
    return nullptr;
}

}  // namespace

QStringList ServiceContractUnits() {
    QStringList units;
    for (const char* unit : kUnits)
        if (find(QLatin1String(unit))) units << QLatin1String(unit);
    return units;
}

QString ServiceContractText(const QString& name) {
    const ContractText* text = find(name);
    if (!text) throw platform::Exception(QStringLiteral("There is no contract file %1.soap").arg(name));
    return QString::fromUtf8(text->text);
}

platform::soap::ContractEnvironment ServiceContractEnvironment(std::function<QString(const QString& key)> vendorHost) {
    return {ServiceContractText, std::move(vendorHost)};
}

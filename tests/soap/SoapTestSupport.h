#pragma once
// Shared by the SOAP tests: registries filled with the eight smaller contract units, and XML
// helpers to read serialized output back.
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"

#include <QDomDocument>
#include <QStringList>

namespace soaptest {

inline const char* const kSmallerUnits[] = {"WSIntegracaoRavex",    "WS_CEP",
                                             "WS_MDE",               "WS_PamCard",
                                             "WSIntegracaoSafeTrace", "InvoiceCareServices1",
                                             "U_RoterizacaoVisilogWS", "U_AverbacaoSeguroATM"};

struct Registries {
    platform::soap::TInvokableClassRegistry interfaces;
    platform::soap::TRemotableClassRegistry classes;
};

// Fresh registries with the eight smaller units; the vendor hosts come from the environment
// (PLANT_SOAP_HOST_RAVEX, PLANT_SOAP_HOST_PAMCARD, PLANT_SOAP_HOST_SAFETRACE).
Registries& smallerContracts();

// Parses XML (failing the test when it is not well-formed).
QDomDocument parseXml(const QByteArray& xml);
// Local names of the element children of e, in order.
QStringList childNames(const QDomElement& e);
// The first descendant element with the local name.
QDomElement descendant(const QDomNode& root, const QString& localName);

}  // namespace soaptest

#include "platform/soap/Namespaces.h"

#include "platform/soap/ServiceHost.h"

namespace platform::soap::ns {

namespace {

// The setting PLANT_SOAP_HOST_<key> (scheme and authority), else the published host.
QString host(const char* key, const char* published) {
    const QString setting = QStringLiteral("PLANT_SOAP_HOST_") + QLatin1String(key);
    const QString value = qEnvironmentVariable(qPrintable(setting));
    return value.isEmpty() ? QLatin1String(published) : validServiceHost(value, setting);
}

}  // namespace

QString DataContractRoot() { return host("DATACONTRACT", "http://schemas.datacontract.org") + QStringLiteral("/2004/07/"); }
QString Arrays() { return host("ARRAYS", "http://schemas.microsoft.com") + QStringLiteral("/2003/10/Serialization/Arrays"); }
QString Message() { return host("MESSAGE", "http://schemas.microsoft.com") + QStringLiteral("/Message"); }
QString DefaultService() { return host("SERVICE", "http://tempuri.org") + u'/'; }

QString ofLabel(const QString& label) {
    if (label == u"Arrays") return Arrays();
    if (label == u"Message") return Message();
    if (label == u"SGT.WebService" || label == u"Dominio.Enumeradores") return DataContractRoot() + label;
    if (label == u"ObjetosDeValor") return DataContractRoot() + QStringLiteral("Dominio.ObjetosDeValor");
    return DataContractRoot() + QStringLiteral("Dominio.ObjetosDeValor.") + label;
}

}  // namespace platform::soap::ns

/*
 * Composes namespace names from a configurable host part and a fixed path. The root functions ask
 * RootHost for the host on each call and append their path, and ofLabel builds on them to
 * translate a contract's label.
 */
#include "platform/soap/Namespaces.h"

#include "platform/soap/ServiceHost.h"

namespace platform::soap::ns {

namespace {

struct PublishedHost {
    const char* key;
    const char* host;
};

// ARRAYS and MESSAGE have the same default host but separate keys, so each can be set on its own.
const PublishedHost kPublishedHosts[] = {
    {"DATACONTRACT", "http://schemas.datacontract.org"},
    {"ARRAYS", "http://schemas.microsoft.com"},
    {"MESSAGE", "http://schemas.microsoft.com"},
    {"SERVICE", "http://tempuri.org"},
};

}  // namespace

QStringList RootHostKeys() {
    QStringList keys;
    for (const PublishedHost& published : kPublishedHosts) keys << QLatin1String(published.key);
    return keys;
}

QString RootHost(const QString& key) {
    for (const PublishedHost& published : kPublishedHosts) {
        if (key != QLatin1String(published.key)) continue;
        const QString setting = QStringLiteral("PLANT_SOAP_HOST_") + key;
        const QString value = qEnvironmentVariable(qPrintable(setting));
        // An unset variable and an empty one both give the published host; any other value goes
        // through validServiceHost, with the setting's name.
        return value.isEmpty() ? QLatin1String(published.host) : validServiceHost(value, setting);
    }
    return {};
}

QString DataContractRoot() { return RootHost(QStringLiteral("DATACONTRACT")) + QStringLiteral("/2004/07/"); }
QString Arrays() { return RootHost(QStringLiteral("ARRAYS")) + QStringLiteral("/2003/10/Serialization/Arrays"); }
QString Message() { return RootHost(QStringLiteral("MESSAGE")) + QStringLiteral("/Message"); }
QString DefaultService() { return RootHost(QStringLiteral("SERVICE")) + u'/'; }

QString ofLabel(const QString& label) {
    if (label == u"Arrays") return Arrays();
    if (label == u"Message") return Message();
    if (label == u"SGT.WebService" || label == u"Dominio.Enumeradores") return DataContractRoot() + label;
    if (label == u"ObjetosDeValor") return DataContractRoot() + QStringLiteral("Dominio.ObjetosDeValor");
    // An unknown label is not refused: a label X gives the root followed by
    // Dominio.ObjetosDeValor.X.
    return DataContractRoot() + QStringLiteral("Dominio.ObjetosDeValor.") + label;
}

}  // namespace platform::soap::ns

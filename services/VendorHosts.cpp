/*
 * Finds the host of an outside SOAP service by its key: the environment variable wins over the
 * deployment settings, and an empty value counts as not set.
 */
#include "services/VendorHosts.h"

#include "module/DeploymentSettings.h"
#include "platform/soap/ServiceHost.h"

#include <QSettings>

QString VendorHost(const QString& key) {
    const QString variable = QStringLiteral("PLANT_SOAP_HOST_") + key;
    const QString fromEnvironment = qEnvironmentVariable(qPrintable(variable));
    if (!fromEnvironment.isEmpty()) return platform::soap::validServiceHost(fromEnvironment, variable);
    const std::unique_ptr<LayeredSettings> settings = DeploymentSettings::open();
    const QString setting = QStringLiteral("SoapHosts/") + key;
    const QString fromFile = settings->value(setting).toString();
    if (!fromFile.isEmpty())
        return platform::soap::validServiceHost(
            fromFile, QStringLiteral("%1 of section [SoapHosts] in %2").arg(key, settings->sourceOf(setting)));
    // The reserved domain .invalid does not resolve: key "Abc" gives host abc.invalid, and a call
    // fails.
    return QStringLiteral("http://%1.invalid").arg(key.toLower());
}

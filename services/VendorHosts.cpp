#include "services/VendorHosts.h"

#include "module/DeploymentSettings.h"
#include "platform/soap/ServiceHost.h"

#include <QSettings>

QString VendorHost(const QString& key) {
    const QString variable = QStringLiteral("PLANT_SOAP_HOST_") + key;
    const QString fromEnvironment = qEnvironmentVariable(qPrintable(variable));
    if (!fromEnvironment.isEmpty()) return platform::soap::validServiceHost(fromEnvironment, variable);
    const std::unique_ptr<QSettings> file = DeploymentSettings::open();
    const QString fromFile = file->value(QStringLiteral("SoapHosts/") + key).toString();
    if (!fromFile.isEmpty())
        return platform::soap::validServiceHost(fromFile,
                                                QStringLiteral("%1 of section [SoapHosts] in %2").arg(key, DeploymentSettings::file()));
    return QStringLiteral("http://%1.invalid").arg(key.toLower());
}

#include "services/VendorHosts.h"

#include "module/DeploymentSettings.h"

#include <QSettings>

QString VendorHost(const QString& key) {
    QString host = qEnvironmentVariable(qPrintable(QStringLiteral("PLANT_SOAP_HOST_") + key));
    if (host.isEmpty())
        host = QSettings(DeploymentSettings::file(), QSettings::IniFormat).value(QStringLiteral("SoapHosts/") + key).toString();
    if (host.isEmpty()) host = QStringLiteral("http://%1.invalid").arg(key.toLower());
    while (host.endsWith(u'/')) host.chop(1);
    return host;
}

#pragma once
// Hosts of the vendors' service namespaces (scheme and authority, no trailing slash), by key:
// RAVEX, PAMCARD, SAFETRACE. They are deployment settings: the environment variable
// PLANT_SOAP_HOST_<KEY>, else the key in section [SoapHosts] of the module's settings file.
// An unset host reads "http://<key>.invalid", which no service answers; a value that is not a
// host (see platform/soap/ServiceHost.h) throws platform::Exception naming the setting.
#include <QString>

QString VendorHost(const QString& key);

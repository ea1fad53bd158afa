#pragma once
// Hosts of the vendors' service namespaces (scheme and authority, no trailing slash), by key:
// RAVEX, PAMCARD, SAFETRACE. They are deployment settings: the environment variable
// PLANT_SOAP_HOST_<KEY>, else the key in section [SoapHosts] of the module's settings file.
// An unset host reads "http://<key>.invalid", which no service answers.
#include <QString>

QString VendorHost(const QString& key);

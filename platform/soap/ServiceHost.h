#pragma once
// The host part of a service namespace as a deployment setting gives it: "http://" or
// "https://", a host name (or dotted address), an optional port, an optional trailing slash.
#include <QString>

namespace platform::soap {

// The host without its trailing slash; any other value throws platform::Exception whose
// message names the setting, so nothing that is not a host ever reaches a namespace.
QString validServiceHost(const QString& value, const QString& setting);

}  // namespace platform::soap

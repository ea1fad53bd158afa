#pragma once
// Text listings of the registries for IT staff (the soap-contracts tool): tab-separated lines.
#include <QString>

namespace platform::soap {

class TInvokableClassRegistry;
class TRemotableClassRegistry;

// name, namespace, encoding, SOAP-action template, style (document|rpc), number of operations.
QString listInterfaces(const TInvokableClassRegistry& interfaces);
// name, parameters as name:type joined by commas, result type ("none" when there is none).
QString listOperations(const TInvokableClassRegistry& interfaces, const QString& intf);
// unit, class name, XML name, namespace, kind (record|element|list|enumeration|text).
QString listTypes(const TRemotableClassRegistry& classes);
// The SOAP envelope of a request of the operation with no parameter assigned.
QString emptyRequest(const TInvokableClassRegistry& interfaces, const TRemotableClassRegistry& classes,
                     const QString& intf, const QString& operation);

}  // namespace platform::soap

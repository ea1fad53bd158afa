#pragma once
// A WSDL 1.1 description of a registered interface, made from the registries: the XML Schema
// types in their namespaces, the messages, the port type, the binding (document/literal,
// rpc/encoded, or HTTP GET/POST for the plain-HTTP variants) with each SOAP action, and a service
// at the given address. It describes the messages exactly as the serializer writes them.
#include <QByteArray>
#include <QString>

namespace platform::soap {

struct InterfaceInfo;
class TRemotableClassRegistry;

QByteArray wsdlDocument(const InterfaceInfo& intf, const TRemotableClassRegistry& classes, const QString& address);

}  // namespace platform::soap

#pragma once
// Registry of invokable interfaces: namespace and encoding (RegisterInterface), SOAP-action
// template (RegisterDefaultSOAPAction), document/literal style (RegisterInvokeOptions), the
// result element name (RegisterMethodInfo) and parameter attributes (RegisterParamInfo).
// Filled while the module loads, only read afterwards.
#include "platform/soap/TypeInfo.h"

#include <QHash>

#include <memory>
#include <vector>

namespace platform::soap {

enum InvokeOption { ioDocument = 1 };

// What RegisterParamInfo said of a parameter or of the result element.
struct ParamRegistration {
    QString name;
    unsigned attributes = 0;
    QString ns;             // Namespace: the namespace of the parameter's content
    QString arrayItemName;  // ArrayItemName: the item element of a list
};

// The name of an operation's result element where none is registered.
QString defaultReturnName();

struct OperationInfo {
    QString name;
    // The parameters, in order, as the elements of a record named after the operation in the
    // interface's namespace: a request is one instance of it.
    TypeInfo parameters;
    bool hasResult = false;
    ElementInfo result;  // its name: the registered ReturnName, else "return"
    std::vector<ParamRegistration> registeredParams;

    const ParamRegistration* registration(const QString& param) const;
    // The names the result element may carry in an answer, the first being the one the WSDL
    // export gives it: a registered ReturnName alone; with the default "return", in a document/literal answer,
    // the registered XML name of a named result type (what services generated from a description
    // of that type write), then the runtime's default "return".
    QStringList resultNames(bool document) const;
};

struct InterfaceInfo {
    QString unit;
    QString name;
    QString ns;
    QString encoding;
    QString soapAction;  // template with "%operationName%"
    unsigned invokeOptions = 0;
    std::vector<OperationInfo> operations;

    bool document() const { return (invokeOptions & ioDocument) != 0; }
    // Throws platform::Exception when the interface has no such operation.
    const OperationInfo& operation(const QString& name) const;
    // The SOAP action of a call: the template with the operation's name in place of the placeholder.
    QString soapActionOf(const QString& operation) const;
};

class TInvokableClassRegistry {
public:
    // The registry keeps the interface (its unit, name and operations filled in).
    void RegisterInterface(std::unique_ptr<InterfaceInfo> intf, const QString& ns, const QString& encoding);
    void RegisterDefaultSOAPAction(const QString& intf, const QString& actionTemplate);
    void RegisterInvokeOptions(const QString& intf, unsigned options);
    // externalInfo: [ReturnName="..."].
    void RegisterMethodInfo(const QString& intf, const QString& method, const QString& externalInfo);
    // param: a parameter's name or the result element's name; externalInfo: [Namespace="...",
    // ArrayItemName="..."]. The attributes become those of the parameter.
    void RegisterParamInfo(const QString& intf, const QString& method, const QString& param, unsigned attributes,
                           const QString& externalInfo);

    bool contains(const QString& name) const { return byName_.contains(name); }
    // Throws platform::Exception when the interface is not registered.
    const InterfaceInfo& interfaceInfo(const QString& name) const;
    const std::vector<std::unique_ptr<InterfaceInfo>>& interfaces() const { return interfaces_; }

private:
    InterfaceInfo& find(const QString& name) const;
    OperationInfo& findOperation(const QString& intf, const QString& method) const;

    std::vector<std::unique_ptr<InterfaceInfo>> interfaces_;
    QHash<QString, InterfaceInfo*> byName_;
};

}  // namespace platform::soap

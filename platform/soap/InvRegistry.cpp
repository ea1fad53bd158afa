/*
 * Keeps the invokable interfaces and looks them up by name. An interface enters whole through
 * RegisterInterface; the other Register calls then refine it in place, so they throw if they come
 * before it. Those calls and interfaceInfo all go through find, which turns an unknown name into
 * an exception instead of a null pointer.
 */
#include "platform/soap/InvRegistry.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/ExternalInfo.h"

namespace platform::soap {

const ParamRegistration* OperationInfo::registration(const QString& param) const {
    for (const ParamRegistration& r : registeredParams)
        if (r.name == param) return &r;
    return nullptr;
}

QString defaultReturnName() { return QStringLiteral("return"); }

// A registered ReturnName stands alone. With the default name, a document answer whose result type
// has the XML name "Carga" gives "Carga", "return"; an rpc answer or a list result gives just
// "return". A type itself named "return" is not listed twice.
QStringList OperationInfo::resultNames(bool document) const {
    if (result.name != defaultReturnName()) return {result.name};
    QStringList names;
    const bool named = result.type && result.kind != XSKind::List;
    if (document && named) names << result.type->xmlName;
    if (!names.contains(result.name)) names << result.name;
    return names;
}

const OperationInfo& InterfaceInfo::operation(const QString& operationName) const {
    for (const OperationInfo& op : operations)
        if (op.name == operationName) return op;
    throw Exception(QStringLiteral("Interface %1 has no operation \"%2\"").arg(name, operationName));
}

QString InterfaceInfo::soapActionOf(const QString& operationName) const {
    // Works on a copy because QString::replace changes the string it is called on, and the
    // template serves the other operations too.
    return QString(soapAction).replace(QStringLiteral("%operationName%"), operationName);
}

void TInvokableClassRegistry::RegisterInterface(std::unique_ptr<InterfaceInfo> intf, const QString& ns,
                                                const QString& encoding) {
    if (byName_.contains(intf->name))
        throw Exception(QStringLiteral("Interface %1 is already registered").arg(intf->name));
    intf->ns = ns;
    intf->encoding = encoding;
    for (OperationInfo& op : intf->operations) op.parameters.ns = ns;
    // The map points at the object interfaces_ owns. Growing the vector moves the unique_ptr, not
    // the object, so the pointer stays good; it has to be taken before the move empties intf.
    byName_.insert(intf->name, intf.get());
    interfaces_.push_back(std::move(intf));
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const QString& intf, const QString& actionTemplate) {
    find(intf).soapAction = actionTemplate;
}

void TInvokableClassRegistry::RegisterInvokeOptions(const QString& intf, unsigned options) {
    find(intf).invokeOptions |= options;
}

void TInvokableClassRegistry::RegisterMethodInfo(const QString& intf, const QString& method,
                                                 const QString& externalInfo) {
    OperationInfo& op = findOperation(intf, method);
    const QString returnName = parseExternalInfo(externalInfo).value(QStringLiteral("ReturnName"));
    if (!returnName.isEmpty()) op.result.name = returnName;
}

// The result element is matched by its current name, so its ReturnName has to be registered first.
void TInvokableClassRegistry::RegisterParamInfo(const QString& intf, const QString& method, const QString& param,
                                                unsigned attributes, const QString& externalInfo) {
    OperationInfo& op = findOperation(intf, method);
    const ExternalInfo info = parseExternalInfo(externalInfo);
    ElementInfo* target = op.hasResult && op.result.name == param ? &op.result : nullptr;
    for (ElementInfo& p : op.parameters.elements)
        if (p.name == param) target = &p;
    if (!target) throw Exception(QStringLiteral("Operation %1.%2 has no parameter %3").arg(intf, method, param));
    // Out is the one earlier attribute that survives; the others are replaced, not merged.
    target->attributes = (target->attributes & Out) | attributes;
    op.registeredParams.push_back({param, attributes, info.value(QStringLiteral("Namespace")),
                                   info.value(QStringLiteral("ArrayItemName"))});
}

const InterfaceInfo& TInvokableClassRegistry::interfaceInfo(const QString& name) const { return find(name); }

InterfaceInfo& TInvokableClassRegistry::find(const QString& name) const {
    InterfaceInfo* intf = byName_.value(name);
    if (!intf) throw Exception(QStringLiteral("Interface \"%1\" is not registered").arg(name));
    return *intf;
}

OperationInfo& TInvokableClassRegistry::findOperation(const QString& intf, const QString& method) const {
    InterfaceInfo& owner = find(intf);
    // The reference points into owner.operations, so the address difference is the element's index
    // and leads back to a mutable one.
    const OperationInfo& op = owner.operation(method);  // throws when there is none
    return owner.operations[static_cast<std::size_t>(&op - owner.operations.data())];
}

}  // namespace platform::soap

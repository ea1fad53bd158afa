/*
 * Turns the registries' contents into text, reading them without changing them. The three listings
 * walk a registry in its stored order and pass each entry's cells through one helper, so they
 * share the same line format. The sample request takes another path: it hands a parameter record
 * with nothing assigned to the serializer that builds the envelope.
 */
#include "platform/soap/Listing.h"

#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/Serializer.h"

namespace platform::soap {

namespace {

QString line(const QStringList& cells) { return cells.join(u'\t') + u'\n'; }

QString typeName(const ElementInfo& e) { return xsTypeName(e.kind, e.type); }

QString kindName(TypeKind kind) {
    switch (kind) {
    case TypeKind::Record: return QStringLiteral("record");
    case TypeKind::Element: return QStringLiteral("element");
    case TypeKind::List: return QStringLiteral("list");
    case TypeKind::Enumeration: return QStringLiteral("enumeration");
    case TypeKind::Text: return QStringLiteral("text");
    }
    // Reached only by a value outside the cases above. With no default case, a compiler can warn
    // when a new kind is not handled.
    return {};
}

}  // namespace

QString listInterfaces(const TInvokableClassRegistry& interfaces) {
    QString out;
    for (const auto& i : interfaces.interfaces())
        out += line({i->name, i->ns, i->encoding, i->soapAction,
                     i->document() ? QStringLiteral("document") : QStringLiteral("rpc"),
                     QString::number(i->operations.size())});
    return out;
}

QString listOperations(const TInvokableClassRegistry& interfaces, const QString& intf) {
    QString out;
    // An unregistered interface throws here, so an empty listing means an interface without
    // operations.
    for (const OperationInfo& op : interfaces.interfaceInfo(intf).operations) {
        QStringList params;
        // Two parameters a and b of types T and U share one cell, a:T,b:U.
        for (const ElementInfo& p : op.parameters.elements) params << p.name + u':' + typeName(p);
        out += line({op.name, params.join(u','), op.hasResult ? typeName(op.result) : QStringLiteral("none")});
    }
    return out;
}

QString listTypes(const TRemotableClassRegistry& classes) {
    QString out;
    for (const auto& t : classes.types()) out += line({t->unit, t->className, t->xmlName, t->ns, kindName(t->kind)});
    return out;
}

QString emptyRequest(const TInvokableClassRegistry& interfaces, const TRemotableClassRegistry& classes,
                     const QString& intf, const QString& operation) {
    const InterfaceInfo& i = interfaces.interfaceInfo(intf);
    const OperationInfo& op = i.operation(operation);
    // The record is described by op.parameters, which belongs to the registry and outlives this
    // local.
    const TRemotable parameters(op.parameters);
    return QString::fromUtf8(requestEnvelope(i, op, parameters, classes));
}

}  // namespace platform::soap

/*
 * Gives the logistics tests the process-wide registries, filled on first access, and translates
 * between type descriptions and the "label:name" texts of the reference listing. referenceType
 * goes from a type to its text through labelOfNamespace, and classOf goes back through
 * namespaceOfLabel to the registered type.
 */
#include "tests/soap_logistics/LogisticsContracts.h"

#include "platform/soap/Registries.h"
#include "services/ServiceContracts.h"

#include <map>
#include <stdexcept>

namespace soap_logistics {

using namespace platform::soap;

QString unitOf(const std::string& intf) {
    static const std::map<std::string, QString> units{
        {"ICargas", "WSCargas"}, {"ICTe", "WSCTe"}, {"INFe", "WSNFe"}, {"IMDFe", "WSMDFe"}};
    // An interface missing from the map makes at() throw std::out_of_range.
    return units.at(intf);
}

namespace {

// Registration runs once, as at the module's load.
void ensureRegistered() {
    // The static's initializer runs once, even with several threads; the comma expression only
    // gives it a value to store.
    static const bool done = (RegisterServiceContracts(), true);
    (void)done;
}

}  // namespace

const TInvokableClassRegistry& interfaces() {
    ensureRegistered();
    return InvRegistry();
}

const TRemotableClassRegistry& classes() {
    ensureRegistered();
    return RemClassRegistry();
}

QString namespaceOfLabel(const std::string& label) {
    // The published roots, written out here rather than taken from the runtime.
    static const QString root = QStringLiteral("http://schemas.datacontract.org/2004/07/");
    if (label == "SGT.WebService" || label == "Dominio.Enumeradores") return root + QString::fromStdString(label);
    if (label == "ObjetosDeValor") return root + QStringLiteral("Dominio.ObjetosDeValor");
    if (label == "Arrays") return QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
    if (label == "Message") return QStringLiteral("http://schemas.microsoft.com/Message");
    // Any other label is the tail of a namespace: "Embarcador.Carga" gives the root followed by
    // "Dominio.ObjetosDeValor.Embarcador.Carga".
    return root + QStringLiteral("Dominio.ObjetosDeValor.") + QString::fromStdString(label);
}

std::string labelOfNamespace(const QString& ns) {
    // The fixed labels must be tried first, as their namespaces do not begin with the prefix used
    // below; that of "ObjetosDeValor" lacks the final dot.
    for (const char* fixed : {"SGT.WebService", "Dominio.Enumeradores", "ObjetosDeValor", "Arrays", "Message"})
        if (namespaceOfLabel(fixed) == ns) return fixed;
    // The empty label falls through to the last rule and yields the bare prefix, dot included.
    const QString prefix = namespaceOfLabel("");
    if (!ns.startsWith(prefix)) throw std::runtime_error("not a logistics namespace: " + ns.toStdString());
    return ns.mid(prefix.size()).toStdString();
}

namespace {

std::string typeText(XSKind kind, const TypeInfo* type) {
    switch (kind) {
    case XSKind::Record:
    case XSKind::Enumeration: return labelOfNamespace(type->ns) + ':' + type->xmlName.toStdString();
    case XSKind::ByteStream: return "stream";
    default: return xsTypeName(kind, type).toStdString();
    }
}

}  // namespace

std::string referenceType(const ElementInfo& e) {
    if (e.kind != XSKind::List) return typeText(e.kind, e.type);
    // The element's own item type comes first, then that of its named list type. Null remains for
    // lists of simple items, whose kind is enough for the name.
    return "list " + typeText(e.itemKind, e.itemType ? e.itemType : e.type ? e.type->itemType : nullptr);
}

const TypeInfo& classOf(const QString& unit, const std::string& refType) {
    const auto colon = refType.find(':');
    const QString ns = namespaceOfLabel(refType.substr(0, colon));
    const QString xmlName = QString::fromStdString(refType.substr(colon + 1));
    // Several units can register the same XML name and namespace, so the unit decides which class
    // is meant.
    for (const TypeInfo* t : classes().classesOf(xmlName, ns))
        if (t->unit == unit) return *t;
    throw std::runtime_error(unit.toStdString() + " registers no " + refType);
}

}  // namespace soap_logistics

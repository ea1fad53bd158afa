/*
 * Owns the registered type descriptions and finds them by XML name and namespace or by class name.
 * Both registration calls first check whether the type is complex, then share one step that names
 * it and enters it in the two indexes. Several types may have the same key: they stay in
 * registration order, and a lookup for a single type takes the first that fits. Array item names
 * are held apart, keyed by the address of the type description.
 */
#include "platform/soap/RemClassRegistry.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/ExternalInfo.h"

namespace platform::soap {

namespace {

// The space keeps the two parts distinct: namespace "a" with name "bc" and namespace "ab" with
// name "c" would otherwise make the same key.
QString xmlKey(const QString& xmlName, const QString& ns) {
    QString key;
    key.reserve(ns.size() + 1 + xmlName.size());  // one allocation: every registration and lookup makes a key
    return key.append(ns).append(u' ').append(xmlName);
}

}  // namespace

const TypeInfo& TRemotableClassRegistry::add(std::unique_ptr<TypeInfo> type, const QString& uri,
                                             const QString& name, const QString& externalName) {
    type->ns = uri;
    type->className = name;
    type->xmlName = externalName.isEmpty() ? name : externalName;
    // Taken before the move below empties type. It refers to the heap object, which stays in place
    // when types_ grows, so the indexes and callers can keep its address.
    const TypeInfo& added = *type;
    byXmlName_[xmlKey(added.xmlName, uri)].push_back(&added);
    byClassName_[name].push_back(&added);
    types_.push_back(std::move(type));
    return added;
}

const TypeInfo& TRemotableClassRegistry::RegisterXSClass(std::unique_ptr<TypeInfo> cls, const QString& uri,
                                                         const QString& name, const QString& externalName) {
    // Checked before add() so that a refused type leaves no trace in the indexes.
    if (!cls->isComplex()) throw Exception(QStringLiteral("%1 is not a record class").arg(name));
    return add(std::move(cls), uri, name, externalName);
}

const TypeInfo& TRemotableClassRegistry::RegisterXSInfo(std::unique_ptr<TypeInfo> info, const QString& uri,
                                                        const QString& name, const QString& externalName) {
    if (info->isComplex()) throw Exception(QStringLiteral("%1 is a record class: register it as a class").arg(name));
    return add(std::move(info), uri, name, externalName);
}

void TRemotableClassRegistry::RegisterExternalPropName(const TypeInfo& cls, const QString& property,
                                                       const QString& externalInfo) {
    RegisterExternalPropName(cls, property, parseExternalInfo(externalInfo));
}

void TRemotableClassRegistry::RegisterExternalPropName(const TypeInfo& cls, const QString& property,
                                                       const ExternalInfo& externalInfo) {
    // A misspelt property fails at registration instead of leaving an entry that no lookup would
    // use.
    if (cls.indexOf(property) < 0)
        throw Exception(QStringLiteral("%1 has no element %2").arg(cls.className, property));
    // Text without an ArrayItemName stores an empty name, which reads back the same as no entry.
    // Registering the property again replaces the name.
    itemNames_[&cls].insert(property, externalInfo.value(QStringLiteral("ArrayItemName")));
}

std::vector<const TypeInfo*> TRemotableClassRegistry::classesOf(const QString& xmlName, const QString& ns) const {
    // Gives an empty vector for an unknown name, where classOf() throws.
    return byXmlName_.value(xmlKey(xmlName, ns));
}

const TypeInfo& TRemotableClassRegistry::classOf(const QString& xmlName, const QString& ns) const {
    const auto found = byXmlName_.constFind(xmlKey(xmlName, ns));
    if (found == byXmlName_.cend())
        throw Exception(QStringLiteral("No type \"%1\" is registered in namespace \"%2\"").arg(xmlName, ns));
    // front() is valid because add() creates a list only to put a type in it at once.
    return *found->front();
}

const TypeInfo& TRemotableClassRegistry::findClass(const QString& className, const QString& unit) const {
    // An empty unit matches any type, so the first one registered under the class name is
    // returned.
    for (const TypeInfo* type : byClassName_.value(className))
        if (unit.isEmpty() || type->unit == unit) return *type;
    throw Exception(unit.isEmpty() ? QStringLiteral("No class \"%1\" is registered").arg(className)
                                   : QStringLiteral("No class \"%1\" is registered by %2").arg(className, unit));
}

QString TRemotableClassRegistry::arrayItemName(const TypeInfo& cls, const QString& property) const {
    // A type with a data class uses the names registered for that data class, not those registered
    // for itself.
    const TypeInfo& data = cls.dataClass ? *cls.dataClass : cls;
    return itemNames_.value(&data).value(property);
}

}  // namespace platform::soap

#pragma once
// Registry of remotable types: records and their element twins (RegisterXSClass), list types,
// enumerations and text types (RegisterXSInfo), and the item element names of list fields
// (RegisterExternalPropName). Filled while the module loads, only read afterwards.
#include "platform/soap/ExternalInfo.h"
#include "platform/soap/TypeInfo.h"

#include <QHash>

#include <memory>
#include <vector>

namespace platform::soap {

class TRemotableClassRegistry {
public:
    // The registry keeps the class; namespace, class name and XML name (the class name when
    // externalName is empty) are set from the arguments. Returns the registered class.
    const TypeInfo& RegisterXSClass(std::unique_ptr<TypeInfo> cls, const QString& uri, const QString& name,
                                    const QString& externalName = {});
    const TypeInfo& RegisterXSInfo(std::unique_ptr<TypeInfo> info, const QString& uri, const QString& name,
                                   const QString& externalName = {});
    // externalInfo: [ArrayItemName="..."], as text or already read.
    void RegisterExternalPropName(const TypeInfo& cls, const QString& property, const QString& externalInfo);
    void RegisterExternalPropName(const TypeInfo& cls, const QString& property, const ExternalInfo& externalInfo);

    // Every class registered under the XML name and namespace, in registration order: for a
    // complex type the data class comes first, then its element twin. Empty when none.
    std::vector<const TypeInfo*> classesOf(const QString& xmlName, const QString& ns) const;
    // The first of them; throws platform::Exception when the type is unknown.
    const TypeInfo& classOf(const QString& xmlName, const QString& ns) const;
    // A class by its name (in a unit, when given); throws platform::Exception when unknown.
    const TypeInfo& findClass(const QString& className, const QString& unit = {}) const;
    // The item element name registered for a list field of the class; empty when none.
    QString arrayItemName(const TypeInfo& cls, const QString& property) const;

    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

private:
    const TypeInfo& add(std::unique_ptr<TypeInfo> type, const QString& uri, const QString& name,
                        const QString& externalName);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    QHash<QString, std::vector<const TypeInfo*>> byXmlName_;  // key: namespace + ' ' + XML name
    QHash<QString, std::vector<const TypeInfo*>> byClassName_;
    QHash<const TypeInfo*, QHash<QString, QString>> itemNames_;
};

}  // namespace platform::soap

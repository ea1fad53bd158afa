/*
 * Finds a class's elements by name and sorts value kinds by how they are named and whether they
 * may be nil. Lookups give an index into fields(), or -1.
 */
#include "platform/soap/TypeInfo.h"

#include <algorithm>

namespace platform::soap {

int TypeInfo::indexOf(QStringView element, int from) const {
    const auto& list = fields();
    const int count = static_cast<int>(list.size());
    // Searches in a circle from the given index: with four elements and from 2, the order is 2, 3,
    // 0, 1. A start outside the list becomes 0.
    for (int n = 0, i = from < count ? std::max(from, 0) : 0; n < count; ++n, i = i + 1 < count ? i + 1 : 0)
        if (list[static_cast<std::size_t>(i)].name == element) return i;
    return -1;
}

int TypeInfo::indexOf(const QString& element) const {
    // Records are mostly given an element's own name: found by its characters' address first.
    const auto& list = fields();
    // Copies of a QString share their characters, so equal address and size prove equal text
    // without comparing it. A miss proves nothing and falls through to the full comparison.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name.constData() == element.constData() && list[i].name.size() == element.size()) return int(i);
    return indexOf(QStringView(element));
}

// For the kinds excluded here the serializer's type attribute reads the element's type, which must
// then be set.
bool isPrimitive(XSKind kind) {
    return kind != XSKind::Record && kind != XSKind::List && kind != XSKind::Enumeration && kind != XSKind::Text;
}

bool isNillableItem(XSKind itemKind) {
    return itemKind == XSKind::Record || itemKind == XSKind::String || itemKind == XSKind::AnyType;
}

QString xsTypeName(XSKind kind, const TypeInfo* type) {
    switch (kind) {
    case XSKind::String: return QStringLiteral("string");
    case XSKind::Int: return QStringLiteral("int");
    case XSKind::Long: return QStringLiteral("long");
    case XSKind::SmallInt: return QStringLiteral("short");
    case XSKind::Byte: return QStringLiteral("unsignedByte");
    case XSKind::Double: return QStringLiteral("double");
    case XSKind::Boolean: return QStringLiteral("boolean");
    case XSKind::Decimal: return QStringLiteral("decimal");
    case XSKind::DateTime: return QStringLiteral("dateTime");
    case XSKind::AnyType: return QStringLiteral("anyType");
    case XSKind::ByteStream: return QStringLiteral("StreamBody");
    case XSKind::XmlDocument: return QStringLiteral("schema");
    case XSKind::Record:
    case XSKind::List:
    case XSKind::Enumeration:
    case XSKind::Text: break;
    }
    return type ? type->xmlName : QString();
}

}  // namespace platform::soap

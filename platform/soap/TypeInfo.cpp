#include "platform/soap/TypeInfo.h"

namespace platform::soap {

int TypeInfo::indexOf(const QString& element) const {
    const auto& list = fields();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == element) return static_cast<int>(i);
    return -1;
}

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

#pragma once
// What the SOAP runtime knows of a remotable class (a record, its element twin, a list type, an
// enumeration or a named text type) and of the elements of a record or the parameters of an
// operation. Contracts are data: one TypeInfo per registered class, no C++ class per XML type.
#include <QString>
#include <QStringList>

#include <vector>

namespace platform::soap {

// The kind of value an element holds.
enum class XSKind {
    String, Int, Long, SmallInt, Byte, Double, Boolean, Decimal, DateTime, AnyType, ByteStream,
    XmlDocument,  // an embedded XML document (the data-set schema reference)
    Record, List, Enumeration, Text,
};

// Element attributes the serializer obeys (Out only for operation parameters).
enum ElementAttribute : unsigned {
    Optional = 1u << 0,     // written only when its specified flag is set
    Nillable = 1u << 1,     // may carry xsi:nil instead of content
    Unqualified = 1u << 2,  // its name carries no namespace
    Unbounded = 1u << 3,    // list items repeat directly under the parent, no wrapping element
    Reference = 1u << 4,    // reference to a schema element (the XML Schema "schema" element)
    Out = 1u << 5,          // an operation parameter that the service returns
};

enum class TypeKind { Record, Element, List, Enumeration, Text };

struct TypeInfo;

struct ElementInfo {
    QString name;
    XSKind kind = XSKind::String;
    const TypeInfo* type = nullptr;      // Record, List, Enumeration, Text: the element's type
    XSKind itemKind = XSKind::String;    // List: the kind of its items
    const TypeInfo* itemType = nullptr;  // List: the record type of its items, if records
    unsigned attributes = 0;

    bool has(ElementAttribute a) const { return (attributes & a) != 0; }
};

struct TypeInfo {
    TypeKind kind = TypeKind::Record;
    QString unit;       // the contract unit that registered it
    QString className;
    QString xmlName;
    QString ns;
    const TypeInfo* dataClass = nullptr;  // Element: the data class it stands for
    std::vector<ElementInfo> elements;    // Record: in wire order
    XSKind itemKind = XSKind::String;     // List
    const TypeInfo* itemType = nullptr;   // List of records
    QStringList values;                   // Enumeration, in declaration order

    bool isComplex() const { return kind == TypeKind::Record || kind == TypeKind::Element; }
    // The elements of a record; an element twin adds nothing to its data class.
    const std::vector<ElementInfo>& fields() const { return dataClass ? dataClass->elements : elements; }
    // Index of the element, or -1. The search starts at from and wraps around: a reader that
    // passes the index after the last element it found finds elements in wire order at once.
    int indexOf(QStringView element, int from = 0) const;
    int indexOf(const QString& element) const;
};

// XML Schema name of a primitive kind ("string", "int", "short", "unsignedByte", ...), or the
// XML name of the type for records, lists, enumerations and text types.
QString xsTypeName(XSKind kind, const TypeInfo* type);
bool isPrimitive(XSKind kind);
// Whether list items of the kind may be nil (strings, records and variants).
bool isNillableItem(XSKind itemKind);

}  // namespace platform::soap

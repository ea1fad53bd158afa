#pragma once
// A record of the SOAP runtime: an instance of a registered record class (or of the parameter
// list of an operation) holding one value per element. Every optional element has a specified
// flag, set by assigning it; the record owns its nested records, its decimal and date-time
// values and the items of its lists. Assigning an element the type does not have, or a value
// of the wrong kind, throws platform::Exception.
#include "platform/soap/TypeInfo.h"
#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"

#include <QByteArray>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace platform::soap {

class TRemotableClassRegistry;

class TRemotable {
public:
    using Value = std::variant<std::monostate, QString, qint64, double, bool, TXSDecimal, TXSDateTime, QVariant,
                               QByteArray, std::unique_ptr<TRemotable>>;
    struct Field {
        Value value;               // std::monostate until assigned
        std::vector<Value> items;  // lists
        bool specified = false;
        bool nil = false;
    };

    explicit TRemotable(const TypeInfo& cls);
    ~TRemotable();
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;

    const TypeInfo& classInfo() const { return cls_; }

    void setString(const QString& element, const QString& value);  // string and text types
    void setInteger(const QString& element, qint64 value);         // int, long, smallint, byte
    void setDouble(const QString& element, double value);
    void setBoolean(const QString& element, bool value);
    void setDecimal(const QString& element, const TXSDecimal& value);
    void setDateTime(const QString& element, const TXSDateTime& value);
    void setEnum(const QString& element, const QString& identifier);
    void setVariant(const QString& element, const QVariant& value);  // anyType
    void setBytes(const QString& element, const QByteArray& value);  // byte stream
    void setXml(const QString& element, const QString& document);    // embedded XML document
    // A new record of the element's type, owned by this one (replacing any earlier one).
    TRemotable& setRecord(const QString& element);
    void setNil(const QString& element);  // nillable elements only

    // Assigns the list element no items (an empty list is written, an unassigned one is not).
    void setList(const QString& element);
    void appendString(const QString& element, const QString& item);
    void appendInteger(const QString& element, qint64 item);
    void appendVariant(const QString& element, const QVariant& item);
    void appendEnum(const QString& element, const QString& identifier);  // lists of an enumeration
    TRemotable& appendRecord(const QString& element);
    // A nil item (std::monostate among the items) of a list of strings, records or variants, the
    // items the contracts declare nillable.
    void appendNil(const QString& element);
    // A new record in place of the item at index (a nil item whose content comes later).
    TRemotable& setItemRecord(const QString& element, std::size_t index);

    // Gives back the room kept for elements assigned later (a reader calls it once a record is read).
    void squeeze() { fields_.shrink_to_fit(); }

    bool isSpecified(const QString& element) const { return field(index(element)).specified; }
    bool isNil(const QString& element) const { return field(index(element)).nil; }
    // The field of the element at index (an empty one for an element never assigned).
    const Field& field(std::size_t index) const;
    const Value& value(const QString& element) const { return field(index(element)).value; }
    const std::vector<Value>& items(const QString& element) const { return field(index(element)).items; }

private:
    std::size_t index(const QString& element) const;
    // The element's field after checking that its kind is one of kinds.
    Field& assign(const QString& element, std::initializer_list<XSKind> kinds, const char* what);
    Field& list(const QString& element, XSKind itemKind, const char* what);
    const ElementInfo& info(const QString& element) const { return cls_.fields()[index(element)]; }

    // The field of the element at index, made when first assigned.
    Field& slot(std::size_t index);

    const TypeInfo& cls_;
    // A field with the index of its element, kept in the field's own padding (an answer holds
    // millions of fields).
    struct Slot : Field {
        explicit Slot(std::uint32_t at) : index(at) {}
        std::uint32_t index;
    };
    // Only the elements assigned so far have a field, in element order: a record of a class
    // with a hundred optional elements costs what it holds, whatever shape an answer has.
    std::vector<Slot> fields_;
};

// A record of the data class registered under the XML name and namespace.
std::unique_ptr<TRemotable> createRecord(const TRemotableClassRegistry& registry, const QString& xmlName,
                                         const QString& ns);
// A record of a class given by its name (and unit, where class names repeat between units).
std::unique_ptr<TRemotable> createRecordOfClass(const TRemotableClassRegistry& registry, const QString& className,
                                                const QString& unit = {});

// Throws platform::Exception naming the element when the text holds a character that XML 1.0
// cannot carry (control characters other than tab, line feed and carriage return; lone surrogates).
void checkXmlText(const QString& element, const QString& text);

}  // namespace platform::soap

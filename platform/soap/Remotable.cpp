/*
 * Holds one record's values by element name, checked against the record's TypeInfo as they are
 * assigned. Setters go through assign and list appenders through list; both refuse an element of
 * the wrong kind, then obtain the field from slot, which creates it on first use. Fields are
 * therefore sparse and kept sorted by element index, which the binary search in fieldAt relies on.
 * Nested records are owned by the field or list item that holds them.
 */
#include "platform/soap/Remotable.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/RemClassRegistry.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <limits>

namespace platform::soap {

namespace {

bool isXmlChar(char32_t c) {
    // Surrogates here are lone ones: pairs were combined before.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Long uses the whole qint64 range. Kinds that are not integers pass as well, so that assign or
// list can refuse them with a message about the type.
bool fitsKind(XSKind kind, qint64 value) {
    switch (kind) {
    case XSKind::Int: return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
    case XSKind::SmallInt: return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
    case XSKind::Byte: return value >= 0 && value <= 255;
    default: return true;
    }
}

void checkRange(const QString& element, XSKind kind, qint64 value) {
    if (!fitsKind(kind, value))
        throw Exception(QStringLiteral("%1 does not fit in element %2 (%3)").arg(value).arg(element, xsTypeName(kind, nullptr)));
}

}  // namespace

// Stops at the first character XML 1.0 forbids, such as U+0000 or half of a surrogate pair. The
// pair D83D DE00 is combined into U+1F600 and accepted; D83D alone is refused.
void checkXmlText(const QString& element, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (c >= 0x20 && c < 0xD800) continue;  // nearly every character
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            // Steps over the low half, which would otherwise be examined alone on the next turn
            // and refused.
            ++i;
        }
        if (!isXmlChar(c))
            throw Exception(QStringLiteral("The value of %1 holds a character that XML cannot carry (U+%2)")
                                .arg(element)
                                .arg(static_cast<uint>(c), 4, 16, QChar(u'0')));
    }
}

TRemotable::TRemotable(const TypeInfo& cls) : cls_(cls) {
    if (!cls.isComplex()) throw Exception(QStringLiteral("%1 is not a record class").arg(cls.className));
}

// Assigning std::monostate destroys the held record at once, which fixes the order of destruction
// instead of leaving it to the containers.
TRemotable::~TRemotable() {
    // Owned objects go field by field in declaration order, a list's items before the list.
    for (Field& f : fields_) {
        for (Value& item : f.items) item = std::monostate();
        f.items.clear();
        f.value = std::monostate();
    }
}

std::size_t TRemotable::index(const QString& element) const {
    const int i = cls_.indexOf(element);
    if (i < 0) throw Exception(QStringLiteral("%1 has no element \"%2\"").arg(cls_.xmlName, element));
    return static_cast<std::size_t>(i);
}

namespace {

// The first of the fields (index, field), in element order, whose index is not below index.
template <typename Fields>
auto fieldAt(Fields& fields, std::size_t index) {
    return std::lower_bound(fields.begin(), fields.end(), index, [](const auto& f, std::size_t i) { return f.index < i; });
}

}  // namespace

// An element never touched has no entry; it reads as one shared empty field, so reading does not
// add to fields_.
const TRemotable::Field& TRemotable::field(std::size_t index) const {
    static const Field unassigned;
    const auto at = fieldAt(fields_, index);
    return at != fields_.end() && at->index == index ? *at : unassigned;
}

// Finds the field or inserts it where the order by index is kept. With indexes 0, 2 and 5 present,
// 7 is appended, 2 is found, and 3 goes in before 5.
TRemotable::Field& TRemotable::slot(std::size_t index) {
    // Readers and writers assign mostly in element order: the new field usually goes last.
    const auto at32 = static_cast<std::uint32_t>(index);
    if (fields_.empty() || fields_.back().index < index) return fields_.emplace_back(at32);
    const auto at = fieldAt(fields_, index);
    if (at != fields_.end() && at->index == index) return *at;
    return *fields_.emplace(at, at32);
}

// The kind is checked before slot is called, so a refused assignment leaves the record as it was.
// Marks the field specified and not nil, and leaves storing the value to the caller.
TRemotable::Field& TRemotable::assign(const QString& element, std::initializer_list<XSKind> kinds, const char* what) {
    const std::size_t i = index(element);
    const ElementInfo& e = cls_.fields()[i];
    if (std::find(kinds.begin(), kinds.end(), e.kind) == kinds.end())
        throw Exception(QStringLiteral("Element %1.%2 is of type %3 and cannot take %4")
                            .arg(cls_.xmlName, element, xsTypeName(e.kind, e.type), QLatin1String(what)));
    Field& f = slot(i);
    f.specified = true;
    f.nil = false;
    f.items.clear();
    return f;
}

// Unlike assign, keeps the items already there, since the appenders build on them. A nil list
// turns into an empty, specified one.
TRemotable::Field& TRemotable::list(const QString& element, XSKind itemKind, const char* what) {
    const std::size_t i = index(element);
    const ElementInfo& e = cls_.fields()[i];
    if (e.kind != XSKind::List || e.itemKind != itemKind)
        throw Exception(QStringLiteral("Element %1.%2 is not a list of %3").arg(cls_.xmlName, element, QLatin1String(what)));
    Field& f = slot(i);
    f.specified = true;
    f.nil = false;
    return f;
}

void TRemotable::setString(const QString& element, const QString& value) {
    checkXmlText(element, value);
    assign(element, {XSKind::String, XSKind::Text}, "a text").value = value;
}

void TRemotable::setInteger(const QString& element, qint64 value) {
    // Checked before assign so that a value out of range changes nothing: 40000 for a SmallInt
    // element throws, as the limit is 32767.
    checkRange(element, info(element).kind, value);
    assign(element, {XSKind::Int, XSKind::Long, XSKind::SmallInt, XSKind::Byte}, "an integer").value = value;
}

void TRemotable::setDouble(const QString& element, double value) {
    assign(element, {XSKind::Double}, "a floating-point number").value = value;
}

void TRemotable::setBoolean(const QString& element, bool value) {
    assign(element, {XSKind::Boolean}, "a boolean").value = value;
}

void TRemotable::setDecimal(const QString& element, const TXSDecimal& value) {
    assign(element, {XSKind::Decimal}, "a decimal").value = value;
}

void TRemotable::setDateTime(const QString& element, const TXSDateTime& value) {
    assign(element, {XSKind::DateTime}, "a date and time").value = value;
}

void TRemotable::setEnum(const QString& element, const QString& identifier) {
    const ElementInfo& e = info(element);
    // The list of values is consulted only for an enumeration; for another kind, assign below
    // reports the mismatch.
    if (e.kind == XSKind::Enumeration && !e.type->values.contains(identifier))
        throw Exception(QStringLiteral("\"%1\" is not a value of %2").arg(identifier, e.type->xmlName));
    assign(element, {XSKind::Enumeration}, "an enumeration value").value = identifier;
}

void TRemotable::setVariant(const QString& element, const QVariant& value) {
    if (value.typeId() == QMetaType::QString) checkXmlText(element, value.toString());
    assign(element, {XSKind::AnyType}, "a variant").value = value;
}

void TRemotable::setBytes(const QString& element, const QByteArray& value) {
    assign(element, {XSKind::ByteStream}, "bytes").value = value;
}

void TRemotable::setXml(const QString& element, const QString& document) {
    // The document is parsed to its end only to find errors; the text is stored as given, not
    // rewritten.
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) reader.readNext();
    if (reader.hasError())
        throw Exception(QStringLiteral("The value of %1 is not an XML document: %2").arg(element, reader.errorString()));
    assign(element, {XSKind::XmlDocument}, "an XML document").value = document;
}

// Replaces a record already held by the element. The returned reference points at the heap object,
// which moving the unique_ptr does not relocate; it ends when the element is assigned again or set
// to nil.
TRemotable& TRemotable::setRecord(const QString& element) {
    const TypeInfo* type = info(element).type;
    // Throws unless the element is a record, so type is not dereferenced for other kinds.
    Field& f = assign(element, {XSKind::Record}, "a record");
    auto record = std::make_unique<TRemotable>(*type);
    TRemotable& added = *record;
    f.value = std::move(record);
    return added;
}

// Nil counts as specified, which tells it apart from an element never assigned. The earlier value
// and items are dropped.
void TRemotable::setNil(const QString& element) {
    if (!info(element).has(Nillable))
        throw Exception(QStringLiteral("Element %1.%2 cannot be nil").arg(cls_.xmlName, element));
    Field& f = slot(index(element));
    f.specified = true;
    f.nil = true;
    f.value = std::monostate();
    f.items.clear();
}

// Makes the list specified but empty, discarding earlier items. Passing the element's own itemKind
// leaves only the check that it is a list.
void TRemotable::setList(const QString& element) {
    const ElementInfo& e = info(element);
    list(element, e.itemKind, "items").items.clear();
}

void TRemotable::appendString(const QString& element, const QString& item) {
    checkXmlText(element, item);
    list(element, XSKind::String, "string").items.emplace_back(item);
}

void TRemotable::appendInteger(const QString& element, qint64 item) {
    const ElementInfo& e = info(element);
    // The list's item kind decides the range: 3000000000 is accepted by a list of Long and refused
    // by a list of Int. Any other element is treated as Int and then refused by list.
    const XSKind kind = e.kind == XSKind::List && e.itemKind == XSKind::Long ? XSKind::Long : XSKind::Int;
    checkRange(element, kind, item);
    list(element, kind, "int").items.emplace_back(item);
}

void TRemotable::appendVariant(const QString& element, const QVariant& item) {
    if (item.typeId() == QMetaType::QString) checkXmlText(element, item.toString());
    list(element, XSKind::AnyType, "anyType").items.emplace_back(item);
}

void TRemotable::appendEnum(const QString& element, const QString& identifier) {
    const ElementInfo& e = info(element);
    if (e.kind == XSKind::List && e.itemKind == XSKind::Enumeration && !e.itemType->values.contains(identifier))
        throw Exception(QStringLiteral("\"%1\" is not a value of %2").arg(identifier, e.itemType->xmlName));
    list(element, XSKind::Enumeration, "enumeration values").items.emplace_back(identifier);
}

// The reference stays valid while more items are appended, because the list stores a pointer to
// the record and not the record itself.
TRemotable& TRemotable::appendRecord(const QString& element) {
    Field& f = list(element, XSKind::Record, "records");
    auto record = std::make_unique<TRemotable>(*info(element).itemType);
    TRemotable& added = *record;
    f.items.emplace_back(std::move(record));
    return added;
}

void TRemotable::appendNil(const QString& element) {
    const ElementInfo& e = info(element);
    if (e.kind != XSKind::List || !isNillableItem(e.itemKind))
        throw Exception(QStringLiteral("The items of %1.%2 cannot be nil").arg(cls_.xmlName, element));
    // A nil anyType item is stored as an invalid QVariant, so such a list holds variants
    // throughout; other kinds store std::monostate.
    if (e.itemKind == XSKind::AnyType) return appendVariant(element, QVariant());
    list(element, e.itemKind, "items").items.emplace_back(std::monostate());
}

// Replaces an item that already exists, for instance one put there by appendNil; at() throws for
// an index past the end, so the list cannot grow here.
TRemotable& TRemotable::setItemRecord(const QString& element, std::size_t index) {
    Field& f = list(element, XSKind::Record, "records");
    auto record = std::make_unique<TRemotable>(*info(element).itemType);
    TRemotable& added = *record;
    f.items.at(index) = std::move(record);
    return added;
}

// Where several classes share the XML name and namespace, the first one registered is used.
std::unique_ptr<TRemotable> createRecord(const TRemotableClassRegistry& registry, const QString& xmlName,
                                         const QString& ns) {
    return std::make_unique<TRemotable>(registry.classOf(xmlName, ns));
}

// Selecting by class name reaches a class that createRecord would pass over, such as the element
// twin registered after its data class.
std::unique_ptr<TRemotable> createRecordOfClass(const TRemotableClassRegistry& registry, const QString& className,
                                                const QString& unit) {
    return std::make_unique<TRemotable>(registry.findClass(className, unit));
}

}  // namespace platform::soap

// The SOAP serializer on random records of the module's contracts: any record (values of every
// kind, nil, nested records, lists, embedded documents) and any request serialize to
// well-formed XML whose root holds exactly the elements the record says it writes.
#include "FuzzContracts.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/Serializer.h"

#include <QXmlStreamReader>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace platform::soap;

namespace {

// Reads the fuzzer's bytes as the choices of a record's values; zeros once they run out.
class Choices {
public:
    // The pointer is kept, not the bytes: they belong to the caller of the fuzz entry point and
    // must outlive this object.
    Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // Past the end pos_ stays where it is. In fill a zero leaves the field unassigned, so an
    // exhausted input also ends the recursion.
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    template <class T>
    T number() {
        // The bytes are copied as they stand, in the machine's order, so a double can come out as
        // a NaN or an infinity. On a little-endian machine the bytes 05 00 make a 16-bit 5.
        T value{};
        unsigned char bytes[sizeof(T)] = {};
        for (auto& b : bytes) b = byte();
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    QString text() {
        const std::size_t length = std::min<std::size_t>(byte(), size_ - std::min(pos_, size_));
        // Malformed UTF-8 does not stop the run: fromUtf8 puts U+FFFD in its place.
        const QString s = QString::fromUtf8(reinterpret_cast<const char*>(data_ + pos_), qsizetype(length));
        pos_ += length;
        return s;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Declared ahead because fill and assign call one another for nested records.
void fill(TRemotable& record, Choices& in, int depth);

// One value of the element; refusals of the runtime (text XML cannot carry, numbers out of
// range, dates that are not dates) are what it must do, not faults.
void assign(TRemotable& record, const ElementInfo& e, Choices& in, int depth) {
    switch (e.kind) {
    case XSKind::String:
    case XSKind::Text: return record.setString(e.name, in.text());
    case XSKind::Int:
    case XSKind::Long:
    case XSKind::SmallInt:
    // The four integer kinds all get a full 64-bit value, so the narrow ones also meet numbers
    // they cannot hold.
    case XSKind::Byte: return record.setInteger(e.name, in.number<qint64>());
    case XSKind::Double: return record.setDouble(e.name, in.number<double>());
    case XSKind::Boolean: return record.setBoolean(e.name, in.byte() & 1);
    case XSKind::Decimal: return record.setDecimal(e.name, TXSDecimal::fromString(in.text()));
    case XSKind::DateTime: return record.setDateTime(e.name, TXSDateTime::fromString(in.text()));
    case XSKind::AnyType:
        // The kind fixes no value type, so one more byte picks it: remainder 0 text, 1 int, 2
        // double, 3 a QVariant without a value.
        switch (in.byte() % 4) {
        case 0: return record.setVariant(e.name, in.text());
        case 1: return record.setVariant(e.name, in.number<int>());
        case 2: return record.setVariant(e.name, in.number<double>());
        default: return record.setVariant(e.name, QVariant());
        }
    case XSKind::ByteStream: return record.setBytes(e.name, in.text().toUtf8());
    case XSKind::XmlDocument: return record.setXml(e.name, in.text());
    case XSKind::Record:
        // The root is filled at depth 0, so nested records reach depth 3 and stop there, even for
        // a type that contains itself. At the limit the field is left unassigned.
        if (depth < 3) fill(record.setRecord(e.name), in, depth + 1);
        return;
    case XSKind::Enumeration: {
        const QStringList& values = e.type->values;
        const int pick = in.byte();
        // With three declared values, a byte of 0 to 2 takes one of them and 3 to 255 takes free
        // text, which tries names outside the enumeration.
        return record.setEnum(e.name, pick < values.size() ? values[pick] : in.text());
    }
    case XSKind::List:
        // Zero to three items. With zero the list is never touched, the same as a field that was
        // not assigned.
        for (int n = in.byte() % 4; n > 0; --n) {
            switch (e.itemKind) {
            case XSKind::Record:
                if (depth < 3) fill(record.appendRecord(e.name), in, depth + 1);
                break;
            case XSKind::Int:
            case XSKind::Long:
            case XSKind::SmallInt:
            case XSKind::Byte: record.appendInteger(e.name, in.number<qint64>()); break;
            case XSKind::AnyType: record.appendVariant(e.name, in.text()); break;
            case XSKind::Enumeration: {
                const int pick = in.byte();
                const QStringList& values = e.itemType->values;
                record.appendEnum(e.name, pick < values.size() ? values[pick] : in.text());
                break;
            }
            default: record.appendString(e.name, in.text());
            }
        }
        return;
    }
}

void fill(TRemotable& record, Choices& in, int depth) {
    const auto& fields = record.classInfo().fields();
    for (const ElementInfo& e : fields) {
        // Remainder 1 asks for nil, but a field that is not nillable gets a value instead; 2 and 3
        // give a value.
        const int how = in.byte() % 4;
        if (how == 0) continue;  // never assigned
        // The try stands inside the loop, so a refused value costs that field alone and the next
        // ones are still filled. In a list, the refusal also ends the items after it.
        try {
            if (how == 1 && e.has(Nillable)) record.setNil(e.name);
            else assign(record, e, in, depth);
        } catch (const platform::Exception&) {
        }
    }
}

// Elements the record writes directly under its own element.
int writtenElements(const TRemotable& record) {
    int count = 0;
    const auto& fields = record.classInfo().fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ElementInfo& e = fields[i];
        const TRemotable::Field& f = record.field(i);
        // Out elements are not expected in what is sent, and an optional one counts only once it
        // was specified. A required element counts even when fill skipped it.
        if (e.has(Out) || (e.has(Optional) && !f.specified)) continue;
        // An unbounded list has no element of its own, so it counts its items: three items make 3,
        // an empty list 0. A nil one counts 1, as does a list that is not unbounded, whatever it
        // holds.
        count += e.kind == XSKind::List && e.has(Unbounded) && !f.nil ? int(f.items.size()) : 1;
    }
    return count;
}

// Parses the document; the children of the element at `depth` (1: the root), or aborts.
int childrenAt(const QByteArray& xml, int depth) {
    QXmlStreamReader reader(xml);
    int level = 0, children = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        // The level rises on every start tag, before the comparison. At depth 1 the root is level
        // 1 and its children are counted at level 2; grandchildren pass at level 3 uncounted.
        if (reader.isStartElement() && ++level == depth + 1) ++children;
        if (reader.isEndElement()) --level;
    }
    // Checked after the loop because atEnd also turns true on an error, and a count from a broken
    // document means nothing.
    if (reader.hasError()) {
        std::fprintf(stderr, "not well-formed: %s\n%s\n", qPrintable(reader.errorString()), xml.constData());
        std::abort();
    }
    return children;
}

// Aborting makes the mismatch a crash, which is how libFuzzer learns of it; the document is
// printed first.
void expectChildren(const QByteArray& xml, int depth, int expected) {
    const int children = childrenAt(xml, depth);
    if (children == expected) return;
    std::fprintf(stderr, "%d elements written where the record has %d:\n%s\n", children, expected, xml.constData());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzContracts& r = fuzzContracts();
    Choices in(data, size);
    // The low bit chooses between a lone record and a request, the other bits the contract: 7 is
    // odd, so it takes record 3 modulo the number of records.
    const std::uint16_t pick = in.number<std::uint16_t>();
    if (pick & 1) {
        const TypeInfo& cls = *r.records[(pick >> 1) % r.records.size()];
        TRemotable record(cls);
        fill(record, in, 0);
        // No exception is caught here: fill has already absorbed the refusals, so one raised while
        // serializing ends the run.
        expectChildren(recordDocument(record, r.classes), 1, writtenElements(record));
    } else {
        const auto& interfaces = r.interfaces.interfaces();
        const InterfaceInfo& intf = *interfaces[(pick >> 1) % interfaces.size()];
        // Checked before the next line, which would otherwise take a remainder by zero.
        if (intf.operations.empty()) return 0;
        const OperationInfo& op = intf.operations[in.byte() % intf.operations.size()];
        TRemotable parameters(op.parameters);
        fill(parameters, in, 0);
        // Envelope, Body, then the operation's element.
        expectChildren(requestEnvelope(intf, op, parameters, r.classes), 3, writtenElements(parameters));
    }
    return 0;
}

// The eight smaller units against the reference listing written from the services' descriptions
// (reference/*.txt): every operation with its whole parameter list and result, every record with
// its elements in wire order.
#include "SoapTestSupport.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace platform::soap;
using soaptest::smallerContracts;

namespace {

// The reference file's entries: a head line ("interface X", "operation X R", "record L:X") and
// the indented lines under it.
struct Entry {
    // The unindented line as read, for example "operation X R".
    QString head;
    // The indented lines below the head, stored without their indentation.
    QStringList lines;
};

// Reads a reference file into entries in file order. Lines starting with # are skipped, two
// leading spaces attach a line to the latest head, and anything else opens a new entry.
std::vector<Entry> readReference(const char* file) {
    QFile f(QStringLiteral(SOAP_REFERENCE_DIR "/") + QLatin1String(file));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << file;
    std::vector<Entry> entries;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#')) continue;
        if (line.startsWith(QStringLiteral("  "))) {
            // An indented line before the first head has nothing to belong to and is dropped.
            if (!entries.empty()) entries.back().lines << line.trimmed();
        } else {
            entries.push_back({line, {}});
        }
    }
    return entries;
}

// Declared ahead because the two functions call each other: a list is described by its item, and
// that item may be a list again.
QString typeWord(XSKind kind, const TypeInfo* type);

QString itemWord(XSKind itemKind, const TypeInfo* itemType, const TypeInfo* listType) {
    // Item information on the element wins. When it has no item type but there is a list type,
    // both kind and type come from the list type: with ArrayOfint the result is "list int".
    if (!itemType && listType) {
        itemKind = listType->itemKind;
        itemType = listType->itemType;
    }
    return QStringLiteral("list ") + typeWord(itemKind, itemType);
}

QString typeWord(XSKind kind, const TypeInfo* type) {
    switch (kind) {
    case XSKind::String: return QStringLiteral("string");
    case XSKind::Int: return QStringLiteral("int");
    case XSKind::Long: return QStringLiteral("long");
    case XSKind::SmallInt: return QStringLiteral("smallint");
    case XSKind::Byte: return QStringLiteral("byte");
    case XSKind::Double: return QStringLiteral("double");
    case XSKind::Boolean: return QStringLiteral("boolean");
    case XSKind::Decimal: return QStringLiteral("decimal");
    case XSKind::DateTime: return QStringLiteral("dateTime");
    case XSKind::AnyType: return QStringLiteral("anyType");
    case XSKind::ByteStream: return QStringLiteral("stream");
    case XSKind::XmlDocument: return QStringLiteral("xml");
    // Only the list type is known here, so no item type is passed and itemWord reads it from
    // there. Without a list type the result is "list string".
    case XSKind::List: return itemWord(type ? type->itemKind : XSKind::String, nullptr, type);
    // These kinds have no fixed word. They leave the switch and are described by the XML name of
    // their type, or by "?" if there is none.
    case XSKind::Record:
    case XSKind::Enumeration:
    case XSKind::Text: break;
    }
    return type ? type->xmlName : QStringLiteral("?");
}

// An element may carry its own item information, which typeWord has no parameter for. Lists
// therefore go straight to itemWord.
QString elementType(const ElementInfo& e) {
    return e.kind == XSKind::List ? itemWord(e.itemKind, e.itemType, e.type) : typeWord(e.kind, e.type);
}

// Each word brings its own leading space, so the result can follow a type directly and is empty
// for 0. The table fixes the order: Nillable and Optional together give " optional nillable".
QString attributeWords(unsigned attributes) {
    const std::pair<ElementAttribute, const char*> words[] = {
        {Optional, "optional"}, {Nillable, "nillable"}, {Unqualified, "unqualified"},
        {Unbounded, "unbounded"}, {Reference, "reference"}};
    QString text;
    for (const auto& [attribute, word] : words)
        if (attributes & attribute) text += u' ' + QLatin1String(word);
    return text;
}

// Writes the registered operations in the notation of the reference file, so the two can be
// compared as text. A parameter line is indented by two spaces and ends in " out" for an Out
// parameter; an operation without a result says "none".
QStringList registeredOperations(const InterfaceInfo& intf) {
    QStringList lines;
    for (const OperationInfo& op : intf.operations) {
        lines << QStringLiteral("operation ") + op.name + u' ' +
                     (op.hasResult ? elementType(op.result) : QStringLiteral("none"));
        for (const ElementInfo& p : op.parameters.elements)
            lines << QStringLiteral("  ") + p.name + u' ' + elementType(p) + (p.has(Out) ? QStringLiteral(" out") : QString());
    }
    return lines;
}

QString namespaceOf(const QString& label) {
    const auto& interfaces = smallerContracts().interfaces;
    // Two namespaces are read from a registered interface, so they follow the registration. The
    // other two are fixed here.
    if (label == u"ravex") return interfaces.interfaceInfo("SiviraFullWebServiceSoap").ns;
    if (label == u"pamcard") return interfaces.interfaceInfo("WSTransacional").ns;
    if (label == u"cep") return QStringLiteral("urn:ActionWebService");
    if (label == u"sdm") return QStringLiteral("urn:U_SDM");
    // A label missing from this list fails the test and gives an empty namespace. New labels in
    // types.txt need a branch above.
    ADD_FAILURE() << "unknown label " << label.toStdString();
    return {};
}

QStringList registeredElements(const TypeInfo& record) {
    // For an element twin, item names are looked up through its data class, while the elements
    // come from fields() on the record passed in. A record without a data class serves for both.
    const TypeInfo& data = record.dataClass ? *record.dataClass : record;
    QStringList lines;
    for (const ElementInfo& e : record.fields()) {
        const QString items = smallerContracts().classes.arrayItemName(data, e.name);
        // One line reads name, type, attributes and, when the lookup gives a name, the item
        // element, such as " items int".
        lines << e.name + u' ' + elementType(e) + attributeWords(e.attributes) +
                     (items.isEmpty() ? QString() : QStringLiteral(" items ") + items);
    }
    return lines;
}

// Joining gives one multi-line string, for which Google Test prints a line-by-line difference when
// the comparison fails.
std::string joined(const QStringList& lines) { return lines.join(u'\n').toStdString(); }

TEST(SmallerContractsReference, EveryOperationWithItsWholeParameterListAndResult) {
    const std::vector<Entry> entries = readReference("operations.txt");
    std::map<QString, QStringList> expected;  // interface -> its lines
    // The map sorts by name, so the file's order of interfaces is kept separately. It is compared
    // with the registration order below.
    QStringList order;
    QString current;
    for (const Entry& e : entries) {
        if (e.head.startsWith(QStringLiteral("interface "))) {
            current = e.head.section(u' ', 1);
            order << current;
            continue;
        }
        expected[current] << e.head;
        // readReference trimmed these lines. The two spaces are put back to match what
        // registeredOperations writes.
        for (const QString& line : e.lines) expected[current] << QStringLiteral("  ") + line;
    }
    // A wrong count ends the test here, before a misread file causes a failure for each interface.
    ASSERT_EQ(order.size(), 10);
    QStringList registered;
    for (const auto& i : smallerContracts().interfaces.interfaces()) registered << i->name;
    EXPECT_EQ(joined(registered), joined(order));
    int operations = 0;
    for (const QString& intf : order) {
        const InterfaceInfo& info = smallerContracts().interfaces.interfaceInfo(intf);
        operations += int(info.operations.size());
        EXPECT_EQ(joined(registeredOperations(info)), joined(expected[intf])) << intf.toStdString();
    }
    // The fixed total catches an operation lost from both the registration and the reference file,
    // which a comparison of the two would not show.
    EXPECT_EQ(operations, 81);
}

TEST(SmallerContractsReference, EveryRecordWithItsElementsInWireOrder) {
    // Collects the described types by address, for the opposite check at the end.
    std::set<const TypeInfo*> checked;
    for (const Entry& e : readReference("types.txt")) {
        ASSERT_TRUE(e.head.startsWith(QStringLiteral("record "))) << e.head.toStdString();
        const QString name = e.head.section(u' ', 1);
        const QString xmlName = name.section(u':', 1);
        // The head "record cep:X" splits at the colon: X is looked up in the namespace that
        // namespaceOf gives for cep.
        const auto classes = smallerContracts().classes.classesOf(xmlName, namespaceOf(name.section(u':', 0, 0)));
        int records = 0;
        for (const TypeInfo* t : classes) {
            // Several classes can share one XML name. Those that are not complex are passed over,
            // each of the others must match the entry in full, and at least one must exist.
            if (!t->isComplex()) continue;
            ++records;
            checked.insert(t);
            EXPECT_EQ(joined(registeredElements(*t)), joined(e.lines)) << t->className.toStdString();
        }
        EXPECT_GE(records, 1) << name.toStdString();
    }
    // Nothing registered escapes the reference.
    for (const auto& t : smallerContracts().classes.types()) {
        if (t->isComplex()) EXPECT_TRUE(checked.count(t.get())) << t->unit.toStdString() << " " << t->className.toStdString();
    }
}

}  // namespace

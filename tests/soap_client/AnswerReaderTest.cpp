// The answer reader as the mirror of the serializer: every registered type read back from what
// the serializer wrote, and the reader's refusals (unknown identifiers, unsafe XML).
#include "ClientTestSupport.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/Deserializer.h"
#include "platform/soap/Serializer.h"

#include <gtest/gtest.h>

using namespace platform::soap;
using namespace soapclienttest;

namespace {

// How a generated record is filled.
enum class Fill { Nothing, Everything, Nils };

// Fills a record from its own field descriptions: fill walks the fields, hands lists to fillList
// and scalars to setValue, and is entered again for nested records and record items. count_ grows
// by one per filled record, so the values derived from it vary between records yet are the same on
// each run.
class Generator {
public:
    Generator(Fill fill, int listSize) : fill_(fill), listSize_(listSize) {}

    // Nested records are filled one level deep; below that they stay empty, which keeps the
    // records of a recursive data model finite.
    void fill(TRemotable& record, int depth = 0) {
        if (fill_ == Fill::Nothing) return;
        for (const ElementInfo& e : record.classInfo().fields()) {
            // In Nils mode only the nillable fields become nil; the others fall through and are
            // filled as in Everything, so a record mixes both.
            if (fill_ == Fill::Nils && e.has(Nillable)) {
                record.setNil(e.name);
                continue;
            }
            if (e.kind == XSKind::List) fillList(record, e, depth);
            else if (e.kind == XSKind::Record) {
                TRemotable& child = record.setRecord(e.name);
                // The child is created in any case. The root is at depth 0, so its children are
                // filled at depth 1, and their own children are created but left empty.
                if (depth < 1) fill(child, depth + 1);
            } else setValue(record, e);
        }
        ++count_;
    }

private:
    void setValue(TRemotable& record, const ElementInfo& e) {
        const QString& n = e.name;
        switch (e.kind) {
        case XSKind::String:
        // The CR LF, ampersand and less-than sign test the escaping: an XML parser turns a raw CR
        // LF into a single LF, so an unescaped carriage return would be lost on reading.
        case XSKind::Text: return record.setString(n, QStringLiteral("línea 1\r\nlínea 2 & <%1>").arg(n));
        case XSKind::Int:
        case XSKind::Long:
        // Gives -7 down to -11, for example -10 when count_ is 3, which is negative and still fits
        // the smallest of the three integer kinds.
        case XSKind::SmallInt: return record.setInteger(n, -7 - count_ % 5);
        // 200 fits an unsigned byte but not a signed one, so reading the kind as signed would
        // change it.
        case XSKind::Byte: return record.setInteger(n, 200);
        // The factors 1 to 3 give values such as 0.1 * 3, which is not exactly 0.3 in binary and
        // needs 17 significant digits to come back unchanged.
        case XSKind::Double: return record.setDouble(n, 0.1 * (count_ % 3 + 1));
        case XSKind::Boolean: return record.setBoolean(n, count_ % 2 == 0);
        // These 23 digits are more than a double can hold, so a reader that went through double
        // would change the second text.
        case XSKind::Decimal: return record.setDecimal(n, TXSDecimal::fromString("-1234567890123456789.0100"));
        // Odd counts give a time with a fraction and an offset, even counts one with neither.
        case XSKind::DateTime:
            return record.setDateTime(n, TXSDateTime::fromString(count_ % 2 ? "2026-12-15T08:30:00.250-03:00"
                                                                           : "2026-12-15T08:30:00"));
        case XSKind::Enumeration: return record.setEnum(n, e.type->values.back());
        case XSKind::AnyType:
            return record.setVariant(n, count_ % 2 ? QVariant(QStringLiteral("texto")) : QVariant(qint64(12)));
        // The explicit length keeps the leading zero byte, which would otherwise end the string.
        // Nine characters are written out; the tenth is the literal's terminating zero.
        case XSKind::ByteStream: return record.setBytes(n, QByteArray("\0\1\2 bytes", 10));
        case XSKind::XmlDocument: return record.setXml(n, QStringLiteral("<dados><linha a=\"1\">x</linha></dados>"));
        default: ADD_FAILURE() << "no generated value for " << n.toStdString();
        }
    }

    void fillList(TRemotable& record, const ElementInfo& e, int depth) {
        // Comes before the loop so that a listSize_ of 0 still sets the list, which then has no
        // items.
        record.setList(e.name);
        for (int i = 0; i < listSize_; ++i) {
            switch (e.itemKind) {
            case XSKind::Record: {
                TRemotable& item = record.appendRecord(e.name);
                if (depth < 1) fill(item, depth + 1);
                break;
            }
            case XSKind::String: record.appendString(e.name, QStringLiteral("item %1").arg(i)); break;
            case XSKind::Int:
            case XSKind::Long: record.appendInteger(e.name, i * 1000); break;
            // Odd positions hold a null variant, so a list of three reads "v", null, "v".
            case XSKind::AnyType: record.appendVariant(e.name, i % 2 ? QVariant() : QVariant(QStringLiteral("v"))); break;
            // The modulo wraps round short enumerations: with two values, items 0, 1 and 2 take
            // the first, the second and the first again.
            case XSKind::Enumeration: record.appendEnum(e.name, e.itemType->values.value(i % e.itemType->values.size())); break;
            default: ADD_FAILURE() << "no generated item for " << e.name.toStdString();
            }
        }
    }

    const Fill fill_;
    const int listSize_;
    int count_ = 0;
};

TEST(AnswerReader, EveryRegisteredTypeSurvivesSerializeReadSerializeByteForByte) {
    struct Case {
        Fill fill;
        int listSize;
    };
    const Case cases[] = {{Fill::Nothing, 0}, {Fill::Everything, 0}, {Fill::Everything, 1}, {Fill::Everything, 3},
                          {Fill::Nils, 1}};
    const TRemotableClassRegistry& classes = registries().classes;
    int checked = 0;
    for (const auto& type : classes.types()) {
        if (!type->isComplex()) continue;
        for (const Case& c : cases) {
            TRemotable record(*type);
            // A new Generator for each record starts count_ at 0, so a record's content depends on
            // its type and case alone, not on the types checked before it.
            Generator(c.fill, c.listSize).fill(record);
            const QByteArray written = recordDocument(record, classes);
            // Reading and writing once more lets two texts be compared instead of two object
            // trees: a written member that the reader drops or alters shows up as a difference.
            const QByteArray again = recordDocument(*readRecordDocument(written, classes, type.get()), classes);
            ASSERT_EQ(again.toStdString(), written.toStdString())
                << type->unit.toStdString() << " " << type->className.toStdString() << " fill " << int(c.fill)
                << " lists of " << c.listSize;
            ++checked;
        }
    }
    // Keeps the test from passing on an empty or half-filled registry. With five cases per complex
    // type, more than 1000 checks need at least 201 such types.
    EXPECT_GT(checked, 1000);
}

// Picks the first WSCargas record that has an enumeration of at least two values, so the tests do
// not depend on a fixed class name. The reference points into the shared registries, which live
// until the process ends.
const TypeInfo& typeWithEnumeration() {
    for (const auto& type : registries().classes.types())
        if (type->kind == TypeKind::Record && type->unit == u"WSCargas")
            for (const ElementInfo& e : type->fields())
                if (e.kind == XSKind::Enumeration && e.type->values.size() > 1) return *type;
    throw std::runtime_error("no record with an enumeration");
}

// The content goes in as raw markup, unescaped, and inherits the type's namespace as the default
// one. The three-argument arg replaces in a single pass, so a percent sign within the content is
// not taken for a placeholder.
QByteArray documentOf(const TypeInfo& type, const QString& content) {
    return QStringLiteral("<%1 xmlns=\"%2\">%3</%1>").arg(type.xmlName, type.ns, content).toUtf8();
}

TEST(AnswerReader, EnumerationsTravelByIdentifierAndAnUnknownOneIsAnErrorNamingIt) {
    const TypeInfo& type = typeWithEnumeration();
    const ElementInfo* element = nullptr;
    for (const ElementInfo& e : type.fields())
        if (!element && e.kind == XSKind::Enumeration) element = &e;
    const QString& last = element->type->values.back();
    // CampoNovo stands for an element the type does not know. It must be skipped without an error,
    // while an unknown enumeration value below must raise one.
    const auto record = readRecordDocument(
        documentOf(type, QStringLiteral("<%1>%2</%1><CampoNovo>x</CampoNovo>").arg(element->name, last)),
        registries().classes, &type);
    EXPECT_EQ(std::get<QString>(record->value(element->name)), last);
    try {
        readRecordDocument(documentOf(type, QStringLiteral("<%1>ValorDesconhecido</%1>").arg(element->name)),
                           registries().classes, &type);
        ADD_FAILURE() << "an unknown identifier was read";
    } catch (const platform::Exception& error) {
        EXPECT_TRUE(error.message().contains("\"ValorDesconhecido\" is not a value of " + element->type->xmlName))
            << error.what();
        EXPECT_TRUE(error.message().contains(element->name)) << error.what();
    }
}

TEST(AnswerReader, UnsafeOrBrokenXmlIsRefused) {
    const TypeInfo& type = typeWithEnumeration();
    // One level more than the limit, closed properly, so the document is well-formed and its depth
    // is the only ground for refusing it.
    const QByteArray deep = QByteArray("<a>").repeated(kMaxXmlDepth + 1) + QByteArray("</a>").repeated(kMaxXmlDepth + 1);
    struct Case {
        QByteArray xml;
        const char* message;
    };
    const Case cases[] = {
        {"<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>", "it declares a DTD"},
        {"<x>&undeclared;</x>", "not well-formed"},
        {deep, "nested deeper than 256"},
        {"<x><y></x>", "not well-formed"},
    };
    for (const Case& c : cases) {
        try {
            readRecordDocument(c.xml, registries().classes, &type);
            // Cut to 80 characters because the deep document, at 257 levels of seven bytes each,
            // would flood the output with 1799.
            ADD_FAILURE() << c.xml.left(80).toStdString();
        } catch (const platform::Exception& error) {
            EXPECT_TRUE(error.message().contains(c.message)) << error.what();
        }
    }
}

}  // namespace

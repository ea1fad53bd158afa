// Records by the logistics rules: specified flags, element order, nil, lists, enumerations,
// value objects and wrappers, serialized and read back.
#include "TestContract.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/Serializer.h"

#include <gtest/gtest.h>

using namespace platform::soap;
using namespace soaptest;

namespace {

// Google Test builds a new fixture for each test, so each starts with a Carga to which nothing has
// been assigned.
class LogisticsRecord : public ::testing::Test {
protected:
    std::unique_ptr<TRemotable> carga = createRecord(testContract().classes, "Carga", kCargaNs);

    // Serializes the record as it stands now and parses the result, so checks see the XML and not
    // the record's memory. doc_ keeps the parsed tree while a test walks it. A second call
    // replaces the tree, so elements must be fetched again from the new root.
    QDomElement written() {
        doc_ = parseXml(recordDocument(*carga, testContract().classes));
        return doc_.documentElement();
    }

private:
    QDomDocument doc_;
};

// An element is written because it was assigned, not because of its value. Without any assignment
// only the root remains, and isSpecified reports the same state on the record itself.
TEST_F(LogisticsRecord, NeverAssignedGivesAnElementWithoutChildren) {
    const QDomElement root = written();
    EXPECT_EQ(root.localName().toStdString(), "Carga");
    EXPECT_EQ(root.namespaceURI().toStdString(), kCargaNs);
    EXPECT_TRUE(root.firstChild().isNull());
    EXPECT_FALSE(carga->isSpecified("Numero"));
}

TEST_F(LogisticsRecord, EmptyTextZeroAndFalseAreStillWritten) {
    // Even a null QString counts as an assignment. It gives an empty Numero element, not a missing
    // one.
    carga->setString("Numero", QString());
    carga->setInteger("Protocolo", 0);
    carga->setBoolean("Ativo", false);
    carga->setDouble("Fator", 0.0);
    const QDomElement root = written();
    // The assignments ran Numero, Protocolo, Ativo, Fator, but the output follows the registered
    // element order.
    EXPECT_EQ(childNames(root), (QStringList{"Ativo", "Fator", "Numero", "Protocolo"}));
    EXPECT_EQ(root.firstChildElement("Ativo").text().toStdString(), "false");
    EXPECT_EQ(root.firstChildElement("Fator").text().toStdString(), "0");
    EXPECT_EQ(root.firstChildElement("Protocolo").text().toStdString(), "0");
    EXPECT_TRUE(root.firstChildElement("Numero").text().isEmpty());
    EXPECT_TRUE(carga->isSpecified("Numero"));
}

TEST_F(LogisticsRecord, ElementsInOrdinalAlphabeticalOrderAndQualified) {
    // The elements are read from the class registered as Carga2, the data class behind the XML
    // name Carga. The list is the complete wire order, against which the partial output further
    // down can be understood.
    const QStringList names = [] {
        QStringList out;
        for (const ElementInfo& e : testContract().classes.findClass("Carga2").elements) out << e.name;
        return out;
    }();
    // Ordinal comparison puts a name before a longer one that starts with it, hence Situacao
    // before SituacaoAnterior.
    EXPECT_EQ(names, (QStringList{"Arquivo", "Ativo", "Codigos", "Data", "Extra", "Fator", "Filial", "Itens", "Nomes",
                                  "Numero", "Peso", "Protocolo", "Quantidade", "Situacao", "SituacaoAnterior", "Valor"}));
    carga->setString("Numero", "N1");
    carga->setInteger("Quantidade", 3);
    carga->setEnum("Situacao", "Encerrada");
    const QDomElement root = written();
    EXPECT_EQ(childNames(root), (QStringList{"Numero", "Quantidade", "Situacao"}));
    for (QDomElement c = root.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        EXPECT_EQ(c.namespaceURI().toStdString(), kCargaNs) << c.localName().toStdString();
    EXPECT_EQ(root.firstChildElement("Situacao").text().toStdString(), "Encerrada");
}

TEST_F(LogisticsRecord, ValuesTravelExactly) {
    // Thirty significant digits are far more than a double can hold, so this passes only if the
    // decimal is kept as text or in another exact form throughout.
    carga->setDecimal("Peso", TXSDecimal::fromString("12345678901234567890.1234567890"));
    // Both the milliseconds and the offset must survive. A conversion to UTC would write
    // 11:30:05.250Z, the same instant but a different text.
    carga->setDateTime("Data", TXSDateTime::fromString("2026-12-15T08:30:05.250-03:00"));
    carga->setInteger("Protocolo", 9007199254740993LL);  // not representable as a double
    carga->setDouble("Fator", 0.1);
    // The length is given because the data starts with a zero byte, and a constructor that looks
    // for the terminator would yield an empty array.
    carga->setBytes("Arquivo", QByteArray("\x00\x01\xff", 3));
    carga->setVariant("Extra", QVariant(42));
    EXPECT_EQ(std::get<TXSDecimal>(carga->value("Peso")).toString().toStdString(), "12345678901234567890.1234567890");
    // The offset is in seconds: three hours west is -10800.
    EXPECT_EQ(std::get<TXSDateTime>(carga->value("Data")).asDateTime().offsetFromUtc(), -3 * 3600);
    EXPECT_EQ(std::get<qint64>(carga->value("Protocolo")), 9007199254740993LL);
    const QDomElement root = written();
    EXPECT_EQ(root.firstChildElement("Peso").text().toStdString(), "12345678901234567890.1234567890");
    EXPECT_EQ(root.firstChildElement("Data").text().toStdString(), "2026-12-15T08:30:05.250-03:00");
    EXPECT_EQ(root.firstChildElement("Protocolo").text().toStdString(), "9007199254740993");
    // The shortest text that reads back as the same double is expected, not the longer expansion
    // 0.1000000000000000055.
    EXPECT_EQ(root.firstChildElement("Fator").text().toStdString(), "0.1");
    EXPECT_EQ(QByteArray::fromBase64(root.firstChildElement("Arquivo").text().toLatin1()), QByteArray("\x00\x01\xff", 3));
    const QDomElement extra = root.firstChildElement("Extra");
    // The element is declared without a concrete type, so the type of the value has to travel with
    // it. A QVariant holding an int is marked xsd:int.
    EXPECT_EQ(extra.attributeNS("http://www.w3.org/2001/XMLSchema-instance", "type").toStdString(), "xsd:int");
    EXPECT_EQ(extra.text().toStdString(), "42");
}

TEST_F(LogisticsRecord, ListsWithTheirItemElementNamesAndNamespaces) {
    carga->appendInteger("Codigos", 7);
    carga->appendInteger("Codigos", -1);
    carga->appendString("Nomes", "a");
    // appendRecord creates the record inside the list and returns a reference to it, so it is
    // filled in place after being appended.
    TRemotable& item = carga->appendRecord("Itens");
    item.setInteger("Codigo", 5);
    carga->appendRecord("Itens").setString("Descricao", "segundo");
    ASSERT_EQ(carga->items("Itens").size(), 2u);
    // The list holds its records through unique_ptr, so the first reference must still point to
    // the same object after a second append.
    EXPECT_EQ(std::get<std::unique_ptr<TRemotable>>(carga->items("Itens")[0]).get(), &item);
    const QDomElement root = written();

    // The list element belongs to the record's namespace, while its simple items belong to the
    // arrays namespace. The record items further down stay in the record's own namespace. Reading
    // or writing both levels with one namespace would break one of these cases.
    const QDomElement codigos = root.firstChildElement("Codigos");
    EXPECT_EQ(codigos.namespaceURI().toStdString(), kCargaNs);
    EXPECT_EQ(childNames(codigos), (QStringList{"int", "int"}));
    EXPECT_EQ(codigos.firstChildElement().namespaceURI().toStdString(), kArraysNs);
    EXPECT_EQ(codigos.lastChildElement().text().toStdString(), "-1");
    EXPECT_EQ(root.firstChildElement("Nomes").firstChildElement().localName().toStdString(), "string");
    EXPECT_EQ(root.firstChildElement("Nomes").firstChildElement().namespaceURI().toStdString(), kArraysNs);

    const QDomElement itens = root.firstChildElement("Itens");
    EXPECT_EQ(childNames(itens), (QStringList{"Item", "Item"}));
    EXPECT_EQ(itens.firstChildElement().namespaceURI().toStdString(), kCargaNs);
    // Each item follows the rule of assigned elements by itself: the first has only Codigo, the
    // second only Descricao.
    EXPECT_EQ(childNames(itens.firstChildElement()), QStringList{"Codigo"});
    EXPECT_EQ(childNames(itens.lastChildElement()), QStringList{"Descricao"});

    EXPECT_EQ(testContract().classes.arrayItemName(carga->classInfo(), "Codigos").toStdString(), "int");
    // List types are found by name and namespace together. ArrayOfint exists in the arrays
    // namespace, and the same name under the Carga namespace gives an empty result.
    EXPECT_EQ(testContract().classes.classOf("ArrayOfint", kArraysNs).kind, TypeKind::List);
    EXPECT_TRUE(testContract().classes.classesOf("ArrayOfint", kCargaNs).empty());
}

// Nil is a third state beside absent and filled: the element is written, without content, and
// marked with xsi:nil.
TEST_F(LogisticsRecord, NestedRecordsInTheirOwnNamespaceAndNil) {
    carga->setRecord("Filial").setString("Nome", "Matriz");
    carga->setNil("SituacaoAnterior");
    carga->setNil("Valor");
    EXPECT_TRUE(carga->isNil("Valor"));
    EXPECT_FALSE(carga->isNil("Filial"));
    QDomElement root = written();
    EXPECT_EQ(root.firstChildElement("Filial").firstChildElement("Nome").text().toStdString(), "Matriz");
    const char* const xsi = "http://www.w3.org/2001/XMLSchema-instance";
    EXPECT_EQ(root.firstChildElement("SituacaoAnterior").attributeNS(xsi, "nil").toStdString(), "true");
    EXPECT_EQ(root.firstChildElement("Valor").attributeNS(xsi, "nil").toStdString(), "true");

    // Filial was filled above, so setNil must also drop the nested record. If Nome survived, the
    // element would be nil and have content at the same time, which XML Schema does not allow.
    carga->setNil("Filial");
    root = written();
    EXPECT_EQ(root.firstChildElement("Filial").attributeNS(xsi, "nil").toStdString(), "true");
    EXPECT_TRUE(root.firstChildElement("Filial").firstChild().isNull());
}

// One refused assignment: a label for the failure output, the call to try, and the exact message
// expected from the exception.
struct WrongAssignment {
    const char* name;
    std::function<void(TRemotable&)> assign;
    const char* message;
};

TEST_F(LogisticsRecord, WrongElementsAndValuesAreClearErrors) {
    // The table covers unknown names, mismatched types, values outside an enumeration or range,
    // and nil where it is not permitted. No conversion is attempted: the text "1" is refused for a
    // long although it could be parsed. 2147483648 is one more than the largest int, 2147483647.
    const WrongAssignment cases[] = {
        {"unknown element", [](TRemotable& r) { r.setString("Numeros", "x"); }, "Carga has no element \"Numeros\""},
        {"text into long", [](TRemotable& r) { r.setString("Protocolo", "1"); },
         "Element Carga.Protocolo is of type long and cannot take a text"},
        {"integer into string", [](TRemotable& r) { r.setInteger("Numero", 1); },
         "Element Carga.Numero is of type string and cannot take an integer"},
        {"decimal into int", [](TRemotable& r) { r.setDecimal("Quantidade", TXSDecimal::fromInteger(1)); },
         "Element Carga.Quantidade is of type int and cannot take a decimal"},
        {"unknown identifier", [](TRemotable& r) { r.setEnum("Situacao", "Cancelada"); },
         "\"Cancelada\" is not a value of SituacaoCarga"},
        {"int out of range", [](TRemotable& r) { r.setInteger("Quantidade", 2147483648LL); },
         "2147483648 does not fit in element Quantidade (int)"},
        {"text into list of int", [](TRemotable& r) { r.appendString("Codigos", "1"); },
         "Element Carga.Codigos is not a list of string"},
        {"record into list of string", [](TRemotable& r) { r.appendRecord("Nomes"); },
         "Element Carga.Nomes is not a list of records"},
        {"nil into value", [](TRemotable& r) { r.setNil("Protocolo"); }, "Element Carga.Protocolo cannot be nil"},
        {"nested record into text", [](TRemotable& r) { r.setRecord("Numero"); },
         "Element Carga.Numero is of type string and cannot take a record"},
    };
    for (const WrongAssignment& c : cases) {
        try {
            c.assign(*carga);
            // Reached only when nothing was thrown. ADD_FAILURE does not end the test, so the
            // remaining cases still run.
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message().toStdString(), c.message) << c.name;
        }
    }
    // The cases share one record, so a single look at the end covers them all. A setter has to
    // validate before it marks the element as assigned, otherwise a child would show up here.
    EXPECT_TRUE(written().firstChild().isNull()) << "a refused assignment leaves the record as it was";
}

TEST(XmlText, SpecialControlAndNonAsciiCharactersRoundTrip) {
    // The carriage returns matter most: an XML parser turns a literal CRLF or CR into LF, so they
    // survive only if written as character references. The sequence ]]> may not stand unescaped in
    // text, and the emoji takes two UTF-16 units that must stay together.
    const QString text = QString::fromUtf8("<a & b> \"q\" 'x' ]]> \ttab\r\nCRLF\rCR é ü ção 中文 😀");
    auto carga = createRecord(testContract().classes, "Carga", kCargaNs);
    // The same text goes through a plain element, a list item and a variant, since each of the
    // three setters must lead to the same escaping.
    carga->setString("Numero", text);
    carga->appendString("Nomes", text);
    carga->setVariant("Extra", text);
    const QDomDocument doc = parseXml(recordDocument(*carga, testContract().classes));
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.firstChildElement("Numero").text(), text);
    EXPECT_EQ(root.firstChildElement("Nomes").firstChildElement().text(), text);
    EXPECT_EQ(root.firstChildElement("Extra").text(), text);
}

TEST(XmlText, CharactersXmlCannotCarryAreRefused) {
    auto carga = createRecord(testContract().classes, "Carga", kCargaNs);
    // Two control characters, half a surrogate pair and the noncharacter U+FFFE: XML 1.0 permits
    // none of them, not even as character references. They are refused on assignment, before any
    // document is written.
    for (const QString& bad : {QStringLiteral("a\x01"), QStringLiteral("\x1f"), QString(QChar(0xD800)), QString(QChar(0xFFFE))}) {
        EXPECT_THROW(carga->setString("Numero", bad), platform::Exception);
        EXPECT_THROW(carga->appendString("Nomes", bad), platform::Exception);
        EXPECT_THROW(carga->setVariant("Extra", bad), platform::Exception);
    }
    try {
        carga->setString("Numero", QStringLiteral("x\x02"));
    } catch (const platform::Exception& e) {
        // The message gives the element and the code point in four hexadecimal digits, as the
        // character itself would be invisible.
        EXPECT_EQ(e.message().toStdString(), "The value of Numero holds a character that XML cannot carry (U+0002)");
    }
}

// An input text and the canonical form expected from it.
struct DecimalCase {
    const char* text;
    const char* canonical;  // nullptr: refused
};

TEST(Decimal, ExactTextValidatedAndCanonical) {
    const DecimalCase cases[] = {
        {"12.50", "12.50"},   {"+3", "3"},          {"-0.0", "0.0"},  {".5", "0.5"},     {"007.10", "7.10"},
        {" 1 ", "1"},         {"-12", "-12"},       {"5.", "5"},      {"1e5", nullptr},  {"1,5", nullptr},
        {"", nullptr},        {".", nullptr},       {"--1", nullptr}, {"NaN", nullptr},
        {"\n\t-12.5 ", "-12.5"}, {"1E-7", nullptr},    {"1 000", nullptr},
        {"-0", "0"},          {"000", "0"},         {"-.5", "-0.5"},  {"+.50", "0.50"},  {"-007", "-7"},
        {"+-1", nullptr},     {"1.2.3", nullptr},   {"-", nullptr},
        // Digits of other scripts are no XML Schema digits (Arabic-Indic one, fullwidth two).
        {"\u0661", nullptr},    {"1\uFF12", nullptr},
    };
    for (const DecimalCase& c : cases) {
        if (c.canonical) {
            EXPECT_EQ(TXSDecimal::fromString(QString::fromUtf8(c.text)).toString().toStdString(), c.canonical) << c.text;
        } else {
            EXPECT_THROW(TXSDecimal::fromString(QString::fromUtf8(c.text)), platform::Exception) << c.text;
        }
    }
}

TEST(Decimal, ThirtyEightDigitsAreKeptAndAMillionAreRefusedWithAShortMessage) {
    const QString digits38 = QStringLiteral("12345678901234567890123456.789012345678");
    EXPECT_EQ(TXSDecimal::fromString(digits38).toString(), digits38);
    EXPECT_EQ(TXSDecimal::fromString(QString(TXSDecimal::kMaxDigits, u'9')).toString().size(), TXSDecimal::kMaxDigits);
    try {
        TXSDecimal::fromString(QString(1'000'000, u'7'));
        ADD_FAILURE() << "a million digits were taken";
    } catch (const platform::Exception& error) {
        EXPECT_LT(error.message().size(), 200) << error.what();
        EXPECT_TRUE(error.message().contains("(1000000 characters)")) << error.what();
    }
}

TEST(DateTime, XmlSchemaTextKeepsItsDigitsAndZoneExactly) {
    struct Case {
        const char* text;
        const char* kept;  // nullptr: refused
    };
    const Case cases[] = {
        {"2026-01-31T23:59:59Z", "2026-01-31T23:59:59Z"},
        {"2026-01-31T23:59:59", "2026-01-31T23:59:59"},
        {"2026-01-31T23:59:59.5+05:30", "2026-01-31T23:59:59.5+05:30"},
        {"2026-12-15T08:30:00.1234567-03:00", "2026-12-15T08:30:00.1234567-03:00"},
        {"2026-12-15T08:30:00.999999Z", "2026-12-15T08:30:00.999999Z"},
        {"9999-12-31T23:59:59.9999999", "9999-12-31T23:59:59.9999999"},
        {"2026-12-15T08:30:00.000+00:00", "2026-12-15T08:30:00.000+00:00"},
        // In a daylight-saving gap of Sao Paulo's clocks, but written with its own offset.
        {"2018-11-04T00:30:00-03:00", "2018-11-04T00:30:00-03:00"},
        {"\n  2024-02-29T10:00:00+14:00 \t", "2024-02-29T10:00:00+14:00"},
        {"2026-01-31T24:00:00", "2026-01-31T24:00:00"},
        {"2026-02-30T00:00:00", nullptr},
        {"2025-02-29T00:00:00", nullptr},
        {"2026-01-31", nullptr},
        {"31/01/2026 10:00", nullptr},
        {"2026-01-31T25:00:00", nullptr},
        {"2026-01-31T24:00:01", nullptr},
        {"2026-01-31T10:00:60", nullptr},
        {"2026-12-15T08:30:00+99:99", nullptr},
        {"2026-12-15T08:30:00+14:30", nullptr},
        {"2026-12-15T08:30:00-03:60", nullptr},
        {"0000-01-01T00:00:00", nullptr},
        {"2026-12-15T08:30:00.", nullptr},
        {"2026-12-15 T08:30:00", nullptr},
        {"12026-01-01T00:00:00Z", "12026-01-01T00:00:00Z"},
        {"-0001-01-01T00:00:00", "-0001-01-01T00:00:00"},
        {"2000-02-29T00:00:00", "2000-02-29T00:00:00"},
        {"1900-02-29T00:00:00", nullptr},
        {"2100-02-29T00:00:00", nullptr},
        {"02026-01-01T00:00:00", nullptr},
        {"026-01-01T00:00:00", nullptr},
        {"2026-1-15T08:30:00", nullptr},
        {"2026-12-15T08:30:00+0300", nullptr},
        {"2026-12-15T08:30:00Z+03:00", nullptr},
        {"2026-12-15T08:30:00+03:00Z", nullptr},
        {"2026-12-15T08:30:00.5.5", nullptr},
        // Digits of other scripts are no XML Schema digits (Arabic-Indic, fullwidth).
        {"\u0662\u0660\u0662\u0666-01-31T23:59:59", nullptr},
        {"2026-01-31T23:59:\uFF15\uFF19", nullptr},
    };
    for (const Case& c : cases) {
        if (c.kept) {
            EXPECT_EQ(TXSDateTime::fromString(QString::fromUtf8(c.text)).toString().toStdString(), c.kept) << c.text;
        } else {
            EXPECT_THROW(TXSDateTime::fromString(QString::fromUtf8(c.text)), platform::Exception) << c.text;
        }
    }
    EXPECT_EQ(TXSDateTime::fromDateTime(QDateTime(QDate(2026, 2, 1), QTime(7, 0), Qt::UTC)).toString().toStdString(),
              "2026-02-01T07:00:00Z");
    EXPECT_THROW(TXSDateTime::fromDateTime(QDateTime()), platform::Exception);
}

TEST(DateTime, AsQDateTimeKeepsTheWrittenClockAndOffsetToTheMillisecond) {
    const QDateTime zoned = TXSDateTime::fromString("2018-11-04T00:30:00.1239-03:00").asDateTime();
    EXPECT_EQ(zoned.offsetFromUtc(), -3 * 3600);
    EXPECT_EQ(zoned.toUTC(), QDateTime(QDate(2018, 11, 4), QTime(3, 30, 0, 123), Qt::UTC));
    const QDateTime clock = TXSDateTime::fromString("2026-12-15T08:30:00").asDateTime();
    EXPECT_EQ(clock.date(), QDate(2026, 12, 15));
    EXPECT_EQ(clock.time(), QTime(8, 30));
    EXPECT_EQ(TXSDateTime::fromString("2026-01-31T24:00:00Z").asDateTime(), QDateTime(QDate(2026, 2, 1), QTime(0, 0), Qt::UTC));
}

TEST(Wrappers, ResultAndPageWrappersByTheGenericRules) {
    const auto& classes = testContract().classes;
    const TypeInfo& boolean = classes.classOf("RetornoOfboolean", kWrappersNs);
    QStringList names;
    for (const ElementInfo& e : boolean.elements) names << e.name;
    EXPECT_EQ(names, (QStringList{"CodigoMensagem", "DataRetorno", "Mensagem", "Objeto", "Status"}));
    // Index 3 is Objeto in the order checked just above. Its attributes depend on the wrapped
    // type: Optional alone for boolean, Optional and Nillable for string.
    EXPECT_EQ(boolean.elements[3].attributes, unsigned(Optional)) << "a wrapped boolean is never nil";
    EXPECT_EQ(classes.classOf("RetornoOfstring", kWrappersNs).elements[3].attributes, unsigned(Optional | Nillable));
    const TypeInfo& page = classes.classOf("PaginacaoOfItemAbCdEfGh", kWrappersNs);
    ASSERT_EQ(page.elements.size(), 2u);
    EXPECT_EQ(page.elements[0].name.toStdString(), "Itens");
    EXPECT_EQ(page.elements[0].kind, XSKind::List);
    // Pointers are compared, so the list must refer to the registered Item description itself and
    // not to an equal copy.
    EXPECT_EQ(page.elements[0].itemType, &classes.classOf("Item", kCargaNs));
    EXPECT_EQ(classes.arrayItemName(page, "Itens").toStdString(), "Item");
    const TypeInfo& pageResult = classes.classOf("RetornoOfPaginacaoOfItemAbCdEfGh51p1vPsU", kWrappersNs);
    // The wrappers nest: the Objeto of this result is the page type checked above, again by
    // identity.
    EXPECT_EQ(pageResult.elements[3].type, &page);
    EXPECT_EQ(pageResult.elements[3].attributes, unsigned(Optional | Nillable));

    auto retorno = createRecord(classes, "RetornoOfboolean", kWrappersNs);
    retorno->setBoolean("Objeto", true);
    const QDomDocument doc = parseXml(recordDocument(*retorno, classes));
    EXPECT_EQ(childNames(doc.documentElement()), QStringList{"Objeto"});
}

TEST(Twins, LookupFindsTheDataClassFirstThenItsElementTwin) {
    // One XML name and namespace stand for two classes here. The order is part of the contract:
    // code that takes the first match gets the record, not the element class.
    const auto found = testContract().classes.classesOf("Carga", kCargaNs);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->className.toStdString(), "Carga2");
    EXPECT_EQ(found[0]->kind, TypeKind::Record);
    EXPECT_EQ(found[1]->className.toStdString(), "Carga");
    EXPECT_EQ(found[1]->kind, TypeKind::Element);
    // A record made from the element class has the data class's elements.
    TRemotable twin(*found[1]);
    twin.setString("Numero", "x");
    EXPECT_TRUE(twin.isSpecified("Numero"));
}

}  // namespace

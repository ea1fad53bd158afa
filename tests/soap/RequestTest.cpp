// Request envelopes: document/literal and rpc/encoded bodies, parameter information of the
// logistics rules, and the conventions of the smaller services on the wire.
#include "TestContract.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/Serializer.h"

#include <gtest/gtest.h>

using namespace platform::soap;
using namespace soaptest;

namespace {

const char* const kEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
const char* const kXsi = "http://www.w3.org/2001/XMLSchema-instance";

// A request ready to be filled: the tests set values on params, then call body. The members are
// initialized in the order of declaration, and op is looked up through intf, so intf must stay
// ahead of op and op ahead of params. The references require the registries to outlive the
// request.
struct Request {
    const InterfaceInfo& intf;
    const OperationInfo& op;
    TRemotable params;
    const TRemotableClassRegistry& classes;

    Request(Registries& r, const char* intfName, const char* opName)
        : intf(r.interfaces.interfaceInfo(intfName)), op(intf.operation(opName)), params(op.parameters), classes(r.classes) {}

    // The operation's body element.
    QDomElement body() {
        // The envelope is built anew on each call, from the values params holds at that moment.
        doc = parseXml(requestEnvelope(intf, op, params, classes));
        const QDomElement envelope = doc.documentElement();
        EXPECT_EQ(envelope.namespaceURI().toStdString(), kEnvelopeNs);
        EXPECT_EQ(envelope.localName().toStdString(), "Envelope");
        // The first child has to be Body, so an envelope that began with a Header would fail here.
        const QDomElement soapBody = envelope.firstChildElement();
        EXPECT_EQ(soapBody.localName().toStdString(), "Body");
        return soapBody.firstChildElement();
    }
    // Holds the parsed tree while a test walks the element returned by body.
    QDomDocument doc;
};

// The expected registration of one parameter; an empty itemName means that no array item name is
// registered.
struct ParamInfoCase {
    const char* param;
    unsigned attributes;
    const char* ns;
    const char* itemName;
};

TEST(LogisticsParameters, RegisteredByTheParameterRules) {
    const OperationInfo& op = testContract().interfaces.interfaceInfo("ITeste").operation("Enviar");
    // The namespace follows the parameter's type: a record, an enumeration and a list bring their
    // own, while nome and valor take that of the service. The enumeration and arquivo are not
    // nillable.
    const ParamInfoCase cases[] = {
        {"carga", Nillable, kCargaNs, ""},
        {"nome", Nillable, "http://tempuri.org/", ""},
        {"codigos", Nillable, kArraysNs, "int"},
        {"situacao", 0, kEnumNs, ""},
        {"valor", Nillable, "http://tempuri.org/", ""},
        {"arquivo", 0, "http://schemas.microsoft.com/Message", ""},
        {"EnviarResult", Optional | Nillable, kWrappersNs, ""},
    };
    for (const ParamInfoCase& c : cases) {
        const ParamRegistration* r = op.registration(c.param);
        // ASSERT ends the test on a missing registration, because the next lines dereference the
        // pointer.
        ASSERT_NE(r, nullptr) << c.param;
        EXPECT_EQ(r->attributes, c.attributes) << c.param;
        EXPECT_EQ(r->ns.toStdString(), c.ns) << c.param;
        EXPECT_EQ(r->arrayItemName.toStdString(), c.itemName) << c.param;
    }
    EXPECT_EQ(op.registration("protocolo"), nullptr) << "a plain int parameter registers nothing";
    EXPECT_EQ(op.result.name.toStdString(), "EnviarResult");
    EXPECT_EQ(op.result.attributes, unsigned(Optional | Nillable));
}

TEST(DocumentLiteral, OneBodyElementNamedAfterTheOperationWithTheParametersInOrder) {
    Request r(testContract(), "ITeste", "Enviar");
    // setRecord returns the record held inside params, so filling it afterwards changes the
    // request.
    TRemotable& carga = r.params.setRecord("carga");
    carga.setString("Numero", "C-1");
    r.params.setInteger("protocolo", 12);
    r.params.appendInteger("codigos", 1);
    r.params.appendInteger("codigos", 2);
    r.params.setEnum("situacao", "Nova");
    const QDomElement body = r.body();
    EXPECT_EQ(body.localName().toStdString(), "Enviar");
    EXPECT_EQ(body.namespaceURI().toStdString(), "http://tempuri.org/");
    // All seven parameters are sent though only carga, protocolo, codigos and situacao were
    // assigned. Unlike the elements of a logistics record, an unassigned parameter is not left
    // out: nome goes empty and valor goes nil.
    EXPECT_EQ(childNames(body), (QStringList{"carga", "protocolo", "nome", "codigos", "situacao", "valor", "arquivo"}));
    const QDomElement cargaElement = body.firstChildElement("carga");
    // The parameter element takes the namespace of the service, and only its children take that of
    // the record type. Both levels must be kept apart when the record is written as a parameter.
    EXPECT_EQ(cargaElement.namespaceURI().toStdString(), "http://tempuri.org/");
    EXPECT_EQ(cargaElement.firstChildElement().namespaceURI().toStdString(), kCargaNs);
    EXPECT_EQ(cargaElement.firstChildElement().text().toStdString(), "C-1");
    EXPECT_EQ(body.firstChildElement("protocolo").text().toStdString(), "12");
    EXPECT_EQ(childNames(body.firstChildElement("codigos")), (QStringList{"int", "int"}));
    EXPECT_EQ(body.firstChildElement("situacao").text().toStdString(), "Nova");
    EXPECT_EQ(body.firstChildElement("nome").text().toStdString(), "") << "an unassigned text is sent empty";
    EXPECT_EQ(body.firstChildElement("valor").attributeNS(kXsi, "nil").toStdString(), "true");
    EXPECT_EQ(r.intf.soapActionOf("Enviar").toStdString(), "http://tempuri.org/ITeste/Enviar");
}

TEST(TripProgramming, AViagemAlwaysCarriesItsValueElements) {
    auto viagem = createRecord(smallerContracts().classes, "Viagem", "https://ravex.example.com/sivirafull/Service.asmx");
    QDomDocument doc = parseXml(recordDocument(*viagem, smallerContracts().classes));
    // These eighteen elements are written without any assignment, unlike those of Carga, which
    // stay out until set. EstimativaInicio stands before EstimativaFim, so the order is the
    // declared one.
    const QStringList values{"EstimativaInicio", "EstimativaFim", "IdCliente", "IdEmbarcador", "IdUnidade",
                             "IdCooperativa", "IdTransportadora", "TemperaturaMinima", "TemperaturaMaxima", "Peso",
                             "Valor", "Cubagem", "ViagemPrioritaria", "QtdCaixas", "PossuiOrdemEspecial",
                             "InicioCarregamento", "FimCarregamento", "InicioPreFrio"};
    EXPECT_EQ(childNames(doc.documentElement()), values);
    const QDomElement root = doc.documentElement();
    // The default depends on the element's type: this one gives 0, whereas PossuiOrdemEspecial
    // gives false.
    EXPECT_EQ(root.firstChildElement("ViagemPrioritaria").text().toStdString(), "0");
    EXPECT_EQ(root.firstChildElement("QtdCaixas").text().toStdString(), "0");
    EXPECT_EQ(root.firstChildElement("PossuiOrdemEspecial").text().toStdString(), "false");
    EXPECT_EQ(root.firstChildElement("IdCliente").text().toStdString(), "0");
    EXPECT_EQ(root.firstChildElement("EstimativaInicio").attributeNS(kXsi, "nil").toStdString(), "true")
        << "a date never assigned has no value to send";

    // Elements outside the list of values still appear only once assigned, and an empty text is
    // enough for that.
    viagem->setString("Placa", "ABC1D23");
    viagem->setString("Observacoes", "");
    viagem->setNil("IdCliente");
    viagem->setDateTime("EstimativaInicio", TXSDateTime::fromString("2026-12-15T06:00:00-03:00"));
    doc = parseXml(recordDocument(*viagem, smallerContracts().classes));
    const QStringList names = childNames(doc.documentElement());
    // Four elements were set, but IdCliente and EstimativaInicio were already being written. Only
    // Placa and Observacoes are new: 18 + 2 = 20.
    EXPECT_EQ(names.size(), values.size() + 2);
    EXPECT_LT(names.indexOf("Observacoes"), names.indexOf("Placa")) << "declared order, not alphabetical";
    // An explicit nil replaces the default 0 that IdCliente had in the first document.
    EXPECT_EQ(doc.documentElement().firstChildElement("IdCliente").attributeNS(kXsi, "nil").toStdString(), "true");
    EXPECT_EQ(doc.documentElement().firstChildElement("EstimativaInicio").text().toStdString(), "2026-12-15T06:00:00-03:00");
}

TEST(TripProgramming, ByteAndSmallintElementsKeepTheirRanges) {
    auto item = createRecord(smallerContracts().classes, "Item", "https://ravex.example.com/sivirafull/Service.asmx");
    // A byte is unsigned here, from 0 to 255, so both neighbours of the range are refused. In
    // Entrega the element of the same name is a smallint, from -32768 to 32767.
    item->setInteger("Sequencia", 255);
    EXPECT_THROW(item->setInteger("Sequencia", 256), platform::Exception);
    EXPECT_THROW(item->setInteger("Sequencia", -1), platform::Exception);
    auto entrega = createRecord(smallerContracts().classes, "Entrega", "https://ravex.example.com/sivirafull/Service.asmx");
    entrega->setInteger("Sequencia", -32768);
    EXPECT_THROW(entrega->setInteger("Sequencia", 32768), platform::Exception);
}

TEST(TripProgramming, EmbeddedDataSetSchemaTravelsAsAnXmlSchemaReference) {
    // The record is created by class name and not by XML name and namespace as in the tests above.
    auto dataSet = createRecordOfClass(smallerContracts().classes, "ReturnDataset2");
    // setXml parses its text on assignment, so markup with mismatched tags is refused at once and
    // cannot spoil an envelope later.
    EXPECT_THROW(dataSet->setXml("schema", "<xs:schema><unclosed></xs:schema>"), platform::Exception);
    dataSet->setXml("schema", R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" id="NewDataSet">)"
                              R"(<xs:element name="Table1"/></xs:schema>)");
    const QDomDocument doc = parseXml(recordDocument(*dataSet, smallerContracts().classes));
    // The element itself is named schema in the XML Schema namespace, and the assigned document
    // sits one level below it. That is why the id is read from its first child and not from the
    // element.
    const QDomElement schema = doc.documentElement().firstChildElement();
    EXPECT_EQ(schema.localName().toStdString(), "schema");
    EXPECT_EQ(schema.namespaceURI().toStdString(), "http://www.w3.org/2001/XMLSchema");
    const QDomElement document = schema.firstChildElement();
    EXPECT_EQ(document.attribute("id").toStdString(), "NewDataSet");
    EXPECT_EQ(document.firstChildElement().attribute("name").toStdString(), "Table1");
}

TEST(PlainHttpVariants, ParametersTravelAsTypedTextInAnRpcBody) {
    Request http(smallerContracts(), "SiviraFullWebServiceHttpPost", "CancelarViagem");
    // In this interface the identifier is declared as text, while the Soap interface below
    // declares it as an integer and refuses a text. Code for one cannot fill the parameters of the
    // other unchanged.
    http.params.setString("IdViagem", "77");
    const QDomElement body = http.body();
    EXPECT_EQ(body.localName().toStdString(), "CancelarViagem");
    EXPECT_EQ(body.namespaceURI().toStdString(), "https://ravex.example.com/sivirafull/Service.asmx");
    const QDomElement id = body.firstChildElement("IdViagem");
    // In an rpc body only the operation element has a namespace. The parameter has none and states
    // its type in xsi:type.
    EXPECT_TRUE(id.namespaceURI().isEmpty());
    EXPECT_EQ(id.attributeNS(kXsi, "type").toStdString(), "xsd:string");
    EXPECT_EQ(id.text().toStdString(), "77");

    Request soap(smallerContracts(), "SiviraFullWebServiceSoap", "CancelarViagem");
    soap.params.setInteger("IdViagem", 77);
    EXPECT_THROW(soap.params.setString("IdViagem", "77"), platform::Exception);
    const QDomElement soapId = soap.body().firstChildElement("IdViagem");
    EXPECT_EQ(soapId.namespaceURI().toStdString(), "https://ravex.example.com/sivirafull/Service.asmx");
    // The literal form is the reverse: the parameter is qualified, and its type is known from the
    // contract, so none is sent.
    EXPECT_FALSE(soapId.hasAttributeNS(kXsi, "type"));
}

TEST(CardPayment, FieldsRepeatDirectlyUnderTheRequestUnqualified) {
    Request r(smallerContracts(), "WSTransacional", "execute");
    // arg0 is the single parameter, and the repeated fields are records appended to it one at a
    // time.
    TRemotable& request = r.params.setRecord("arg0");
    request.setString("context", "ctx");
    for (const char* key : {"a", "b", "c"}) {
        TRemotable& field = request.appendRecord("fields");
        field.setString("key", key);
        field.setString("value", QString::fromLatin1(key).toUpper());
    }
    const QDomElement body = r.body();
    EXPECT_EQ(body.namespaceURI().toStdString(), "https://pamcard.example.com");
    const QDomElement arg0 = body.firstChildElement();
    EXPECT_EQ(arg0.localName().toStdString(), "arg0");
    EXPECT_TRUE(arg0.namespaceURI().isEmpty());
    // The list has no element of its own: each item becomes a fields element directly under arg0.
    // The logistics lists differ, with one wrapping element around their items.
    EXPECT_EQ(childNames(arg0), (QStringList{"context", "fields", "fields", "fields"}));
    for (QDomElement c = arg0.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        EXPECT_TRUE(c.namespaceURI().isEmpty()) << c.localName().toStdString();
    const QDomElement last = arg0.lastChildElement();
    EXPECT_EQ(childNames(last), (QStringList{"key", "value"}));
    // The last pair was built from "c", so its value is the upper-case "C".
    EXPECT_EQ(last.firstChildElement("value").text().toStdString(), "C");
    EXPECT_TRUE(last.firstChildElement("key").namespaceURI().isEmpty());
}

TEST(RpcEncoded, PostalCodeLookupBody) {
    Request r(smallerContracts(), "ISDMCep", "ConsultaEndereco");
    r.params.setString("endereco", "Av. Paulista");
    r.params.setInteger("limit", 10);
    const QDomElement body = r.body();
    EXPECT_EQ(body.namespaceURI().toStdString(), "urn:U_SDM-ISDMCep");
    // The encoding style is declared on the Body element, the parent of the operation, and not on
    // the operation itself.
    EXPECT_EQ(body.parentNode().toElement().attributeNS(kEnvelopeNs, "encodingStyle").toStdString(),
              "http://schemas.xmlsoap.org/soap/encoding/");
    // Two parameters were set, yet seven are sent in declared order, so unassigned parameters are
    // not dropped in rpc bodies either.
    EXPECT_EQ(childNames(body), (QStringList{"pHashAut", "endereco", "bairro", "nome_munic", "uf", "limit", "pInfo"}));
    EXPECT_EQ(body.firstChildElement("limit").attributeNS(kXsi, "type").toStdString(), "xsd:int");
    EXPECT_EQ(body.firstChildElement("limit").text().toStdString(), "10");
}

TEST(RpcEncoded, OutParametersAreNotSent) {
    Request r(smallerContracts(), "ISDM", "AS_ApplyUpdates");
    // An empty QVariant is a valid assignment for Delta, and the element is still sent.
    r.params.setVariant("Delta", QVariant());
    // The comparison is exact, so an Out parameter in the request would fail it. ProviderName,
    // MaxErrors and OwnerData were never assigned and are sent all the same.
    EXPECT_EQ(childNames(r.body()), (QStringList{"ProviderName", "Delta", "MaxErrors", "OwnerData"}));
}

}  // namespace

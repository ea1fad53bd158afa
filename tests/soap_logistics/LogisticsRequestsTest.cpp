// Requests of the logistics interfaces as they travel: serialized, parsed back and compared
// element by element with what was assigned.
#include "tests/soap_logistics/LogisticsContracts.h"
#include "tests/soap_logistics/ReferenceListing.h"
#include "tests/soap_logistics/XmlTree.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/Serializer.h"

#include <gtest/gtest.h>

namespace soap_logistics {
namespace {

using namespace platform::soap;

const QString kService = QStringLiteral("http://tempuri.org/");

// Names in document order, so one comparison shows which elements were written and in what
// sequence.
std::vector<std::string> names(const XmlNode& node) {
    std::vector<std::string> out;
    for (const auto& n : node.childNames()) out.push_back(n.toStdString());
    return out;
}

// One request of an operation: its parameters, and what the serializer makes of them.
class Request {
public:
    // The members are initialized in the order of their declaration: op_ is looked up through
    // intf_, and params_ is built from the parameter record of op_. Keep that order when adding
    // members. An unknown interface or operation has to fail in these lookups, before anything is
    // sent.
    Request(const char* intf, const char* operation)
        : intf_(interfaces().interfaceInfo(intf)), op_(intf_.operation(operation)), params_(op_.parameters) {}

    // Handed out by reference so that a test can assign values, send, assign more and send again
    // on the same request.
    TRemotable& params() { return params_; }
    const OperationInfo& operation() const { return op_; }
    // Each call serializes the present state anew, parses the text and returns the operation
    // element inside the SOAP body. Tests therefore see only what really reached the XML, never
    // the record that was filled.
    XmlNode send() const { return bodyElement(parseXml(requestEnvelope(intf_, op_, params_, classes()))); }

private:
    // References into the shared registry, which must outlive the request; only the parameters
    // belong to it.
    const InterfaceInfo& intf_;
    const OperationInfo& op_;
    TRemotable params_;
};

TEST(LogisticsRequests, OperationsWithoutParametersSendAnEmptyOperationElement) {
    for (const char* op : {"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                           "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"}) {
        SCOPED_TRACE(op);
        // The element must still be there, named after the operation and in the service namespace,
        // although nothing lies within it.
        const XmlNode body = Request("ICargas", op).send();
        EXPECT_EQ(body.name.toStdString(), op);
        EXPECT_EQ(body.ns, kService);
        EXPECT_TRUE(body.children.empty());
    }
}

TEST(LogisticsRequests, ParametersTravelInOrderInTheInterfaceNamespace) {
    Request r("ICargas", "AverbarCarga");
    r.params().setInteger("protocoloIntegracaoCarga", 17);
    r.params().setInteger("codigoBooking", 3);
    r.params().setString("numeroBooking", "BK-1");
    // An assigned zero has to be written like another number. The next value holds characters that
    // XML must escape and that have to come back unchanged after parsing.
    r.params().setInteger("codigoOrdemServico", 0);
    r.params().setString("numeroOrgemServico", "OS <9> & co");
    r.params().setEnum("forma", "Provisoria");
    // The final zero must survive: "1234.50" is expected on the wire, not "1234.5".
    r.params().setDecimal("novoValorMercadoria", TXSDecimal::fromString("1234.50"));
    const XmlNode body = r.send();
    const std::vector<std::pair<std::string, std::string>> expected{
        {"protocoloIntegracaoCarga", "17"}, {"codigoBooking", "3"}, {"numeroBooking", "BK-1"},
        {"codigoOrdemServico", "0"}, {"numeroOrgemServico", "OS <9> & co"}, {"forma", "Provisoria"},
        {"novoValorMercadoria", "1234.50"}};
    // Parameters are compared by position, so the count must agree before the loop indexes the
    // children.
    ASSERT_EQ(body.children.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(body.children[i].name.toStdString(), expected[i].first);
        EXPECT_EQ(body.children[i].text.toStdString(), expected[i].second);
        EXPECT_EQ(body.children[i].ns, kService);
    }
}

TEST(LogisticsRequests, ByteStreamTravelsAsBase64AndDateTimeAsText) {
    Request cte("ICTe", "EnviarArquivoXMLCTe");
    // The bytes 0x01 and 0xff cannot stand in the XML as text: the first is not allowed in XML 1.0
    // and the second never occurs in UTF-8. They come through only if the content is encoded as
    // base64.
    const QByteArray file("<cteProc>\x01\xff</cteProc>", 17);
    cte.params().setBytes("arquivo", file);
    EXPECT_EQ(QByteArray::fromBase64(cte.send().child("arquivo").text.toLatin1()), file);

    Request mdfe("IMDFe", "AtualizarSituacaoMDFeAquaviario");
    mdfe.params().setString("chaveMDFe", "4123");
    mdfe.params().setEnum("statusMDFe", "Encerrado");
    // The offset is part of the expected text, so the time must not be converted to UTC or to the
    // local zone.
    mdfe.params().setDateTime("dataEvento", TXSDateTime::fromString("2024-03-05T10:20:30-03:00"));
    const XmlNode body = mdfe.send();
    // Only three of the six parameters were assigned. The others are written all the same, each in
    // its declared place, unlike the optional elements of a record.
    EXPECT_EQ(names(body), (std::vector<std::string>{"chaveMDFe", "statusMDFe", "protocolo", "dataEvento",
                                                     "mensagemRetornoSefaz", "motivo"}));
    EXPECT_EQ(body.child("statusMDFe").text.toStdString(), "Encerrado");
    EXPECT_EQ(body.child("dataEvento").text.toStdString(), "2024-03-05T10:20:30-03:00");
}

// Optional elements are written only when assigned, in alphabetical order, in the record's
// namespace, also when assigned an empty string, zero or false.
TEST(LogisticsRequests, RecordElementsAreWrittenWhenAssignedInWireOrder) {
    Request r("ICargas", "AdicionarCarga");
    // setRecord creates the record and returns it for filling. The record counts as assigned from
    // here on, so its element is sent although it has no content yet.
    TRemotable& carga = r.params().setRecord("cargaIntegracao");
    EXPECT_TRUE(r.send().child("cargaIntegracao").children.empty());

    // The assignments are deliberately out of wire order: NumeroCarga is set first and is expected
    // fifth. Order must come from the type and not from the sequence of the calls.
    carga.setString("NumeroCarga", "C-77");
    carga.setString("Adicional1", "");
    carga.setInteger("CFOP", 0);
    carga.setBoolean("AntecipacaoICMS", false);
    // This is 2 to the power of 53 plus 1, the first whole number a double cannot hold; a detour
    // through floating point would send 9007199254740992.
    carga.setInteger("ProtocoloCotacao", 9007199254740993LL);
    // Setting nil is an assignment too: the element is written and marked nil, where an untouched
    // one would be left out.
    carga.setNil("TipoPedido");
    // The first append starts the list and the second adds to it, giving one Lacres element with
    // two items.
    carga.appendString("Lacres", "L1");
    carga.appendString("Lacres", "L2");
    carga.setRecord("Veiculo").setString("Placa", "ABC1D23");
    carga.appendRecord("Produtos").setString("CodigoProduto", "P1");
    // The parameter element belongs to the operation, its content to the record's namespace.
    const XmlNode node = r.send().child("cargaIntegracao");
    EXPECT_EQ(node.ns, kService);
    EXPECT_EQ(node.child("NumeroCarga").ns, namespaceOfLabel("WebService.Carga"));
    EXPECT_EQ(names(node), (std::vector<std::string>{"Adicional1", "AntecipacaoICMS", "CFOP", "Lacres", "NumeroCarga",
                                                     "Produtos", "ProtocoloCotacao", "TipoPedido", "Veiculo"}));
    EXPECT_EQ(node.child("Adicional1").text.toStdString(), "");
    // An empty string and nil are different values on the wire, so the empty element must not
    // carry the nil mark.
    EXPECT_FALSE(node.child("Adicional1").nil);
    EXPECT_EQ(node.child("AntecipacaoICMS").text.toStdString(), "false");
    EXPECT_EQ(node.child("CFOP").text.toStdString(), "0");
    EXPECT_EQ(node.child("ProtocoloCotacao").text.toStdString(), "9007199254740993");
    EXPECT_TRUE(node.child("TipoPedido").nil);
    for (const auto& item : node.child("Lacres").children) {
        EXPECT_EQ(item.name.toStdString(), "string");
        EXPECT_EQ(item.ns, namespaceOfLabel("Arrays"));
    }
    const XmlNode& veiculo = node.child("Veiculo");
    // The namespace changes one level down: the element Veiculo belongs to the record that
    // declares it, while its content belongs to the namespace of the vehicle type.
    EXPECT_EQ(veiculo.ns, namespaceOfLabel("WebService.Carga"));
    EXPECT_EQ(veiculo.child("Placa").ns, namespaceOfLabel("Embarcador.Frota"));
    EXPECT_EQ(veiculo.child("Placa").text.toStdString(), "ABC1D23");
    // The list element bears the field name, Produtos, and the item the name of its type, Produto,
    // in that type's namespace.
    const XmlNode& produto = node.child("Produtos").child("Produto");
    EXPECT_EQ(produto.ns, namespaceOfLabel("Embarcador.Pedido"));
    EXPECT_EQ(produto.child("CodigoProduto").text.toStdString(), "P1");
}

// Every element of a booking record is written, assigned or not, in its declared order; a
// booking record that was never assigned travels as nil.
TEST(LogisticsRequests, BookingElementsAreAlwaysWrittenInDeclaredOrder) {
    Request r("ICargas", "RecebimentoBooking");
    const auto& types = ReferenceListing::instance().types();
    // Assigns the nested records at every depth, guided by the reference and not by the registry
    // under test. A type found in the reference is entered as a record and other elements are left
    // unassigned. It is a std::function so that it can call itself; a type that contained itself
    // would make it recurse without end.
    std::function<void(TRemotable&, const std::string&)> fill = [&](TRemotable& record, const std::string& type) {
        for (const auto& e : types.at(type).elements)
            if (types.count(e.type)) fill(record.setRecord(QString::fromStdString(e.name)), e.type);
    };
    // Walks the sent tree along the same path as fill and compares all element names of each
    // record, including those that were never assigned.
    std::function<void(const XmlNode&, const std::string&)> check = [&](const XmlNode& node, const std::string& type) {
        SCOPED_TRACE(type);
        std::vector<std::string> expected;
        for (const auto& e : types.at(type).elements) expected.push_back(e.name);
        EXPECT_EQ(names(node), expected);
        for (const auto& e : types.at(type).elements)
            if (types.count(e.type)) check(node.child(QString::fromStdString(e.name)), e.type);
    };

    TRemotable& booking = r.params().setRecord("booking");
    // Sent before anything inside is assigned, to see what stands in for missing values: nil for
    // Status, and the text "0" for ModeOfTransport, which is not left out.
    const XmlNode bare = r.send().child("booking");
    EXPECT_EQ(names(bare).size(), types.at("WebService.Carga:Booking").elements.size());
    EXPECT_TRUE(bare.child("Status").nil);
    EXPECT_EQ(bare.child("ModeOfTransport").text.toStdString(), "0");

    // Continues with the same record, since the reference from setRecord stays usable after a
    // send.
    fill(booking, "WebService.Carga:Booking");
    check(r.send().child("booking"), "WebService.Carga:Booking");
}

// One parameter and whether it may be nil. The names are looked up in the registry, so they must
// match it exactly.
struct NullableCase {
    const char* intf;
    const char* operation;
    const char* param;
    bool nullable;
};

class ValueParameters : public ::testing::TestWithParam<NullableCase> {};

// A nullable value parameter may travel as nil; a plain one cannot be nil and carries its value.
TEST_P(ValueParameters, NilOnlyWhereNullable) {
    const auto& c = GetParam();
    Request r(c.intf, c.operation);
    const ParamRegistration* reg = r.operation().registration(c.param);
    // A missing registration also means not nullable, so the pointer is tested first and null
    // counts as false.
    EXPECT_EQ(reg && (reg->attributes & Nillable), c.nullable);
    if (!c.nullable) {
        // The refusal must come at the assignment and not at the serializer, so a wrong nil never
        // gets as far as a request.
        EXPECT_THROW(r.params().setNil(c.param), platform::Exception);
        return;
    }
    r.params().setNil(c.param);
    EXPECT_TRUE(r.send().child(c.param).nil);
}

// faixaInicial and faixaFinal appear twice on purpose: plain in CriarFaixaTemperatura and nullable
// in AtualizarFaixaTemperatura. Nullability belongs to the parameter of one operation and cannot
// be derived from its name. The test names join operation and parameter, as in
// "CriarFaixaTemperatura_faixaInicial", because an operation alone would not be unique.
INSTANTIATE_TEST_SUITE_P(
    Logistics, ValueParameters,
    ::testing::Values(NullableCase{"ICargas", "InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada", false},
                      NullableCase{"ICargas", "BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", true},
                      NullableCase{"ICargas", "CriarFaixaTemperatura", "faixaInicial", false},
                      NullableCase{"ICargas", "CriarFaixaTemperatura", "faixaFinal", false},
                      NullableCase{"ICargas", "AtualizarFaixaTemperatura", "faixaInicial", true},
                      NullableCase{"ICargas", "AtualizarFaixaTemperatura", "faixaFinal", true},
                      NullableCase{"INFe", "EnviarImagemCanhoto", "dataEntregaNotaCliente", true},
                      NullableCase{"INFe", "EnvioNFeColeta", "taraContainer", false},
                      NullableCase{"IMDFe", "AtualizarSituacaoMDFeAquaviario", "dataEvento", false},
                      NullableCase{"IMDFe", "AtualizarSituacaoMDFeAquaviario", "statusMDFe", false},
                      NullableCase{"ICTe", "BuscarCTes", "tipoDocumentoRetorno", false},
                      NullableCase{"ICTe", "EnviarArquivoXMLCTe", "arquivo", false}),
    [](const auto& info) { return std::string(info.param.operation) + '_' + info.param.param; });

// Lists of primitives name their items "string" or "int" in the Arrays namespace.
TEST(LogisticsRequests, PrimitiveListParametersUseTheArraysNamespace) {
    const struct {
        const char* intf;
        const char* operation;
        const char* param;
        const char* item;
    } cases[] = {{"ICTe", "VerificarSituacaoCTe", "chavesCTe", "string"},
                 {"INFe", "EnvioNFeColeta", "listaLacres", "string"},
                 {"INFe", "EnvioNFeColeta", "listaChaves", "string"},
                 {"ICargas", "AgruparCargas", "ProtocoloCargas", "int"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        Request r(c.intf, c.operation);
        // The expected item name also selects the call that fits the list's item type: integers
        // for "int", strings for the rest.
        if (QLatin1String(c.item) == u"int") {
            r.params().appendInteger(c.param, 41);
            r.params().appendInteger(c.param, 42);
        } else {
            r.params().appendString(c.param, "a");
            r.params().appendString(c.param, "b");
        }
        const ParamRegistration* reg = r.operation().registration(c.param);
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(reg->ns, namespaceOfLabel("Arrays"));
        // The registration and the sent XML are checked against the same item name, so the two
        // cannot drift apart.
        EXPECT_EQ(reg->arrayItemName.toStdString(), c.item);
        const XmlNode list = r.send().child(c.param);
        // Two values were appended, so the name is expected exactly twice.
        EXPECT_EQ(names(list), (std::vector<std::string>{c.item, c.item}));
        for (const auto& item : list.children) EXPECT_EQ(item.ns, namespaceOfLabel("Arrays"));
    }
    // Here nothing is assigned, and all five parameters, the two lists among them, still appear in
    // declared order.
    Request coleta("INFe", "EnvioNFeColeta");
    EXPECT_EQ(names(coleta.send()), (std::vector<std::string>{"numeroOS", "numeroContainer", "taraContainer",
                                                              "listaLacres", "listaChaves"}));
}

// A list of an enumeration names its items after the enumeration, in its namespace, and takes
// only the enumeration's values.
TEST(LogisticsRequests, EnumerationListsCarryTheirValues) {
    Request r("ICargas", "AdicionarCarga");
    TRemotable& carga = r.params().setRecord("cargaIntegracao");
    carga.appendEnum("DiasRestricaoEntrega", "Domingo");
    carga.appendEnum("DiasRestricaoEntrega", "Sabado");
    // The first refusal is for a value the enumeration lacks. The second is for the list: Lacres
    // holds strings, so it takes no enumeration value, not even a valid one.
    EXPECT_THROW(carga.appendEnum("DiasRestricaoEntrega", "Feriado"), platform::Exception);
    EXPECT_THROW(carga.appendEnum("Lacres", "Domingo"), platform::Exception);
    const XmlNode list = r.send().child("cargaIntegracao").child("DiasRestricaoEntrega");
    // Still two items, so the refused value has left nothing behind in the list.
    ASSERT_EQ(list.children.size(), 2u);
    for (const auto& item : list.children) {
        EXPECT_EQ(item.name.toStdString(), "DiaSemana");
        EXPECT_EQ(item.ns, namespaceOfLabel("Embarcador.Enumeradores"));
    }
    EXPECT_EQ(list.children[1].text.toStdString(), "Sabado");
}

// Objeto of a wrapper of boolean, int or an enumeration is never nil; of a string, record or
// list it may be.
TEST(LogisticsWrappers, ObjetoIsNillableOnlyForStringsRecordsAndLists) {
    // The cases cover each kind of content: boolean, int and enumeration on the one side; string,
    // record, list and a paging record on the other.
    const struct {
        const char* intf;
        const char* wrapper;
        bool nillable;
    } cases[] = {{"ICargas", "RetornoOfboolean", false},        {"ICargas", "RetornoOfint", false},
                 {"IMDFe", "RetornoOfStatusMDFeCgwIm_SdB", false}, {"ICargas", "RetornoOfstring", true},
                 {"ICargas", "RetornoOfCargaVQbIXuKl", true},      {"ICargas", "RetornoOfArrayOfstringuHEDJ7Dj", true},
                 {"ICTe", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wrapper);
        const TypeInfo& cls = classOf(unitOf(c.intf), std::string("SGT.WebService:") + c.wrapper);
        const ElementInfo& objeto = cls.elements.at(cls.indexOf("Objeto"));
        EXPECT_EQ(objeto.has(Nillable), c.nillable);
        // Optional holds for each wrapper, so an Objeto that cannot be nil can still be left out.
        EXPECT_TRUE(objeto.has(Optional));
        // A record built straight from its type, without a request. The flag above is the
        // registered rule; setNil shows that a record obeys it when it is assigned.
        TRemotable record(cls);
        if (c.nillable) EXPECT_NO_THROW(record.setNil("Objeto"));
        else EXPECT_THROW(record.setNil("Objeto"), platform::Exception);
    }
}

// The two protocol records of the cargo interface are different types.
TEST(LogisticsWrappers, TheTwoProtocolRecordsAreDistinctTypes) {
    const InterfaceInfo& cargas = interfaces().interfaceInfo("ICargas");
    // The first parameter of one operation from each group stands for its protocol type.
    const ElementInfo& carga = cargas.operation("ConfirmarFrete").parameters.elements.at(0);
    const ElementInfo& documentos = cargas.operation("BuscarDocumentacao").parameters.elements.at(0);
    EXPECT_EQ(carga.type->ns, namespaceOfLabel("WebService.Carga"));
    EXPECT_EQ(documentos.type->ns, namespaceOfLabel("Embarcador.Documentos"));
    // Different type objects, not merely different labels. The contents differ too: indexOf gives
    // -1 for a name the type does not have, which tells the records apart by their elements.
    EXPECT_NE(carga.type, documentos.type);
    EXPECT_GE(carga.type->indexOf("protocoloIntegracaoCarga"), 0);
    EXPECT_EQ(documentos.type->indexOf("protocoloIntegracaoCarga"), -1);
    EXPECT_EQ(referenceType(documentos.type->elements.at(0)), "long");
}

// A Rest vehicle whose trailers are vehicles with trailers of their own: every item is its own
// record, written where it belongs; destroying the top record frees them all once.
TEST(LogisticsRecords, NestedVehiclesSerializeWithoutSharing) {
    // The class name is taken from the registry because a data class may carry a suffix, and the
    // unit is passed along because class names are unique only within one. The returned pointer
    // owns the record and, through it, everything appended later.
    auto veiculo = createRecordOfClass(classes(), classOf(unitOf("ICargas"), "WebService.Rest:Veiculo").className,
                                       unitOf("ICargas"));
    veiculo->setString("Placa", "CAV0001");
    // Collects the address of each record as the tree grows: one vehicle, two trailers and one
    // trailer below each of those, five in all. The addresses are only compared, never followed.
    std::vector<const TRemotable*> records{veiculo.get()};
    for (int i = 1; i <= 2; ++i) {
        TRemotable& reboque = veiculo->appendRecord("Reboques");
        reboque.setString("Placa", QStringLiteral("REB000%1").arg(i));
        TRemotable& dolly = reboque.appendRecord("Reboques");
        dolly.setString("Placa", QStringLiteral("DOL000%1").arg(i));
        records.insert(records.end(), {&reboque, &dolly});
    }
    // std::unique finds only neighbouring duplicates, so the addresses are sorted first. When it
    // returns the end, no two records share an address.
    std::sort(records.begin(), records.end());
    EXPECT_EQ(std::unique(records.begin(), records.end()), records.end());

    // Serialized on its own without an envelope, so the root takes the name and namespace of the
    // type instead of those of a parameter.
    const XmlNode root = parseXml(recordDocument(*veiculo, classes()));
    EXPECT_EQ(root.name.toStdString(), "Veiculo");
    EXPECT_EQ(root.ns, namespaceOfLabel("WebService.Rest"));
    EXPECT_EQ(names(root), (std::vector<std::string>{"Placa", "Reboques"}));
    const auto& reboques = root.child("Reboques").children;
    ASSERT_EQ(reboques.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const XmlNode& reboque = reboques[i];
        EXPECT_EQ(reboque.name.toStdString(), "Veiculo");
        EXPECT_EQ(reboque.ns, namespaceOfLabel("WebService.Rest"));
        // Numbering started at 1 while the items are indexed from 0. The first item must be
        // REB0001 with DOL0001 below it, which shows that each inner trailer stayed with its own
        // parent.
        EXPECT_EQ(reboque.child("Placa").text, QStringLiteral("REB000%1").arg(i + 1));
        const auto& dollies = reboque.child("Reboques").children;
        ASSERT_EQ(dollies.size(), 1u);
        EXPECT_EQ(dollies[0].child("Placa").text, QStringLiteral("DOL000%1").arg(i + 1));
        // The innermost vehicles have no trailers, so no empty Reboques element may appear.
        EXPECT_EQ(names(dollies[0]), (std::vector<std::string>{"Placa"}));
    }
    veiculo.reset();  // the sanitizers report a leak or a second free
}

}  // namespace
}  // namespace soap_logistics

// The registrations of the eight smaller contract units: interfaces, operations, parameter and
// result information, types, twins and list types.
#include "SoapTestSupport.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/Listing.h"

#include <gtest/gtest.h>

using namespace platform::soap;
using soaptest::smallerContracts;

namespace {

// One expected interface. The name is also used as the name of the generated test, so it must be
// unique and hold only letters, digits and underscores.
struct InterfaceCase {
    const char* name;
    const char* ns;
    const char* encoding;
    const char* action;
    bool document;
    int operations;
};

const InterfaceCase kInterfaces[] = {
    {"SiviraFullWebServiceSoap", "https://ravex.example.com/sivirafull/Service.asmx", "utf-8",
     "https://ravex.example.com/sivirafull/Service.asmx/%operationName%", true, 27},
    {"SiviraFullWebServiceHttpGet", "https://ravex.example.com/sivirafull/Service.asmx", "utf-8", "", false, 11},
    {"SiviraFullWebServiceHttpPost", "https://ravex.example.com/sivirafull/Service.asmx", "utf-8", "", false, 11},
    {"ISDMCep", "urn:U_SDM-ISDMCep", "utf-8", "urn:U_SDM-ISDMCep#%operationName%", false, 9},
    {"ISDM", "urn:U_SDM-ISDM", "utf-8", "urn:U_SDM-ISDM#%operationName%", false, 9},
    {"WSTransacional", "https://pamcard.example.com", "", "", true, 1},
    {"LeitorCarnesWS", "http://safetrace.example.com/", "UTF-8", "", true, 1},
    {"InvoiceCareServicesSoap", "http://tempuri.org/", "utf-8", "http://tempuri.org/%operationName%", true, 2},
    {"VisiLog_Rotas_PRO_WSSoap", "http://tempuri.org/", "utf-8", "http://tempuri.org/%operationName%", true, 3},
    {"ATMWebSvrPortType", "urn:ATMWebSvr", "ISO-8859-1", "urn:ATMWebSvr#%operationName%", false, 7},
};

// Carries no state of its own; it only makes each row of the table a separate test, so one wrong
// interface does not hide the others.
class InterfaceRegistration : public ::testing::TestWithParam<InterfaceCase> {};

TEST_P(InterfaceRegistration, NamespaceEncodingActionAndStyle) {
    const InterfaceCase& c = GetParam();
    // The lookup throws for an unknown name, so a missing interface fails here and not in the
    // comparisons below.
    const InterfaceInfo& i = smallerContracts().interfaces.interfaceInfo(QString::fromLatin1(c.name));
    EXPECT_EQ(i.ns.toStdString(), c.ns);
    EXPECT_EQ(i.encoding.toStdString(), c.encoding);
    // The stored action still contains %operationName%; it is replaced only when soapActionOf is
    // asked for a particular call.
    EXPECT_EQ(i.soapAction.toStdString(), c.action);
    EXPECT_EQ(i.document(), c.document);
    EXPECT_EQ(static_cast<int>(i.operations.size()), c.operations);
}

INSTANTIATE_TEST_SUITE_P(SmallerServices, InterfaceRegistration, ::testing::ValuesIn(kInterfaces),
                         [](const auto& info) { return std::string(info.param.name); });

// Compares the complete lists, so an interface that is missing, extra or registered at another
// position fails the test.
TEST(SmallerContracts, InterfacesInTheOrderOfTheModulesList) {
    QStringList names;
    for (const auto& i : smallerContracts().interfaces.interfaces()) names << i->name;
    QStringList expected;
    for (const InterfaceCase& c : kInterfaces) expected << QString::fromLatin1(c.name);
    EXPECT_EQ(names, expected);
}

// Covers both ways the placeholder is attached, after "#" and after "/", and an interface with an
// empty action, which must stay empty instead of becoming the operation name.
TEST(SmallerContracts, SoapActionOfACallReplacesThePlaceholder) {
    const auto& interfaces = smallerContracts().interfaces;
    EXPECT_EQ(interfaces.interfaceInfo("ISDMCep").soapActionOf("ConsultaCep").toStdString(),
              "urn:U_SDM-ISDMCep#ConsultaCep");
    EXPECT_EQ(interfaces.interfaceInfo("SiviraFullWebServiceSoap").soapActionOf("Autenticar").toStdString(),
              "https://ravex.example.com/sivirafull/Service.asmx/Autenticar");
    EXPECT_EQ(interfaces.interfaceInfo("LeitorCarnesWS").soapActionOf("xml").toStdString(), "");
}

// The listing is one line for each operation: its name, a tab, the parameters as name:type
// separated by commas, a tab, and the result type. "none" stands for no result, and two tabs in a
// row mean no parameters, as for AS_GetProviderNames.
struct OperationsCase {
    const char* intf;
    const char* listing;
};

// Operations, parameters and results in full, as the listing tool prints them.
const OperationsCase kOperations[] = {
    {"ISDMCep",
     "AS_ApplyUpdates\tProviderName:string,Delta:anyType,MaxErrors:int,OwnerData:anyType,ErrorCount:int\tanyType\n"
     "AS_GetRecords\tProviderName:string,Count:int,Options:int,CommandText:string,Params:anyType,OwnerData:anyType,"
     "RecsOut:int\tanyType\n"
     "AS_DataRequest\tProviderName:string,Data:anyType\tanyType\n"
     "AS_GetProviderNames\t\tanyType\n"
     "AS_GetParams\tProviderName:string,OwnerData:anyType\tanyType\n"
     "AS_RowRequest\tProviderName:string,Row:anyType,RequestType:int,OwnerData:anyType\tanyType\n"
     "AS_Execute\tProviderName:string,CommandText:string,Params:anyType,OwnerData:anyType\tnone\n"
     "ConsultaCep\tpHashAut:string,cep:string,pInfo:string\tCepStructArray\n"
     "ConsultaEndereco\tpHashAut:string,endereco:string,bairro:string,nome_munic:string,uf:string,limit:int,"
     "pInfo:string\tCepStructArray\n"},
    {"InvoiceCareServicesSoap",
     "ObterDadosNFe\tuserName:string,Password:string,chaveNFe:string\tObterDadosNFeResult\n"
     "ObterListagemNFe\tuserName:string,Password:string,tipoNfe:int,PeriodoMesAno:string\tObterListagemNFeResult\n"},
    {"VisiLog_Rotas_PRO_WSSoap",
     "getRotas\tSeacAut:string,Lote:string,status:string,codRota:string,date:string\tstring\n"
     "deletePedidosLote\tSeacAut:string,Lote:string,Justificativa:string\tstring\n"
     "getRotasPer\tSeacAut:string,Lote:string,status:string,codRota:string,dateI:string,dateF:string\tstring\n"},
    {"WSTransacional", "execute\targ0:requestTO\tresponseTO\n"},
    {"LeitorCarnesWS", "xml\txml:string,codigoEmpresa:string,senha:string\tstring\n"},
};

class OperationListing : public ::testing::TestWithParam<OperationsCase> {};

// Compares the listing as one string, so a changed order, name or type of any parameter shows up,
// as does an operation added or removed.
TEST_P(OperationListing, ParametersInOrderAndResult) {
    EXPECT_EQ(listOperations(smallerContracts().interfaces, QString::fromLatin1(GetParam().intf)).toStdString(),
              GetParam().listing);
}

INSTANTIATE_TEST_SUITE_P(SmallerServices, OperationListing, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.intf); });

TEST(SmallerContracts, OutParametersOfTheDataProviderOperations) {
    const OperationInfo& op = smallerContracts().interfaces.interfaceInfo("ISDM").operation("AS_GetRecords");
    const auto& params = op.parameters.elements;
    // Stops the test before the indexed reads below if the count differs.
    ASSERT_EQ(params.size(), 7u);
    // RecsOut is the last of the seven, at index 6. OwnerData just before it must not carry the
    // flag, which shows that the flag belongs to the single parameter and not to the whole
    // operation.
    EXPECT_TRUE(params[6].has(Out));
    EXPECT_EQ(params[6].name.toStdString(), "RecsOut");
    EXPECT_FALSE(params[5].has(Out));
}

TEST(SmallerContracts, InsuranceEndorsementOperationsBeginWithTheAccount) {
    const InterfaceInfo& atm = smallerContracts().interfaces.interfaceInfo("ATMWebSvrPortType");
    for (const OperationInfo& op : atm.operations) {
        // Guards the three indexed reads below. listaErros has exactly three parameters, so the
        // bound cannot be higher.
        ASSERT_GE(op.parameters.elements.size(), 3u) << op.name.toStdString();
        EXPECT_EQ(op.parameters.elements[0].name.toStdString(), "usuario");
        EXPECT_EQ(op.parameters.elements[1].name.toStdString(), "senha");
        EXPECT_EQ(op.parameters.elements[2].name.toStdString(), "codatm");
        for (const ElementInfo& p : op.parameters.elements) EXPECT_EQ(p.kind, XSKind::String) << p.name.toStdString();
        EXPECT_EQ(op.result.kind, XSKind::String);
    }
    const auto& averbaATM = atm.operation("averbaATM").parameters.elements;
    // With 49 parameters a full list would be hard to read, so the count, one name in the middle
    // (index 33, the 34th) and the last name are checked. A parameter inserted or lost before the
    // middle one shifts it and fails the test.
    EXPECT_EQ(averbaATM.size(), 49u);
    EXPECT_EQ(averbaATM[33].name.toStdString(), "ValorContainner");
    EXPECT_EQ(averbaATM.back().name.toStdString(), "TipoDeViagem");
    EXPECT_EQ(atm.operation("listaErros").parameters.elements.size(), 3u);
}

TEST(SmallerContracts, PlainHttpVariantsSendEveryParameterAsText) {
    const auto& interfaces = smallerContracts().interfaces;
    const char* const operations[] = {"sgrRetornaReservasCliente", "RetornarViagemDevolucao", "CancelarViagem",
                                      "CancelarViagemPlanejada"};
    for (const char* name : operations) {
        // The SOAP interface serves as the reference: the plain HTTP variants must repeat its
        // parameter names in the same order, and only the kinds may differ.
        const auto& soapParams = interfaces.interfaceInfo("SiviraFullWebServiceSoap").operation(name).parameters.elements;
        for (const char* variant : {"SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"}) {
            const auto& params = interfaces.interfaceInfo(variant).operation(name).parameters.elements;
            // The sizes must match first, because the loop uses one index for both lists.
            ASSERT_EQ(params.size(), soapParams.size()) << variant << "." << name;
            for (std::size_t i = 0; i < params.size(); ++i) {
                EXPECT_EQ(params[i].name, soapParams[i].name);
                EXPECT_EQ(params[i].kind, XSKind::String) << variant << "." << name << "." << params[i].name.toStdString();
            }
        }
    }
    // Shows that the comparison above is not trivial: the same operation has an integer and a date
    // at indexes 3 and 4 in the SOAP interface, where the HTTP variants have text.
    const auto& soap = interfaces.interfaceInfo("SiviraFullWebServiceSoap").operation("sgrRetornaReservasCliente");
    EXPECT_EQ(soap.parameters.elements[3].kind, XSKind::Int);     // IdUnidade
    EXPECT_EQ(soap.parameters.elements[4].kind, XSKind::DateTime);  // dtInicial
}

TEST(SmallerContracts, OnlyTheCardPaymentServiceRegistersParameterAndResultInformation) {
    for (const auto& i : smallerContracts().interfaces.interfaces()) {
        // The one exception is skipped here and checked in detail after the loop.
        if (i->name == u"WSTransacional") continue;
        for (const OperationInfo& op : i->operations) EXPECT_TRUE(op.registeredParams.empty()) << op.name.toStdString();
    }
    const OperationInfo& execute = smallerContracts().interfaces.interfaceInfo("WSTransacional").operation("execute");
    EXPECT_EQ(execute.result.name.toStdString(), "return");
    // The flags are combined bits, so equality also rules out additional ones. The cast gives both
    // sides the same unsigned type.
    EXPECT_EQ(execute.result.attributes, unsigned(Optional | Unqualified));
    // The registration is looked up by name and is null when there is none, so this must stop the
    // test before the pointer is used.
    ASSERT_NE(execute.registration("return"), nullptr);
    EXPECT_EQ(execute.registration("return")->arrayItemName.toStdString(), "fields");
    EXPECT_EQ(execute.parameters.elements[0].attributes, unsigned(Unqualified));
}

// The classes expected for one XML name and namespace. Several classes may share that pair, and
// their order matters because the first one is what a single lookup returns.
struct ClassesCase {
    const char* xmlName;
    const char* ns;
    std::vector<std::pair<const char*, TypeKind>> classes;  // in registration order
};

// The RAVEX host from smallerContracts followed by the path of the contract. It has to change
// together with that host, or no lookup in this namespace finds anything.
const char* const kRavexNs = "https://ravex.example.com/sivirafull/Service.asmx";

// Twins (data class first), duplicate list types, the two data-set classes.
const ClassesCase kClasses[] = {
    {"Retorno", kRavexNs, {{"Retorno2", TypeKind::Record}, {"Retorno", TypeKind::Element}}},
    {"StatusVeiculo", kRavexNs, {{"StatusVeiculo2", TypeKind::Record}, {"StatusVeiculo", TypeKind::Element}}},
    {"sgrCancelaProgramacaoResult", kRavexNs,
     {{"sgrCancelaProgramacaoResult2", TypeKind::Record}, {"sgrCancelaProgramacaoResult", TypeKind::Element}}},
    {"sgrRetornaReservasClienteResult", kRavexNs,
     {{"sgrRetornaReservasClienteResult2", TypeKind::Record}, {"sgrRetornaReservasClienteResult", TypeKind::Element}}},
    {"Viagem", kRavexNs, {{"Viagem", TypeKind::Record}}},
    {"ReturnDataset", kRavexNs, {{"ReturnDataset", TypeKind::Record}, {"ReturnDataset2", TypeKind::Record}}},
    {"ArrayOfAnomalia", kRavexNs, {{"ArrayOfAnomalia", TypeKind::List}, {"ArrayOfAnomalia2", TypeKind::List}}},
    {"ArrayOfNotaEntregue", kRavexNs, {{"ArrayOfNotaEntregue", TypeKind::List}, {"ArrayOfNotaEntregue2", TypeKind::List}}},
    {"ArrayOfRetornoDevolucao", kRavexNs,
     {{"ArrayOfRetornoDevolucao", TypeKind::List}, {"ArrayOfRetornoDevolucao2", TypeKind::List}}},
    {"CepStruct", "urn:ActionWebService", {{"CepStruct", TypeKind::Record}}},
    {"CepStructArray", "urn:ActionWebService", {{"CepStructArray", TypeKind::List}}},
    {"NFeStructArray", "urn:U_SDM", {{"NFeStructArray", TypeKind::List}}},
    {"responseTO", "https://pamcard.example.com", {{"responseTO", TypeKind::List}}},
    {"ObterDadosNFeResult", "http://tempuri.org/", {{"ObterDadosNFeResult", TypeKind::Text}}},
    {"ObterListagemNFeResult", "http://tempuri.org/", {{"ObterListagemNFeResult", TypeKind::Text}}},
};

class ClassLookup : public ::testing::TestWithParam<ClassesCase> {};

TEST_P(ClassLookup, ByXmlNameAndNamespace) {
    const ClassesCase& c = GetParam();
    const auto found = smallerContracts().classes.classesOf(QString::fromLatin1(c.xmlName), QString::fromLatin1(c.ns));
    // A class registered too often or not at all must stop the test here, before the loop indexes
    // the expected list by the position found.
    ASSERT_EQ(found.size(), c.classes.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i]->className.toStdString(), c.classes[i].first);
        EXPECT_EQ(found[i]->kind, c.classes[i].second);
    }
    // Compares addresses, not contents: classOf must return the very entry that was registered
    // first. For "Retorno" that is the data class Retorno2, not the element class Retorno.
    EXPECT_EQ(&smallerContracts().classes.classOf(QString::fromLatin1(c.xmlName), QString::fromLatin1(c.ns)), found.front());
}

INSTANTIATE_TEST_SUITE_P(SmallerServices, ClassLookup, ::testing::ValuesIn(kClasses),
                         [](const auto& info) { return std::string(info.param.xmlName); });

TEST(SmallerContracts, ElementTwinAddsNothingToItsDataClass) {
    const auto& classes = smallerContracts().classes;
    // The unit name narrows the search to the classes of one contract unit, here the one that
    // registers both twins.
    const TypeInfo& element = classes.findClass("Retorno", "WSIntegracaoRavex");
    const TypeInfo& data = classes.findClass("Retorno2", "WSIntegracaoRavex");
    EXPECT_EQ(element.dataClass, &data);
    // Equal addresses mean that the element class hands out the field list of its data class and
    // keeps no copy, so the two cannot drift apart.
    EXPECT_EQ(&element.fields(), &data.elements);
}

TEST(SmallerContracts, EachProgrammingResultHasItsOwnDataSetClass) {
    const auto& classes = smallerContracts().classes;
    // Follows the path from an XML name to the data set: classOf picks the first class of the
    // result, its ReturnDataset field is found by name, and the class name of that field's type is
    // returned.
    const auto dataSet = [&](const char* result) {
        const TypeInfo& t = classes.classOf(result, kRavexNs);
        return t.fields()[t.indexOf("ReturnDataset")].type->className.toStdString();
    };
    EXPECT_EQ(dataSet("sgrAdicionarProgramacaoResult"), "ReturnDataset");
    // Both data-set classes share the XML name ReturnDataset, so only the type stored in the field
    // tells them apart. A lookup by XML name would give the first one for both results.
    EXPECT_EQ(dataSet("sgrEditarProgramacaoResult"), "ReturnDataset2");
    const TypeInfo& ds = classes.findClass("ReturnDataset2");
    ASSERT_EQ(ds.elements.size(), 1u);
    EXPECT_EQ(ds.elements[0].kind, XSKind::XmlDocument);
    EXPECT_EQ(ds.elements[0].attributes, unsigned(Reference));  // required: no flag, always written
}

// Both list classes have the XML name ArrayOfAnomalia in the same namespace, so the result must be
// bound to its class when the operation is registered. Looking it up by XML name would give the
// HTTP variant ArrayOfAnomalia.
TEST(SmallerContracts, SoapAndPlainHttpVariantsUseTheirOwnResultLists) {
    const auto& interfaces = smallerContracts().interfaces;
    EXPECT_EQ(interfaces.interfaceInfo("SiviraFullWebServiceSoap").operation("RetornarAnomalias").result.type->className.toStdString(),
              "ArrayOfAnomalia");
    EXPECT_EQ(interfaces.interfaceInfo("SiviraFullWebServiceHttpGet").operation("RetornarAnomalias").result.type->className.toStdString(),
              "ArrayOfAnomalia2");
}

// The element name used for the items of one list field, looked up by class and field.
struct ItemNameCase {
    const char* className;
    const char* field;
    const char* itemName;  // "" when none is registered
};

// Item names often differ from the field name, as with Table and Table1, so they cannot be derived
// from it. The rows with an empty name make sure that nothing is reported for fields without a
// registration.
const ItemNameCase kItemNames[] = {
    {"sgrRetornaReservasCliente", "Table", "Table1"},
    {"programacao", "destinatarios", "DestinatarioProgramacao"},
    {"Anomalia", "ItensDevolvidos", "ItemAnomalia"},
    {"RoteiroViagem", "Coordenadas", "CoordenadaRoteiro"},
    {"ViagemPlanejada", "Entregas", "EntregaPlanejada"},
    {"RetornoDevolucao", "ItensDevolvidos", "ItemDevolucao"},
    {"Viagem", "Entregas", ""},
    {"Entrega", "NotasFiscais", ""},
    {"NotaFiscal", "Itens", ""},
    {"requestTO", "fields", "fields"},
};

TEST(SmallerContracts, ItemElementNamesRegisteredWithTheirListFields) {
    const auto& classes = smallerContracts().classes;
    for (const ItemNameCase& c : kItemNames)
        EXPECT_EQ(classes.arrayItemName(classes.findClass(c.className), c.field).toStdString(), c.itemName)
            << c.className << "." << c.field;
}

// The attributes are the exact flag combination of one element. Zero means no flag at all: the
// element is required and not nillable.
struct AttributeCase {
    const char* className;
    const char* element;
    unsigned attributes;
};

// Trip programming: strings, records and lists optional; values always written; nullable values
// always written and nillable. Card payment: as declared. Postal code: no attributes.
const AttributeCase kAttributes[] = {
    {"Viagem", "Identificador", Optional},
    {"Viagem", "EstimativaInicio", 0},
    {"Viagem", "IdCliente", Nillable},
    {"Viagem", "Peso", Nillable},
    {"Viagem", "Entregas", Optional},
    {"Viagem", "PossuiOrdemEspecial", 0},
    {"programacao", "vlPeso", Nillable},
    {"Item", "Sequencia", 0},
    {"Entrega", "Sequencia", 0},
    {"requestTO", "context", Optional | Unqualified},
    {"requestTO", "fields", Optional | Unbounded | Nillable | Unqualified},
    {"fieldTO", "key", Optional | Unqualified},
    {"CepStruct", "cod_munic", 0},
    {"NFeStruct", "nnf", 0},
};

// Flags are compared for equality, so a flag too many fails as well as one too few. For example,
// Peso must be Nillable without Optional, because a nullable value is written even when it is
// null.
TEST(SmallerContracts, ElementAttributes) {
    const auto& classes = smallerContracts().classes;
    for (const AttributeCase& c : kAttributes) {
        const TypeInfo& t = classes.findClass(c.className);
        const int i = t.indexOf(c.element);
        // indexOf answers -1 for an unknown element, which must not be used as an index into the
        // fields.
        ASSERT_GE(i, 0) << c.className << "." << c.element;
        EXPECT_EQ(t.fields()[i].attributes, c.attributes) << c.className << "." << c.element;
    }
    // The leading fields of these two classes have different integer widths, a difference the
    // attribute table cannot show.
    EXPECT_EQ(classes.findClass("Item").fields()[0].kind, XSKind::Byte);
    EXPECT_EQ(classes.findClass("Entrega").fields()[0].kind, XSKind::SmallInt);
}

TEST(SmallerContracts, ElementNamesLetterForLetter) {
    const auto& classes = smallerContracts().classes;
    EXPECT_GE(classes.findClass("CoordenadaRoteiro").indexOf("Orderm"), 0);
    EXPECT_GE(classes.findClass("ItemDevolucao").indexOf("CubagemDevolida"), 0);
    // Names are matched exactly: "Orderm" is the name on the wire, and the usual spelling must not
    // be found. Changing the letters would change the XML that is exchanged.
    EXPECT_EQ(classes.findClass("CoordenadaRoteiro").indexOf("Ordem"), -1);
}

// The order of the elements is the order in which the contract declares them, so it is checked by
// position and not by name.
TEST(SmallerContracts, TripProgrammingElementsKeepTheirDeclaredOrder) {
    const TypeInfo& t = smallerContracts().classes.findClass("Retorno2");
    ASSERT_EQ(t.elements.size(), 3u);
    EXPECT_EQ(t.elements[0].name.toStdString(), "Id");
    EXPECT_EQ(t.elements[1].name.toStdString(), "Mensagem");
    EXPECT_EQ(t.elements[2].name.toStdString(), "Identificador");
}

TEST(SmallerContracts, UnknownLookupsAnswerClearly) {
    const auto& r = smallerContracts();
    // Returns the message of the exception, or "no exception" when the call succeeds, so that an
    // unexpected success appears as readable text in the failed comparison.
    const auto message = [](const auto& call) {
        try {
            call();
        } catch (const platform::Exception& e) {
            return e.message().toStdString();
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message([&] { r.interfaces.interfaceInfo("ICargasX"); }), "Interface \"ICargasX\" is not registered");
    // ConsultaCep does exist, but in ISDMCep. The search must stay within the interface asked and
    // not find the operation elsewhere.
    EXPECT_EQ(message([&] { r.interfaces.interfaceInfo("ISDM").operation("ConsultaCep"); }),
              "Interface ISDM has no operation \"ConsultaCep\"");
    EXPECT_EQ(message([&] { r.classes.classOf("Retorno", "urn:other"); }),
              "No type \"Retorno\" is registered in namespace \"urn:other\"");
    EXPECT_EQ(message([&] { r.classes.findClass("Retorno3"); }), "No class \"Retorno3\" is registered");
    // Retorno is registered, but by another unit, so the filter by unit must refuse it and the
    // message must name the unit asked for.
    EXPECT_EQ(message([&] { r.classes.findClass("Retorno", "WS_CEP"); }), "No class \"Retorno\" is registered by WS_CEP");
    // The plural lookup treats an unknown name as a normal answer and returns an empty list,
    // whereas classOf above throws for the same arguments.
    EXPECT_TRUE(r.classes.classesOf("Retorno", "urn:other").empty());
}

}  // namespace

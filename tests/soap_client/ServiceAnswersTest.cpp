// Answers as services that we did not write give them (WCF and spyne document/literal, gSOAP and
// Delphi rpc/encoded), written out by hand: each value is read exactly as it came, and each
// answer that cannot be read exactly is refused with a message naming what was expected.
#include "ClientTestSupport.h"
#include "SoapServer.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/Deserializer.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/Serializer.h"
#include "platform/soap/SoapErrors.h"
#include "platform/soap/WsdlWriter.h"
#include "platform/soap/client/SoapBinding.h"

#include <QMap>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace platform::soap;
using namespace soapclienttest;

namespace {

// Bodies of document/literal answers go in at %1. Prefix i is declared here for the cases that
// write i:nil, while the other prefixes come from the body itself.
const char* const kEnvelope = R"(<?xml version="1.0" encoding="utf-8"?>
<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><s:Body>%1</s:Body></s:Envelope>)";

// Bodies of rpc/encoded answers rely on the prefixes declared here. Prefix ns is bound to the
// namespace of ISDMCep, so an answer of another rpc interface has to bind ns again on its own
// operation element, as the averbaCTe case does.
const char* const kRpcEnvelope = R"(<?xml version="1.0" encoding="UTF-8"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:ns="urn:U_SDM-ISDMCep" xmlns:aws="urn:ActionWebService"><SOAP-ENV:Body SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">%1</SOAP-ENV:Body></SOAP-ENV:Envelope>)";

// A cargo answer of the logistics service whose one Carga holds the given elements.
QString cargas(const QString& cargaContent, const QString& objetoItems = {}) {
    // Content must use prefix b for record elements and c for items of plain string arrays, since
    // both are bound on Objeto. objetoItems land after the first Carga as its siblings, not inside
    // it. Both texts go in with one arg call, so a percent sign in the first is not taken for a
    // placeholder of the second.
    return QStringLiteral(R"(<BuscarCargasPorTransportadorResponse xmlns="http://tempuri.org/"><BuscarCargasPorTransportadorResult xmlns:a="http://schemas.datacontract.org/2004/07/SGT.WebService"><a:Objeto xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga" xmlns:c="http://schemas.microsoft.com/2003/10/Serialization/Arrays"><b:Carga>%1</b:Carga>%2</a:Objeto><a:Status>true</a:Status></BuscarCargasPorTransportadorResult></BuscarCargasPorTransportadorResponse>)")
        .arg(cargaContent, objetoItems);
}

// Puts the content three lists deep, so a value such as DataEmissao or Peso is read through nested
// records and not only at the top of the answer.
QString notaFiscal(const QString& content) {
    return cargas(QStringLiteral("<b:Pedidos><b:Pedido><b:NotasFiscais><b:NotaFiscal>%1</b:NotaFiscal></b:NotasFiscais></b:Pedido></b:Pedidos>").arg(content));
}

// Items of the cargo list numbered from C-0.
QString manyCargas(int count) {
    // For example, 5000 gives C-0 to C-4999, and 0 gives an empty text. The result belongs in the
    // objetoItems argument of cargas, which places it next to the first Carga.
    QString out;
    for (int i = 0; i < count; ++i) out += QStringLiteral("<b:Carga><b:NumeroCarga>C-%1</b:NumeroCarga></b:Carga>").arg(i);
    return out;
}

// One case: what a service sends and what must come of it. An empty refused means the answer must
// be read and printed; a filled one means reading must throw. The cases are filled by position, so
// a new member belongs at the end with a default, and a skipped one is written as {}.
struct Answer {
    const char* what;
    const char* intf;
    const char* operation;
    QString body;          // the content of the SOAP body
    // A text listed twice must occur twice, because each search starts behind the previous match.
    QStringList printed;   // texts the printed answer holds, in this order
    QString refused = {};  // or: the message of the refusal holds this
    // Stands for the charset of the HTTP header and is handed to readResponse; empty means that
    // none was given.
    QByteArray charset = {};
    QStringList notPrinted = {};  // texts the printed answer must not hold
};

// The style comes from the registered interface and not from the case, so a body written for the
// wrong style would sit in an envelope that lacks its prefixes.
QByteArray envelope(const Answer& a) {
    const bool rpc = !registries().interfaces.interfaceInfo(a.intf).document();
    return QString::fromUtf8(rpc ? kRpcEnvelope : kEnvelope).arg(a.body).toUtf8();
}

// What `soap-contracts call` prints for the answer.
QString printed(const Answer& a, const QByteArray& xml) {
    // The bytes are a separate argument, so that a test can send something other than the UTF-8
    // envelope built from the case. Reading and printing run in one go, and an exception from
    // either reaches check.
    const InterfaceInfo& intf = registries().interfaces.interfaceInfo(a.intf);
    const auto response = readResponse(intf, intf.operation(a.operation), xml, registries().classes, a.charset);
    return QString::fromUtf8(responseDocument(*response, registries().classes));
}

// Runs one case to its end. A readable answer is printed, parsed again and searched for the
// expected texts; a refusal arrives as an exception and is compared by message. The expectations
// here are not fatal, so one failing case does not hide those after it.
void check(const Answer& a, const QByteArray& xml) {
    SCOPED_TRACE(a.what);
    try {
        const QString out = printed(a, xml);
        // No exception came, so a case that expects a refusal fails here and shows what was read
        // instead.
        EXPECT_TRUE(a.refused.isEmpty()) << "read, not refused:\n" << out.toStdString();
        // The printed text must itself be XML. The loop also ends on a syntax error, because atEnd
        // is then true, and hasError tells the two endings apart.
        QXmlStreamReader wellFormed(out);
        while (!wellFormed.atEnd()) wellFormed.readNext();
        EXPECT_FALSE(wellFormed.hasError()) << wellFormed.errorString().toStdString() << "\n" << out.toStdString();
        qsizetype at = 0;
        for (const QString& text : a.printed) {
            // Searching from the end of the last match checks order as well as presence. With the
            // same cep text listed twice, one occurrence satisfies the first search and the second
            // search fails. After a miss the position stays, so the remaining texts are still
            // looked for.
            const qsizetype found = out.indexOf(text, at);
            EXPECT_GE(found, 0) << "lacks " << text.toStdString() << " (after character " << at << "):\n" << out.toStdString();
            if (found >= 0) at = found + text.size();
        }
        for (const QString& text : a.notPrinted) EXPECT_FALSE(out.contains(text)) << "holds " << text.toStdString();
    } catch (const ESoapFault& fault) {
        // A SOAP fault is a failure even where a refusal is expected: the reader must reject the
        // answer itself, not report it as an error sent by the service. This handler therefore
        // stands before the general one.
        ADD_FAILURE() << fault.what();
    } catch (const platform::Exception& error) {
        // With an empty refused only this line reports, since every message contains the empty
        // text and the next check passes.
        EXPECT_FALSE(a.refused.isEmpty()) << error.what();
        EXPECT_TRUE(error.message().contains(a.refused)) << error.what();
        // Holds for every refusal, so a message may not repeat a huge value. The million-digit
        // decimal, for instance, has to be described by its length.
        EXPECT_LT(error.message().size(), 400) << error.what();
    }
}

// Values must come back digit for digit, which rules out a detour through types that round. Seven
// fraction digits, as in .1234567, are finer than the milliseconds a QDateTime keeps.
TEST(ServiceAnswers, ValuesAreReadExactlyAsTheServiceWroteThem) {
    // On 4 November 2018 the clocks of Sao Paulo went from 00:00 straight to 01:00, so 00:30 did
    // not exist there as local time; a reader that converted it to that zone would move it. In the
    // text cases, 100,000 accented letters make 200,000 bytes of UTF-8, and the leading x shifts
    // each of them by one byte.
    const Answer answers[] = {
        {"seven fraction digits and a zone, as WCF writes them", "ICargas", "BuscarCargasPorTransportador",
         notaFiscal("<b:DataEmissao>2026-12-15T08:30:00.1234567-03:00</b:DataEmissao>"),
         {"<DataEmissao>2026-12-15T08:30:00.1234567-03:00</DataEmissao>"}},
        {"six fraction digits in UTC", "ICargas", "BuscarCargasPorTransportador",
         notaFiscal("<b:DataEmissao>2026-12-15T08:30:00.999999Z</b:DataEmissao>"),
         {"<DataEmissao>2026-12-15T08:30:00.999999Z</DataEmissao>"}},
        {"the last instant of year 9999", "ICargas", "BuscarCargasPorTransportador",
         notaFiscal("<b:DataEmissao>9999-12-31T23:59:59.9999999</b:DataEmissao>"),
         {"<DataEmissao>9999-12-31T23:59:59.9999999</DataEmissao>"}},
        {"a clock time in a daylight-saving gap of Sao Paulo, with its offset", "ICargas", "BuscarCargasPorTransportador",
         notaFiscal("<b:DataEmissao>2018-11-04T00:30:00-03:00</b:DataEmissao>"),
         {"<DataEmissao>2018-11-04T00:30:00-03:00</DataEmissao>"}},
        {"white space around values that are not strings", "ICargas", "BuscarCargasPorTransportador",
         cargas("<b:CargaDePreCarga>\n true \n</b:CargaDePreCarga><b:Protocolo> 77\t</b:Protocolo>"),
         {"<CargaDePreCarga>true</CargaDePreCarga>", "<Protocolo>77</Protocolo>"}},
        {"white space inside a string stays", "ICargas", "BuscarCargasPorTransportador",
         cargas("<b:NumeroCarga>  C-1  </b:NumeroCarga>"), {"<NumeroCarga>  C-1  </NumeroCarga>"}},
        {"a zone beyond 14 hours is refused", "ICargas", "BuscarCargasPorTransportador",
         notaFiscal("<b:DataEmissao>2026-12-15T08:30:00+99:99</b:DataEmissao>"), {},
         "\"2026-12-15T08:30:00+99:99\" is not a date and time"},
        {"a boolean that is none is refused, not read as false", "ICargas", "BuscarCargasPorTransportador",
         cargas("<b:CargaDePreCarga>sim</b:CargaDePreCarga>"), {}, "\"sim\" is not a valid boolean"},
        {"a million-digit decimal is refused with a short message", "ICargas", "BuscarCargasPorTransportador",
         notaFiscal(QStringLiteral("<b:Peso>%1</b:Peso>").arg(QString(1'000'000, u'9'))), {}, "(1000000 characters)"},
        {"a decimal as spyne writes a small one is no xs:decimal", "ICargas", "BuscarCargasPorTransportador",
         notaFiscal("<b:Peso>1E-7</b:Peso>"), {}, "\"1E-7\" is not a decimal number"},
        // The parser is given a long answer piece by piece: texts, characters of two bytes and
        // elements that straddle the pieces are read whole (one of the two texts of two-byte
        // characters begins at an odd byte, so a piece ends inside one of its characters).
        {"a long text of two-byte characters", "ICargas", "BuscarCargasPorTransportador",
         cargas(QStringLiteral("<b:Destino>%1</b:Destino>").arg(QString(100'000, u'\u00C9'))),
         {QStringLiteral("<Destino>%1</Destino>").arg(QString(100'000, u'\u00C9'))}},
        {"a long text of two-byte characters after one of one byte", "ICargas", "BuscarCargasPorTransportador",
         cargas(QStringLiteral("<b:Destino>x%1</b:Destino>").arg(QString(100'000, u'\u00C9'))),
         {QStringLiteral("<Destino>x%1</Destino>").arg(QString(100'000, u'\u00C9'))}},
        {"thousands of records", "ICargas", "BuscarCargasPorTransportador",
         cargas({}, manyCargas(5000)), {"<NumeroCarga>C-0</NumeroCarga>", "<NumeroCarga>C-4999</NumeroCarga>"}},
    };
    for (const Answer& a : answers) check(a, envelope(a));
}

// Here the type is known only from the answer: a simple xsi:type has its value checked and
// trimmed, so " true " prints as true and "yes" is refused. Arrays, structs and bare elements are
// kept as markup, with their attributes and type names.
TEST(ServiceAnswers, AnyTypeContentIsReadAsTheXmlItIsAndSimpleOnesByTheirType) {
    // The kept children have no namespace, hence the xmlns="" in the expected texts; without it
    // they would fall into any default namespace declared around them. The long decimal has 31
    // digits, far more than a double can hold.
    const Answer answers[] = {
        {"an encoded array of decimals", "ISDMCep", "AS_DataRequest",
         R"(<ns:AS_DataRequestResponse><return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="xsd:decimal[2]"><item xsi:type="xsd:decimal">1.10</item><item xsi:type="xsd:decimal">-0.000000000000000000000000000001</item></return></ns:AS_DataRequestResponse>)",
         {R"(SOAP-ENC:arrayType="xsd:decimal[2]")", R"(<item xsi:type="xsd:decimal" xmlns="">1.10</item>)",
          R"(<item xsi:type="xsd:decimal" xmlns="">-0.000000000000000000000000000001</item>)"}},
        {"an encoded array of dateTimes", "ISDMCep", "AS_DataRequest",
         R"(<ns:AS_DataRequestResponse><return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="xsd:dateTime[1]"><item xsi:type="xsd:dateTime">2026-12-15T08:30:00.1234567</item></return></ns:AS_DataRequestResponse>)",
         {R"(<item xsi:type="xsd:dateTime" xmlns="">2026-12-15T08:30:00.1234567</item>)"}},
        {"a struct", "ISDMCep", "AS_DataRequest",
         R"(<ns:AS_DataRequestResponse><return xsi:type="aws:CepStruct"><cep xsi:type="xsd:string">01310-100</cep><uf xsi:type="xsd:string">SP</uf></return></ns:AS_DataRequestResponse>)",
         {R"(xsi:type="aws:CepStruct")", R"(<cep xsi:type="xsd:string" xmlns="">01310-100</cep>)", R"(<uf xsi:type="xsd:string" xmlns="">SP</uf>)"}},
        {"a data packet inside the result", "ISDMCep", "AS_GetProviderNames",
         R"(<ns:AS_GetProviderNamesResponse><return><DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname="NOME" fieldtype="string" WIDTH="40"/></FIELDS></METADATA><ROWDATA><ROW NOME="AÇOUGUE SÃO JOSÉ"/></ROWDATA></DATAPACKET></return></ns:AS_GetProviderNamesResponse>)",
         {R"(<DATAPACKET Version="2.0" xmlns="">)", R"(<ROW NOME="AÇOUGUE SÃO JOSÉ"/>)", "</DATAPACKET>"}},
        {"a boolean with white space around it", "ISDMCep", "AS_DataRequest",
         "<ns:AS_DataRequestResponse><return xsi:type=\"xsd:boolean\"> true </return></ns:AS_DataRequestResponse>",
         {R"(xsi:type="xsd:boolean">true</return>)"}},
        {"a dateTime without zone gets none", "ISDMCep", "AS_DataRequest",
         "<ns:AS_DataRequestResponse><return xsi:type=\"xsd:dateTime\">2026-12-15T08:30:00</return></ns:AS_DataRequestResponse>",
         {R"(xsi:type="xsd:dateTime">2026-12-15T08:30:00</return>)"}},
        {"a decimal keeps its digits", "ISDMCep", "AS_DataRequest",
         "<ns:AS_DataRequestResponse><return xsi:type=\"xsd:decimal\">123456789012345678901234567890.5</return></ns:AS_DataRequestResponse>",
         {R"(xsi:type="xsd:decimal">123456789012345678901234567890.5</return>)"}},
        {"a boolean that is none is refused", "ISDMCep", "AS_DataRequest",
         "<ns:AS_DataRequestResponse><return xsi:type=\"xsd:boolean\">yes</return></ns:AS_DataRequestResponse>", {},
         "\"yes\" is not a valid boolean"},
    };
    for (const Answer& a : answers) check(a, envelope(a));
}

// A nil item must keep its place in the list. Dropping it would change the count and shift later
// items, and reading it as an empty string or record would turn no value into a value.
TEST(ServiceAnswers, NilListItemsStayNil) {
    // The start of the nil element and its xsi:nil are separate texts because other attributes may
    // stand between them. Order does the rest: once the closing tag of the first item has matched,
    // the next opening tag must be that of the second. In the rpc case the items arrive as item
    // and print as CepStruct.
    const Answer answers[] = {
        {"a nil string item", "ICargas", "BuscarCargasPorTransportador",
         cargas("<b:Pedidos><b:Pedido><b:CNPJsDestinatariosNaoAutorizados><c:string>1</c:string><c:string i:nil=\"true\"/>"
                "</b:CNPJsDestinatariosNaoAutorizados></b:Pedido></b:Pedidos>"),
         {">1</string>", "<string", "xsi:nil=\"true\"/>"}},
        {"a nil record item", "ICargas", "BuscarCargasPorTransportador",
         cargas("<b:NumeroCarga>C-1</b:NumeroCarga>", "<b:Carga i:nil=\"true\"/>"),
         {"<NumeroCarga>C-1</NumeroCarga>", "</Carga>", "<Carga", "xsi:nil=\"true\"/>"}},
        {"a nil rpc/encoded item", "ISDMCep", "ConsultaCep",
         R"(<ns:ConsultaCepResponse><return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="aws:CepStruct[2]"><item xsi:type="aws:CepStruct"><cep xsi:type="xsd:string">01310-100</cep></item><item xsi:nil="true"/></return></ns:ConsultaCepResponse>)",
         {"<cep>01310-100</cep>", "</CepStruct>", "<CepStruct", "xsi:nil=\"true\"/>"}},
    };
    for (const Answer& a : answers) check(a, envelope(a));
}

// An expected name is taken first; failing that, a single element under any other name is accepted
// as the result. Several unknown elements, or the expected one given twice, are refused rather
// than guessed at.
TEST(ServiceAnswers, TheResultElementIsFoundAsServicesNameItOrTheAnswerIsRefused) {
    // Take getRotas, which expects return: a lone getRotasResult is accepted, a and b together are
    // refused, and so are two return elements. An empty wrapper is refused where the result is
    // required, but BuscarCargasPorTransportador has an optional result and prints an empty
    // response.
    const Answer answers[] = {
        {"a .NET or spyne result named after the operation, the result type's name", "InvoiceCareServicesSoap", "ObterDadosNFe",
         R"(<ObterDadosNFeResponse xmlns="http://tempuri.org/"><ObterDadosNFeResult>&lt;nfe/&gt;</ObterDadosNFeResult></ObterDadosNFeResponse>)",
         {"<ObterDadosNFeResult", ">&lt;nfe/&gt;</ObterDadosNFeResult>"}},
        {"the runtime's default name", "VisiLog_Rotas_PRO_WSSoap", "getRotas",
         R"(<getRotasResponse xmlns="http://tempuri.org/"><return>rota 1</return></getRotasResponse>)", {">rota 1</return>"}},
        {"a wrapper holding one element under another name", "VisiLog_Rotas_PRO_WSSoap", "getRotas",
         R"(<getRotasResponse xmlns="http://tempuri.org/"><getRotasResult>rota 1</getRotasResult></getRotasResponse>)",
         {">rota 1</return>"}},
        {"a record result named by its type", "SiviraFullWebServiceSoap", "Autenticar",
         R"(<AutenticarResponse xmlns="https://ravex.example.com/sivirafull/Service.asmx"><Retorno><Id>42</Id></Retorno></AutenticarResponse>)",
         {"<Id>42</Id>"}},
        {"a record result under the operation's Result name", "SiviraFullWebServiceSoap", "Autenticar",
         R"(<AutenticarResponse xmlns="https://ravex.example.com/sivirafull/Service.asmx"><AutenticarResult><Id>42</Id><Mensagem>ok</Mensagem></AutenticarResult></AutenticarResponse>)",
         {"<Id>42</Id>", "<Mensagem>ok</Mensagem>"}},
        {"an absent required result", "VisiLog_Rotas_PRO_WSSoap", "getRotas",
         R"(<getRotasResponse xmlns="http://tempuri.org/"/>)", {}, "holds no result element: expected return, found nothing"},
        {"an absent required result named by its type", "InvoiceCareServicesSoap", "ObterDadosNFe",
         R"(<ObterDadosNFeResponse xmlns="http://tempuri.org/"/>)", {},
         "expected ObterDadosNFeResult or return, found nothing"},
        {"two candidates", "VisiLog_Rotas_PRO_WSSoap", "getRotas",
         R"(<getRotasResponse xmlns="http://tempuri.org/"><a>1</a><b>2</b></getRotasResponse>)", {},
         "its result cannot be told apart: expected return, found a, b"},
        {"the result twice", "VisiLog_Rotas_PRO_WSSoap", "getRotas",
         R"(<getRotasResponse xmlns="http://tempuri.org/"><return>1</return><return>2</return></getRotasResponse>)", {},
         "holds the result element return twice"},
        {"an absent optional result is an empty answer, still a document", "ICargas", "BuscarCargasPorTransportador",
         R"(<BuscarCargasPorTransportadorResponse xmlns="http://tempuri.org/"/>)", {"<BuscarCargasPorTransportadorResponse"}},
        {"out parameters print beside the result", "ISDMCep", "AS_GetRecords",
         R"(<ns:AS_GetRecordsResponse><return xsi:type="xsd:string">pacote</return><RecsOut xsi:type="xsd:int">3</RecsOut></ns:AS_GetRecordsResponse>)",
         {"<AS_GetRecordsResponse", ">pacote</return>", "<RecsOut>3</RecsOut>"}},
    };
    for (const Answer& a : answers) check(a, envelope(a));
}

// The before and after texts become siblings of the operation element in the body, where rpc
// services put their multi-references. The array always claims two items, also in cases that give
// one, so the claimed size must not decide how many are read.
QString cepResponse(const QString& content, const QString& after = {}, const QString& before = {}) {
    return before + QStringLiteral(R"(<ns:ConsultaCepResponse><return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="aws:CepStruct[2]">%1</return></ns:ConsultaCepResponse>)").arg(content) + after;
}

// The target of href="#c1". Cases place it before or after the operation element, or twice to
// provoke the duplicate id.
const char* const kCep1 = R"(<multiRef id="c1" xsi:type="aws:CepStruct"><cep xsi:type="xsd:string">01310-100</cep><uf xsi:type="xsd:string">SP</uf></multiRef>)";

// A reference may point forwards, backwards or into the array itself, so all ids have to be known
// before any is followed. Two references to one record print it twice.
TEST(ServiceAnswers, RpcMultiReferencesResolveInAnyOrderSharedAndAnywhere) {
    // In the longer cycle the item leads to c1, its cep to c2, and the x inside c2 back to c1;
    // following that without a check would never end. The claim of a billion items comes with two
    // real ones, so memory must follow the items present and not the number in arrayType.
    const Answer answers[] = {
        {"one record shared by two references, as gSOAP writes it", "ISDMCep", "ConsultaCep",
         cepResponse(R"(<item href="#c1"/><item href="#c1"/>)", kCep1), {"<cep>01310-100</cep>", "<cep>01310-100</cep>"}},
        {"white space in a multi-reference's strings stays", "ISDMCep", "ConsultaCep",
         cepResponse(R"(<item href="#w"/>)", R"(<multiRef id="w"> <cep> </cep>
 <uf>	SP </uf></multiRef>)"),
         {"<cep> </cep>", "<uf>\tSP </uf>"}},
        {"the multi-reference before the operation element", "ISDMCep", "ConsultaCep",
         cepResponse(R"(<item href="#c1"/>)", {}, kCep1), {"<cep>01310-100</cep>"}},
        {"an id on an item inside the array", "ISDMCep", "ConsultaCep",
         cepResponse(R"(<item id="i1" xsi:type="aws:CepStruct"><cep xsi:type="xsd:string">04538-132</cep></item><item href="#i1"/>)"),
         {"<cep>04538-132</cep>", "<cep>04538-132</cep>"}},
        {"the array itself a multi-reference, its items references", "ISDMCep", "ConsultaCep",
         QStringLiteral(R"(<ns:ConsultaCepResponse><return href="#a"/></ns:ConsultaCepResponse><SOAP-ENC:Array id="a" SOAP-ENC:arrayType="aws:CepStruct[1]"><item href="#c1"/></SOAP-ENC:Array>)") + kCep1,
         {"<cep>01310-100</cep>", "<uf>SP</uf>"}},
        {"a billion items claimed, two given", "ISDMCep", "ConsultaCep",
         QStringLiteral(R"(<ns:ConsultaCepResponse><return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="aws:CepStruct[1000000000]"><item href="#c1"/><item href="#c1"/></return></ns:ConsultaCepResponse>)") + kCep1,
         {"<cep>01310-100</cep>", "<cep>01310-100</cep>"}},
        {"a reference to nothing", "ISDMCep", "ConsultaCep", cepResponse(R"(<item href="#c9"/>)", kCep1), {},
         "the reference #\"c9\" is not resolved"},
        {"a reference cycle", "ISDMCep", "ConsultaCep",
         cepResponse(R"(<item href="#c1"/>)", R"(<multiRef id="c1" xsi:type="aws:CepStruct"><cep href="#c2"/></multiRef><multiRef id="c2" xsi:type="xsd:string" href="#c1"><x href="#c1"/></multiRef>)"),
         {}, "a cycle that is refused"},
        {"a record that holds itself", "ISDMCep", "ConsultaCep",
         cepResponse(R"(<item href="#c1"/>)", R"(<multiRef id="c1"><cep href="#c1"/></multiRef>)"), {},
         "the reference #c1 leads back to itself (c1 -> c1)"},
        {"one id twice", "ISDMCep", "ConsultaCep", cepResponse(R"(<item href="#c1"/>)", QString(kCep1) + kCep1), {},
         "the id \"c1\" is given twice"},
    };
    for (const Answer& a : answers) check(a, envelope(a));
}

// The order of precedence is byte-order mark, declaration, HTTP charset, then UTF-8. Each case
// that pits two sources against each other encodes the bytes by the one that must win, so
// following the other would spoil the accented letters or fail.
TEST(ServiceAnswers, TheCharacterSetComesFromTheBomTheDeclarationOrTheHttpCharset) {
    const QString body = QStringLiteral(R"(<ns:averbaCTeResponse xmlns:ns="urn:ATMWebSvr"><return xsi:type="xsd:string">AÇOUGUE SÃO JOSÉ</return></ns:averbaCTeResponse>)");
    const QString envelopeText = QString::fromUtf8(kRpcEnvelope).arg(body);
    // Without the declaration the text begins with a line break, which XML allows only because no
    // declaration follows it.
    const QString undeclared = QString(envelopeText).remove(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
    // The declaration is the one place where UTF-8 occurs in this text, so replacing it everywhere
    // changes nothing else.
    const QString latin1Declared = QString(envelopeText).replace(QStringLiteral("UTF-8"), QStringLiteral("ISO-8859-1"));
    struct Case {
        const char* what;
        QByteArray xml;
        QByteArray charset;
        const char* refused;
    };
    // In ISO-8859-1 the Ç of AÇOUGUE is the single byte C7. In UTF-8 that byte opens a two-byte
    // character, but the O after it is no continuation byte, so the case without any charset ends
    // as not well-formed.
    const Case cases[] = {
        {"ISO-8859-1 named only by the HTTP charset", undeclared.toLatin1(), "ISO-8859-1", nullptr},
        {"a quoted HTTP charset of another case", undeclared.toLatin1(), "iso-8859-1", nullptr},
        {"the declaration wins over the HTTP charset", latin1Declared.toLatin1(), "utf-8", nullptr},
        {"a byte-order mark wins over the HTTP charset", "\xEF\xBB\xBF" + undeclared.toUtf8(), "ISO-8859-1", nullptr},
        {"no charset at all: UTF-8", undeclared.toUtf8(), "", nullptr},
        {"a byte that is no UTF-8", undeclared.toLatin1(), "", "not well-formed"},
        {"an unknown character set", undeclared.toLatin1(), "x-no-such-set", "its character set \"x-no-such-set\" is unknown"},
    };
    for (const Case& c : cases) {
        // The bytes under test are c.xml; the body in this record is not sent. A null refused
        // becomes an empty text, which check takes as an answer that must be read.
        Answer a{c.what, "ATMWebSvrPortType", "averbaCTe", body, {">AÇOUGUE SÃO JOSÉ</return>"}, QString::fromUtf8(c.refused ? c.refused : ""), c.charset};
        if (c.refused) a.printed.clear();
        check(a, c.xml);
    }
}

// What an answer holds by the exported WSDL: per operation, the parts of its output message
// (rpc) or the elements of its response element (document/literal).
QMap<QString, QStringList> answerElements(const InterfaceInfo& intf) {
    QXmlStreamReader r(wsdlDocument(intf, registries().classes, QStringLiteral("http://127.0.0.1:1/")));
    QMap<QString, QStringList> out;
    QString current;
    // depth counts the open elements. responseDepth is the depth of the response element being
    // collected, or -1 outside of one.
    int depth = 0, responseDepth = -1;
    while (!r.atEnd()) {
        r.readNext();
        // The comparison uses the depth of the element that closes, before it is lowered. Leaving
        // a response element thus ends its collection, while the end of anything inside it does
        // not.
        if (r.isEndElement() && depth-- == responseDepth) responseDepth = -1;
        if (!r.isStartElement()) continue;
        ++depth;
        const QString name = r.attributes().value("name").toString();
        // AS_GetRecordsOut gives AS_GetRecords. Any other message clears the name, so the parts of
        // input messages are not collected.
        if (r.name() == u"message") current = name.endsWith(u"Out") ? name.chopped(3) : QString();
        else if (r.name() == u"part" && !intf.document() && !current.isEmpty()) out[current] << name;
        else if (r.name() == u"element" && name.endsWith(u"Response") && responseDepth < 0) {
            current = name.chopped(8);
            // While this is set, a nested element whose name also ends in Response does not start
            // a new operation.
            responseDepth = depth;
        } else if (r.name() == u"element" && responseDepth >= 0 && depth == responseDepth + 3) {
            // With the response element at depth 4, its complexType is at 5, the sequence at 6 and
            // the wanted elements at 7. Anything deeper belongs to the type of a member and is
            // left out.
            out[current] << name;  // element / complexType / sequence / element
        }
    }
    return out;
}

// The WSDL and the reader must agree on names and order, or a client built from the export would
// look for other elements than the runtime does. Three operations are compared with names written
// by hand, so that an error common to both sides still shows.
TEST(ServiceAnswers, TheExportedWsdlNamesTheResultAndTheOutParametersAsTheReaderReadsThem) {
    const QMap<QString, QStringList> cep = answerElements(registries().interfaces.interfaceInfo("ISDMCep"));
    EXPECT_EQ(cep.value("AS_GetRecords").join(u' ').toStdString(), "return RecsOut");
    EXPECT_EQ(cep.value("AS_ApplyUpdates").join(u' ').toStdString(), "return ErrorCount");
    EXPECT_EQ(answerElements(registries().interfaces.interfaceInfo("InvoiceCareServicesSoap")).value("ObterDadosNFe").join(u' ').toStdString(),
              "ObterDadosNFeResult");
    int checked = 0;
    for (const auto& intf : registries().interfaces.interfaces()) {
        if (intf->name.endsWith(u"HttpGet") || intf->name.endsWith(u"HttpPost")) continue;
        const QMap<QString, QStringList> exported = answerElements(*intf);
        for (const OperationInfo& op : intf->operations) {
            QStringList read;
            // Joining the names compares their order too. An operation absent from the export
            // yields an empty text, which matches only a response without fields.
            for (const ElementInfo& e : responseType(*intf, op).fields()) read << e.name;
            EXPECT_EQ(exported.value(op.name).join(u' ').toStdString(), read.join(u' ').toStdString())
                << intf->name.toStdString() << "." << op.name.toStdString();
            ++checked;
        }
    }
    // Guards against a loop that compares nothing, for example because the registries came up
    // empty, and would otherwise pass.
    EXPECT_GT(checked, 200);
}

TEST(ServiceAnswers, TheBindingPassesTheHttpCharsetToTheReader) {
    // Declared before the binding, so it is destroyed after it and is there for the whole call.
    SoapServer server;
    TSoapBinding binding(registries().interfaces, registries().classes, "ATMWebSvrPortType", server.url("/atm-latin1"));
    // The request record takes its fields from the operation's own parameters and stays unfilled,
    // since only the answer is examined.
    const auto response = binding.call("averbaCTe", TRemotable(binding.interfaceInfo().operation("averbaCTe").parameters));
    EXPECT_EQ(text(*response, "return"), "AÇOUGUE SÃO JOSÉ averbado");
}

TEST(ServiceAnswers, HostileAnswersEndQuicklyWithAShortMessage) {
    QString attributes;
    // The names run from a0 to a199999 and differ, because a repeated attribute is not well-formed
    // and would be refused for that instead of for the number.
    for (int i = 0; i < 200'000; ++i) attributes += QStringLiteral(" a%1=\"\"").arg(i);
    QString unknownChildren;
    for (int i = 0; i < 200'000; ++i) unknownChildren += QStringLiteral("<b:X/>");
    // The second answer is valid and must be read: the unknown elements are skipped and the one
    // real Pedido remains. If each b:X became an empty item, the output would hold <Pedido/>,
    // which notPrinted forbids.
    const Answer answers[] = {
        {"200,000 attributes on one element", "ICargas", "BuscarCargasPorTransportador",
         cargas(QStringLiteral("<b:NumeroCarga%1>x</b:NumeroCarga>").arg(attributes)), {}, "carries more than 1000 attributes"},
        {"200,000 unknown children in a list become no items", "ICargas", "BuscarCargasPorTransportador",
         cargas(QStringLiteral("<b:Pedidos>%1<b:Pedido><b:NumeroPedidoEmbarcador>P-1</b:NumeroPedidoEmbarcador></b:Pedido></b:Pedidos>").arg(unknownChildren)),
         {"<Pedidos>", "<NumeroPedidoEmbarcador>P-1</NumeroPedidoEmbarcador>", "</Pedidos>"}, {}, {}, {"<Pedido/>"}},
    };
    for (const Answer& a : answers) check(a, envelope(a));
}

}  // namespace

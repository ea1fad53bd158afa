// Calls of registered interfaces against the tests' own SOAP service on loopback: answers of
// both styles and of the plain-HTTP variant read into records, faults, and every way a call can
// fail.
#include "ClientTestSupport.h"
#include "SoapServer.h"

#include "platform/soap/Deserializer.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/SoapErrors.h"
#include "platform/soap/client/SoapBinding.h"

#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::soap;
using namespace soapclienttest;

namespace {

// Builds a parameter record of the type the interface registers for the operation, leaves its
// members unset and sends it. The tests use it where the answer matters and the input does not. An
// operation name the interface lacks ends in platform::Exception, which the last test checks.
std::unique_ptr<TRemotable> callEmpty(TSoapBinding& binding, const char* operation) {
    const TRemotable parameters(binding.interfaceInfo().operation(operation).parameters);
    return binding.call(operation, parameters);
}

TEST(SoapCall, DocumentLiteralCargoResultWithNestedRecordsListsNilDecimalsAndDates) {
    SoapServer server;
    TransportOptions options;
    options.user = QStringLiteral("integrador");
    options.password = QStringLiteral("segredo");
    TSoapBinding binding(registries().interfaces, registries().classes, "ICargas", server.url("/cargas"), options);
    const auto response = callEmpty(binding, "BuscarCargasPorTransportador");

    const QJsonObject request = server.nextRequest();
    const QJsonObject headers = request["headers"].toObject();
    EXPECT_EQ(request["method"].toString().toStdString(), "POST");
    EXPECT_EQ(headers["Content-Type"].toString().toStdString(), "text/xml; charset=utf-8");
    // The quotes belong to the header's value. For this document/literal interface the action is
    // the namespace, the interface and the operation joined by slashes; the rpc interface below
    // joins with a # instead.
    EXPECT_EQ(headers["SOAPAction"].toString().toStdString(), "\"http://tempuri.org/ICargas/BuscarCargasPorTransportador\"");
    EXPECT_EQ(headers["Authorization"].toString().toStdString(), "Basic aW50ZWdyYWRvcjpzZWdyZWRv");
    EXPECT_TRUE(request["body"].toString().contains("<BuscarCargasPorTransportador xmlns=\"http://tempuri.org/\""));

    // ASSERT rather than EXPECT, because the lines below dereference the pointer and must not run
    // when it is null.
    const TRemotable* result = resultRecord(*response);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::get<qint64>(result->value("CodigoMensagem")), 200);
    EXPECT_TRUE(result->isNil("Mensagem"));
    EXPECT_TRUE(std::get<bool>(result->value("Status")));
    const auto& cargas = result->items("Objeto");
    // The size is asserted before cargas[0] and cargas[1] are read, since indexing past the end of
    // the list would be undefined.
    ASSERT_EQ(cargas.size(), 2u);

    const TRemotable& carga = recordItem(cargas[0]);
    EXPECT_EQ(text(carga, "NumeroCarga"), "C-1001");
    EXPECT_EQ(std::get<qint64>(carga.value("Protocolo")), 77);
    EXPECT_TRUE(carga.isSpecified("CargaDePreCarga"));
    // A member can be nil, or absent and so not specified. Veiculo shows the first state and
    // Origem, just below, the second; a reader that merged the two would fail one of these checks.
    EXPECT_TRUE(carga.isNil("Veiculo"));
    EXPECT_FALSE(carga.isSpecified("Origem")) << "an absent optional element keeps its flag clear";
    // at(0) throws on an empty list, so a lost Pedidos fails the test instead of reading past the
    // end.
    const TRemotable& pedido = recordItem(carga.items("Pedidos").at(0));
    ASSERT_EQ(pedido.items("CNPJsDestinatariosNaoAutorizados").size(), 2u);
    EXPECT_EQ(std::get<QString>(pedido.items("CNPJsDestinatariosNaoAutorizados")[1]).toStdString(), "44555666000190");
    // The value has 23 significant digits, more than a double can hold, and is compared as text.
    // Any detour through floating point would change the last digits and show here.
    EXPECT_EQ(std::get<TXSDecimal>(pedido.value("CubagemTotal")).toString().toStdString(), "12345678901234567890.125");
    const auto& notas = pedido.items("NotasFiscais");
    ASSERT_EQ(notas.size(), 2u);
    // The first date carries an offset and the second has none, and both must come back as they
    // were sent. Converting to UTC would turn 17:45:10-03:00 into 20:45:10Z, and adding a default
    // zone would change the second.
    EXPECT_EQ(std::get<TXSDateTime>(recordItem(notas[0]).value("DataEmissao")).toString().toStdString(),
              "2026-12-14T17:45:10-03:00");
    EXPECT_EQ(std::get<TXSDateTime>(recordItem(notas[1]).value("DataEmissao")).toString().toStdString(),
              "2026-12-15T06:00:00");
    // The trailing zero counts: 1500.750 must not be shortened to 1500.75.
    EXPECT_EQ(std::get<TXSDecimal>(recordItem(notas[0]).value("Peso")).toString().toStdString(), "1500.750");
    EXPECT_FALSE(recordItem(notas[1]).isSpecified("Peso"));

    const TRemotable& second = recordItem(cargas[1]);
    // A bare ampersand cannot stand in XML text, so this value also proves that the reader
    // resolves the escaped form.
    EXPECT_EQ(text(second, "NumeroCarga"), "C-1002 & filhos");
    // A list element that is present but holds no items is specified and empty, which differs from
    // an absent one such as Origem in the first record.
    EXPECT_TRUE(second.isSpecified("Pedidos"));
    EXPECT_TRUE(second.items("Pedidos").empty());
}

TEST(SoapCall, OneBindingKeepsItsConnectionAcrossCallsAndFollowsRedirectsAndCompression) {
    SoapServer server;
    TSoapBinding binding(registries().interfaces, registries().classes, "ICargas", server.url("/cargas"));
    callEmpty(binding, "BuscarCargasPorTransportador");
    callEmpty(binding, "BuscarCargasPorTransportador");
    // client_port is the client's end of the connection. Requests come out in the order received,
    // so this reads the first call's port and the next line the second's; equal ports mean that
    // one connection served both.
    const int firstPort = server.nextRequest()["client_port"].toInt();
    EXPECT_EQ(server.nextRequest()["client_port"].toInt(), firstPort) << "the second call opened a new connection";

    for (const char* path : {"/cargas-gzip", "/redirect", "/then-close"}) {
        // Each path gets a binding of its own, so no connection kept from an earlier path can
        // influence the result.
        TSoapBinding other(registries().interfaces, registries().classes, "ICargas", server.url(path));
        const auto response = callEmpty(other, "BuscarCargasPorTransportador");
        ASSERT_NE(resultRecord(*response), nullptr) << path;
        EXPECT_EQ(resultRecord(*response)->items("Objeto").size(), 2u) << path;
    }
    // A server that closed the kept connection meanwhile gets the call again on a new one.
    TSoapBinding closing(registries().interfaces, registries().classes, "ICargas", server.url("/then-close"));
    // The first call opens the connection and the second finds it closed, so it is the second that
    // exercises the repeat.
    for (int call = 0; call < 2; ++call)
        EXPECT_NE(resultRecord(*callEmpty(closing, "BuscarCargasPorTransportador")), nullptr) << "call " << call;
}

TEST(SoapCall, PlainHttpGoesThroughTheProxyOfTheEnvironmentNamingTheWholeAddress) {
    SoapServer proxy;
    // The variable belongs to the whole process, so it is set just before the binding is made and
    // the call sent.
    qputenv("http_proxy", proxy.url("").toUtf8());
    // Names under .example are reserved and do not resolve in public DNS, so an answer has to come
    // through the proxy.
    TSoapBinding binding(registries().interfaces, registries().classes, "ICargas", "http://service.example/cargas");
    const auto response = callEmpty(binding, "BuscarCargasPorTransportador");
    // Cleared before the assertion below, whose early return would otherwise leave the proxy set
    // for the tests that follow.
    qunsetenv("http_proxy");
    ASSERT_NE(resultRecord(*response), nullptr);
    const QJsonObject request = proxy.nextRequest();
    // A request to a proxy carries the whole address in its request line instead of the path
    // alone, while Host names the target service and not the proxy.
    EXPECT_EQ(request["path"].toString().toStdString(), "http://service.example/cargas");
    EXPECT_EQ(request["headers"].toObject()["Host"].toString().toStdString(), "service.example");
}

TEST(SoapCall, RpcEncodedPostalCodeArrayWithMultiReferences) {
    SoapServer server;
    TSoapBinding binding(registries().interfaces, registries().classes, "ISDMCep", server.url("/cep"));
    TRemotable parameters(binding.interfaceInfo().operation("ConsultaCep").parameters);
    parameters.setString("cep", "01310100");
    const auto response = binding.call("ConsultaCep", parameters);

    const QJsonObject request = server.nextRequest();
    EXPECT_EQ(request["headers"].toObject()["SOAPAction"].toString().toStdString(), "\"urn:U_SDM-ISDMCep#ConsultaCep\"");
    // In the rpc/encoded style the parameter states its own type through xsi:type, which the
    // receiver may rely on to read it.
    EXPECT_TRUE(request["body"].toString().contains("<cep xsi:type=\"xsd:string\">01310100</cep>"));

    // The result here is an array and not a record, so the items are taken from the response's
    // first field by position instead of through resultRecord.
    const auto& items = response->field(0).items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(text(recordItem(items[0]), "nome_munic"), "São Paulo");
    EXPECT_EQ(text(recordItem(items[0]), "cod_munic"), "3550308");
    EXPECT_EQ(text(recordItem(items[1]), "cep"), "01310-200");
}

TEST(SoapCall, PlainHttpVariantsSendTheParametersAsQueryOrFormAndReadAPlainDocument) {
    SoapServer server;
    struct Case {
        const char* intf;
        const char* method;
        const char* contentType;
    };
    // The GET row leaves the content type empty because its parameters travel in the address; that
    // branch below does not look at the field.
    for (const Case c : {Case{"SiviraFullWebServiceHttpGet", "GET", ""},
                         Case{"SiviraFullWebServiceHttpPost", "POST", "application/x-www-form-urlencoded"}}) {
        TSoapBinding binding(registries().interfaces, registries().classes, c.intf, server.url("/ravex"));
        TRemotable parameters(binding.interfaceInfo().operation("Autenticar").parameters);
        parameters.setString("Login", "frota 1");
        parameters.setString("Senha", "a&b");
        const auto response = binding.call("Autenticar", parameters);

        const QJsonObject request = server.nextRequest();
        EXPECT_EQ(request["method"].toString().toStdString(), c.method);
        // Both variants must produce this same text, as query or as form body. The space becomes
        // %20 and not a plus sign, and the & inside "a&b" becomes %26, since left as it is it
        // would end the Senha parameter after "a".
        const QString query = QStringLiteral("Login=frota%201&Senha=a%26b");
        // The std::string makes this compare characters; two const char pointers would be compared
        // by address.
        if (c.method == std::string("GET")) {
            // The operation's name is appended to the bound address as a last path segment, here
            // and in the POST case.
            EXPECT_EQ(request["path"].toString(), "/ravex/Autenticar?" + query);
        } else {
            EXPECT_EQ(request["path"].toString().toStdString(), "/ravex/Autenticar");
            EXPECT_EQ(request["headers"].toObject()["Content-Type"].toString().toStdString(), c.contentType);
            EXPECT_EQ(request["body"].toString(), query);
        }
        const TRemotable* retorno = resultRecord(*response);
        ASSERT_NE(retorno, nullptr) << c.intf;
        EXPECT_EQ(std::get<qint64>(retorno->value("Id")), 42);
        EXPECT_EQ(text(*retorno, "Mensagem"), "Autenticado");
    }
}

TEST(SoapCall, FaultsOfBothSoapVersionsRaiseTheirFields) {
    SoapServer server;
    struct Case {
        const char* path;
        const char* code;
        const char* string;
        const char* actor;
        const char* detail;
    };
    // The codes are expected with the prefix the service wrote, s: or env:. The second row has no
    // actor, and the field must then be empty.
    const Case cases[] = {
        {"/fault", "s:Client", "Protocolo inexistente", "http://service.example/cargas", "<codigo>17</codigo>"},
        {"/fault12", "env:Receiver", "Database down", "", "<x xmlns=\"urn:x\">1</x>"},
    };
    for (const Case& c : cases) {
        TSoapBinding binding(registries().interfaces, registries().classes, "ICargas", server.url(c.path));
        try {
            callEmpty(binding, "BuscarCargasPorTransportador");
            // Reached when the call returns instead of throwing. It records the failure and lets
            // the loop go on to the next row.
            ADD_FAILURE() << c.path << " returned a result";
        } catch (const ESoapFault& fault) {
            EXPECT_EQ(fault.faultCode.toStdString(), c.code);
            EXPECT_EQ(fault.faultString.toStdString(), c.string);
            EXPECT_EQ(fault.faultActor.toStdString(), c.actor);
            // The detail is searched for a fragment, so markup around it does not matter; on
            // failure the whole detail is printed.
            EXPECT_TRUE(fault.detail.contains(c.detail)) << fault.detail.toStdString();
        }
    }
}

TEST(SoapCall, EveryFailureIsAClearErrorAndNeverAResult) {
    SoapServer server;
    struct Case {
        // A QString built at run time, because the addresses depend on the port the server was
        // given.
        QString url;
        const char* message;
        bool transport;  // ESoapTransportError rather than an unreadable answer
    };
    // Each row pairs an address with a fragment of the expected message and the kind of error. The
    // last three rows are answers that did arrive but cannot be read as this operation's result,
    // so they must not be reported as transport errors.
    const Case cases[] = {
        {server.url("/http500"), "answered HTTP 500: <html><body>Internal Server Error: the pool is exhausted", true},
        {server.url("/answer-with-500"), "answered HTTP 500: <?xml", true},
        {server.url("/silent"), "did not answer within 1 s", true},
        {server.url("/close-mid"), "closed the connection before the answer was complete", true},
        {server.url("/oversize"), "larger than the limit of 262144 bytes", true},
        {server.url("/endless-chunked"), "larger than the limit of 262144 bytes", true},
        {server.url("/gzip-bomb"), "larger than the limit of 262144 bytes", true},
        {server.url("/trickle"), "did not answer within 1 s", true},
        {server.url("/two-lengths"), "gives its length ambiguously (Content-Length: 1640, 1640", true},
        {server.url("/huge-length"), "larger than the limit of 262144 bytes", true},
        {server.url("/space-before-colon"), "has a malformed or excessive header", true},
        {server.url("/redirect-ftp"), "ftp://127.0.0.1/cargas, which is not an http(s) address", true},
        {server.url("/redirect-chain/0"), "redirected the call more than 5 times", true},
        {server.url("/nowhere"), "answered HTTP 404: no such path", true},
        {closedPortUrl(), "refused the connection", true},
        {server.url("/malformed"), "not well-formed XML", false},
        {server.url("/laughs"), "it declares a DTD, which is refused", false},
        {server.url("/other-operation"),
         "the body holds BuscarCargaResponse instead of BuscarCargasPorTransportadorResponse", false},
    };
    TransportOptions options;
    // These limits appear in the expected messages: 1000 ms reads as "1 s" and 256 * 1024 as
    // 262144 bytes. Changing either one means changing the table too. The short time also keeps
    // the rows that wait for it quick.
    options.callTimeoutMs = 1000;
    options.maxAnswerBytes = 256 * 1024;
    for (const Case& c : cases) {
        TSoapBinding binding(registries().interfaces, registries().classes, "ICargas", c.url, options);
        try {
            callEmpty(binding, "BuscarCargasPorTransportador");
            ADD_FAILURE() << c.url.toStdString() << " returned a result";
        } catch (const ESoapTransportError& error) {
            // Handlers are tried in order, so the two specific ones stand before the one for
            // platform::Exception. The flag then tells whether this row was meant to end here.
            EXPECT_TRUE(c.transport) << c.url.toStdString() << ": " << error.what();
            EXPECT_TRUE(error.message().contains(c.message)) << c.url.toStdString() << ": " << error.what();
        } catch (const ESoapFault& fault) {
            // None of the rows may surface as a SOAP fault, not even those answered with HTTP 500.
            ADD_FAILURE() << c.url.toStdString() << ": " << fault.what();
        } catch (const platform::Exception& error) {
            EXPECT_FALSE(c.transport) << c.url.toStdString() << ": " << error.what();
            EXPECT_TRUE(error.message().contains(c.message)) << c.url.toStdString() << ": " << error.what();
        }
    }
}

TEST(SoapCall, RedirectsTakeTheCredentialsAndTheCallersHeadersOnlyToTheAddressCalled) {
    SoapServer first;
    SoapServer second;
    // Takes what follows the last colon, so an address ending in ":40123" gives "40123". The third
    // row below needs the bare port to build the same address under another host name.
    const QString firstPort = first.url("").section(u':', -1);
    struct Case {
        QString target;
        // The server that receives the redirected request, whose queue is read after the first
        // one's.
        SoapServer* answering;
        bool credentials;
    };
    // The third row reaches the same server and port as the first, but through localhost instead
    // of 127.0.0.1. The host is compared as written, so it still counts as a different address and
    // gets no credentials.
    const Case cases[] = {
        {first.url("/cargas"), &first, true},
        {second.url("/cargas"), &second, false},                                      // another port
        {QStringLiteral("http://localhost:%1/cargas").arg(firstPort), &first, false},  // another host
    };
    TransportOptions options;
    options.user = QStringLiteral("integrador");
    options.password = QStringLiteral("segredo");
    options.headers = {{"X-Integrador", "frigorifico-1"}};
    for (const Case& c : cases) {
        // The target travels as the query of /redirect-to, which tells the first server where to
        // send the call.
        TSoapBinding binding(registries().interfaces, registries().classes, "ICargas", first.url("/redirect-to?" + c.target),
                             options);
        ASSERT_NE(resultRecord(*callEmpty(binding, "BuscarCargasPorTransportador")), nullptr) << c.target.toStdString();
        // The call to /redirect-to has to be taken from the queue first. In the rows where the
        // first server also answers, the next nextRequest() returns the followed request from that
        // same queue.
        const QJsonObject redirected = first.nextRequest()["headers"].toObject();
        EXPECT_EQ(redirected["Authorization"].toString().toStdString(), "Basic aW50ZWdyYWRvcjpzZWdyZWRv");
        const QJsonObject headers = c.answering->nextRequest()["headers"].toObject();
        // Compared with the flag in both directions: the headers must be there for the address
        // called and missing for another.
        EXPECT_EQ(headers.contains("Authorization"), c.credentials) << c.target.toStdString();
        EXPECT_EQ(headers.contains("X-Integrador"), c.credentials) << c.target.toStdString();
        // SOAPAction is part of the call itself and not one of the caller's own headers, so it
        // goes along to any of the targets.
        EXPECT_EQ(headers["SOAPAction"].toString().toStdString(), "\"http://tempuri.org/ICargas/BuscarCargasPorTransportador\"")
            << c.target.toStdString();
    }
}

// A certificate for 127.0.0.1 and its key, made by openssl for one test.
struct SelfSignedCertificate {
    SelfSignedCertificate() {
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days",
                                  "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        // waitForFinished() is false when the program could not start or took longer than a
        // minute; the exit code is looked at only after a normal wait.
        made = openssl.waitForFinished(60'000) && openssl.exitCode() == 0;
        // An ASSERT cannot return from a constructor, so the failure is recorded here and the
        // tests check made themselves before they start a server.
        if (!made) ADD_FAILURE() << "openssl: " << openssl.readAllStandardError().toStdString();
    }
    // Must stay declared before cert and key, whose initialisers call it. The folder is deleted
    // with this object, so the tests declare the certificate before the servers that use it, and
    // it is destroyed after them.
    QTemporaryDir dir;
    const QString cert = dir.filePath("cert.pem");
    const QString key = dir.filePath("key.pem");
    bool made = false;
};

TEST(SoapCall, AnHttpsCallIsNeverRedirectedToPlainHttp) {
    const SelfSignedCertificate tls;
    ASSERT_TRUE(tls.made);
    SoapServer secure(tls.cert, tls.key);
    SoapServer plain;
    TransportOptions options;
    // Without this the call would already fail on the certificate and never get as far as the
    // redirect under test.
    options.caFile = tls.cert;
    TSoapBinding binding(registries().interfaces, registries().classes, "ICargas",
                         secure.url("/redirect-to?" + plain.url("/cargas")), options);
    try {
        callEmpty(binding, "BuscarCargasPorTransportador");
        ADD_FAILURE() << "the call went on to plain http";
    } catch (const ESoapTransportError& error) {
        // The message must name the refused target, which tells this refusal apart from other
        // transport errors such as a failed handshake.
        EXPECT_TRUE(error.message().contains(plain.url("/cargas") + ", which is not encrypted; refused")) << error.what();
    }
}

TEST(SoapCall, UntrustedTlsCertificateIsRefusedUntilItsCaIsNamed) {
    const SelfSignedCertificate tls;
    ASSERT_TRUE(tls.made);
    const QString& cert = tls.cert;
    SoapServer server(tls.cert, tls.key);
    try {
        // No caFile is given here. This binding ends with the try block, so the accepted call
        // below starts from a new one.
        TSoapBinding binding(registries().interfaces, registries().classes, "ICargas", server.url("/cargas"));
        callEmpty(binding, "BuscarCargasPorTransportador");
        ADD_FAILURE() << "a self-signed certificate was accepted";
    } catch (const ESoapTransportError& error) {
        EXPECT_TRUE(error.message().contains("is not trusted")) << error.what();
    }
    TransportOptions options;
    // A self-signed certificate is its own issuer, so naming the same file as the CA is enough for
    // it to be accepted.
    options.caFile = cert;
    TSoapBinding binding(registries().interfaces, registries().classes, "ICargas", server.url("/cargas"), options);
    EXPECT_EQ(resultRecord(*callEmpty(binding, "BuscarCargasPorTransportador"))->items("Objeto").size(), 2u);
}

TEST(SoapCall, BadBindingsAreRefusedBeforeAnythingIsSent) {
    struct Case {
        const char* intf;
        const char* url;
        const char* message;
    };
    // The second address lacks a scheme. The third is well formed, but its interface is not
    // registered, and the message must name it.
    const Case cases[] = {
        {"ICargas", "ftp://127.0.0.1/x", "\"ftp://127.0.0.1/x\" is not an http or https address"},
        {"ICargas", "127.0.0.1:8080/x", "is not an http or https address"},
        {"INaoExiste", "http://127.0.0.1/x", "INaoExiste"},
    };
    for (const Case& c : cases) {
        try {
            // The constructor itself has to throw; no operation is called in this loop.
            TSoapBinding binding(registries().interfaces, registries().classes, c.intf, c.url);
            ADD_FAILURE() << c.url;
        } catch (const platform::Exception& error) {
            EXPECT_TRUE(error.message().contains(c.message)) << error.what();
        }
    }
    // Here the interface and the address are both acceptable, so the binding is built, and the
    // unknown operation is what has to be refused.
    TSoapBinding binding(registries().interfaces, registries().classes, "ICargas", "http://127.0.0.1:9/x");
    EXPECT_THROW(callEmpty(binding, "NaoExiste"), platform::Exception);
}

}  // namespace

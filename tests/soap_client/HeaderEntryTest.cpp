// Header entries of an answer: one addressed to this client that must be understood is an error,
// since the client understands none; every other entry is passed over.
#include "ClientTestSupport.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/Deserializer.h"

#include <gtest/gtest.h>

using namespace platform::soap;
using namespace soapclienttest;

namespace {

// An attribute such as mustUnderstand counts only in the namespace of the envelope it travels in,
// so each case names the version whose spelling it uses: actor with the first, role with the
// second.
const char* const kSoap11 = "http://schemas.xmlsoap.org/soap/envelope/";
const char* const kSoap12 = "http://www.w3.org/2003/05/soap-envelope";

// Prefix e is bound to the chosen envelope namespace, so an entry that writes e:mustUnderstand
// gets that version's attribute. The body holds an empty but readable result, which leaves the
// header entry as the one reason to refuse the answer.
QByteArray answer(const char* envelopeNs, const char* headerEntry) {
    return QStringLiteral("<e:Envelope xmlns:e=\"%1\"><e:Header>%2</e:Header><e:Body>"
                          "<ConsultaCepResponse xmlns=\"urn:U_SDM-ISDMCep\"><return/></ConsultaCepResponse>"
                          "</e:Body></e:Envelope>")
        .arg(QLatin1String(envelopeNs), QLatin1String(headerEntry))
        .toUtf8();
}

TEST(HeaderEntry, OneThatMustBeUnderstoodByThisClientIsAnErrorNamingIt) {
    struct Case {
        const char* envelopeNs;
        const char* entry;
        bool refused;
    };
    const Case cases[] = {
        {kSoap11, "<s:Session xmlns:s=\"urn:s\" e:mustUnderstand=\"1\">7</s:Session>", true},
        {kSoap11, "<s:Session xmlns:s=\"urn:s\" e:mustUnderstand=\"1\" e:actor=\"http://schemas.xmlsoap.org/soap/actor/next\"/>", true},
        {kSoap12, "<s:Session xmlns:s=\"urn:s\" e:mustUnderstand=\"true\"/>", true},
        {kSoap12, "<s:Session xmlns:s=\"urn:s\" e:mustUnderstand=\"1\" e:role=\"http://www.w3.org/2003/05/soap-envelope/role/ultimateReceiver\"/>", true},
        {kSoap11, "<s:Session xmlns:s=\"urn:s\" e:mustUnderstand=\"0\">7</s:Session>", false},
        {kSoap11, "<s:Session xmlns:s=\"urn:s\">7</s:Session>", false},
        {kSoap11, "<s:Session xmlns:s=\"urn:s\" e:mustUnderstand=\"1\" e:actor=\"urn:another-node\"/>", false},
        {kSoap11, "<s:Session xmlns:s=\"urn:s\" mustUnderstand=\"1\"/>", false},  // not the envelope's attribute
        {kSoap12, "<s:Session xmlns:s=\"urn:s\" e:mustUnderstand=\"true\" e:role=\"http://www.w3.org/2003/05/soap-envelope/role/none\"/>", false},
    };
    const InterfaceInfo& intf = registries().interfaces.interfaceInfo("ISDMCep");
    const OperationInfo& op = intf.operation("ConsultaCep");
    for (const Case& c : cases) {
        try {
            readResponse(intf, op, answer(c.envelopeNs, c.entry), registries().classes);
            // Reached only when readResponse did not throw, so a case that must be refused fails
            // here.
            EXPECT_FALSE(c.refused) << c.entry;
        } catch (const platform::Exception& error) {
            EXPECT_TRUE(c.refused) << c.entry << ": " << error.what();
            // Every entry in the table is s:Session in urn:s, so one text fits all the refused
            // cases. Checking it keeps an unrelated exception, such as a parse error, from passing
            // as the expected refusal.
            EXPECT_TRUE(error.message().contains("the header entry {urn:s}Session must be understood")) << error.what();
        }
    }
}

}  // namespace

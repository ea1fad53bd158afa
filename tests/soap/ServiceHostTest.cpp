// Service hosts from the settings: only a host (and port) reaches a namespace, a wrong value is
// refused naming its setting, and whatever a namespace holds reaches the wire escaped.
#include "SoapTestSupport.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/ContractReader.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/Serializer.h"
#include "platform/soap/ServiceHost.h"
#include "services/ServiceContracts.h"
#include "tests/support/ScopedVariable.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::soap;
using namespace soaptest;

namespace {

using testsupport::ScopedVariable;

// Turns the outcome into text: the exception's message when the value is refused, an empty string
// when it is accepted. Only platform::Exception is caught, so another exception type fails the
// calling test.
std::string refusal(const QString& value) {
    try {
        validServiceHost(value, QStringLiteral("SETTING_X"));
    } catch (const platform::Exception& e) {
        return e.message().toStdString();
    }
    return {};
}

}  // namespace

TEST(ServiceHost, AcceptsSchemeHostAndPortOnly) {
    // Each pair holds a value and the host expected back. One trailing slash is dropped and the
    // port is kept, up to 65535, the highest there is.
    const std::pair<const char*, const char*> accepted[] = {
        {"https://ravex.example.com/", "https://ravex.example.com"},
        {"http://localhost", "http://localhost"},
        {"http://10.0.0.7:8080", "http://10.0.0.7:8080"},
        {"https://a-b.c1.example:65535/", "https://a-b.c1.example:65535"},
    };
    for (const auto& [value, host] : accepted)
        EXPECT_EQ(validServiceHost(value, "SETTING_X").toStdString(), host) << value;

    // DNS allows 63 characters in one label, so 64 is the shortest label that is too long.
    const QString longLabel = QStringLiteral("http://") + QString(64, u'a') + QStringLiteral(".example");
    // Here each label is short, but 64 labels of 3 letters and 63 dots make 255 characters, over
    // the 253 a written host name may have. Only the check of the whole length can refuse it.
    const QString longName = QStringLiteral("http://") + QStringList(64, QStringLiteral("abc")).join(u'.');
    // Ports 0 and 65536 lie just outside the valid range. The values ending in a newline or a
    // space show that input is refused rather than trimmed.
    const QString refused[] = {
        "", "ravex.example.com", "ftp://ravex.example.com", "http://", "http://x\"y.example",
        "http://x.example\"><injected/>", "http://x<y", "http://a&b", "http://user@host.example",
        "http://host.example/path", "http://host.example//", "http://host.example:", "http://host.example:0",
        "http://host.example:65536", "http://-host.example", "http://host-.example", "http://host..example",
        "http://host.example\n", "http://host.example ", "http://h\u00f3st.example", longLabel, longName,
    };
    for (const QString& value : refused) {
        // An accepted value yields an empty message, so the search below fails and prints the
        // value that got through.
        const std::string message = refusal(value);
        EXPECT_NE(message.find("SETTING_X"), std::string::npos) << value.toStdString() << ": " << message;
    }
}

// A wrong value is shown without its credentials and tokens, on one line, cut when long.
TEST(ServiceHost, ARefusedValueIsShownWithoutItsSecrets) {
    const std::pair<QString, const char*> refused[] = {
        {"http://user:secret@host.example/", "\"http://user:***@host.example/\""},
        {"https://host.example/?token=secret&x=1", "\"https://host.example/?token=***&x=***\""},
        {"https://host.example/#secret", "\"https://host.example/#***\""},
        {"http://host.example\nInjected: line", "\"http://host.example\\nInjected: line\""},
        {"http://" + QString(100000, u'a'), "\"http://aaaaaaa"},
    };
    for (const auto& [value, shown] : refused) {
        const std::string message = refusal(value);
        EXPECT_NE(message.find(shown), std::string::npos) << message;
        EXPECT_EQ(message.find("secret"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_LT(message.size(), 400u) << message.substr(0, 400);
    }
}

TEST(ServiceHost, VendorUnitRefusesAHostThatIsNotOneNamingTheSetting) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("settings.ini");
    // The temporary QSettings writes its file when it is destroyed at the end of this statement,
    // so the value is on disk before the unit is registered. The slash in the key makes RAVEX an
    // entry of section [SoapHosts].
    QSettings(file, QSettings::IniFormat).setValue("SoapHosts/RAVEX", "http://ravex.example\"><x/>");
    ScopedVariable settings("PLANT_SETTINGS", file.toUtf8());
    Registries r;
    // Captures the registries by reference, so each attempt works on the same pair and the check
    // for leftovers below covers them all.
    auto refusalOf = [&r] {
        try {
            RegisterServiceContractUnit("WSIntegracaoRavex", r.interfaces, r.classes);
        } catch (const platform::Exception& e) {
            return e.message().toStdString();
        }
        return std::string();
    };
    {
        // Both sources hold a bad host now. That the message names the variable shows that the
        // environment is consulted before the file.
        ScopedVariable host("PLANT_SOAP_HOST_RAVEX", "https://ravex.example\"/>");
        EXPECT_NE(refusalOf().find("PLANT_SOAP_HOST_RAVEX"), std::string::npos);
    }
    // An empty variable counts as not set, so the value comes from the file and the message must
    // name the key and its section instead.
    ScopedVariable unset("PLANT_SOAP_HOST_RAVEX", "");
    const std::string fromFile = refusalOf();
    EXPECT_NE(fromFile.find("RAVEX of section [SoapHosts]"), std::string::npos) << fromFile;
    // Two refused attempts must leave no interface behind, or the successful registration below
    // would start from partly filled registries.
    EXPECT_TRUE(r.interfaces.interfaces().empty());

    // The same key gets a valid host with a port. The next registration must read the file again;
    // a remembered value would still be refused.
    QSettings(file, QSettings::IniFormat).setValue("SoapHosts/RAVEX", "https://ravex.example:8443/");
    RegisterServiceContractUnit("WSIntegracaoRavex", r.interfaces, r.classes);
    EXPECT_TRUE(r.interfaces.interfaceInfo("SiviraFullWebServiceSoap").ns.startsWith("https://ravex.example:8443/"));
}

TEST(ServiceHost, RootHostSettingsAreCheckedToo) {
    ScopedVariable host("PLANT_SOAP_HOST_DATACONTRACT", "http://contracts.example/\"");
    Registries r;
    try {
        RegisterServiceContractUnit("WSCargas", r.interfaces, r.classes);
        // FAIL returns from the test when the registration does not throw; the catch block is
        // reached only by a refusal.
        FAIL() << "a namespace root with a quote was taken";
    } catch (const platform::Exception& e) {
        EXPECT_NE(e.message().indexOf("PLANT_SOAP_HOST_DATACONTRACT"), -1) << e.message().toStdString();
    }
}

// Namespaces come from contract texts and settings; whatever they hold, the document stays
// well-formed and reads back the same namespace.
TEST(ServiceHost, NamespacesAreEscapedOnTheWire) {
    // Holds the five characters XML reserves in text and attribute values: both quotes, both angle
    // brackets and the ampersand.
    const QString hostile = QStringLiteral("urn:a\"b'c<d>e&f");
    Registries r;
    // The second callback supplies the vendor host directly, so the hostile text reaches the
    // namespace without passing validServiceHost. That leaves escaping as the only thing under
    // test.
    const ContractEnvironment environment{[](const QString&) { return QString(); },
                                          [hostile](const QString&) { return hostile; }};
    registerContractUnit(QStringLiteral(R"soap(
unit Hostil
rules plain
label H = vendor HOSTIL "/x"

interface IHostil namespace H encoding "utf-8" action "" style rpc
| Operation | Parameters (in order) | Result |
|---|---|---|
| `Enviar` | `registro` `Registro` | none |

Namespace H:
- `Registro`: `Nome` string; `Filho` `Registro`.
)soap"),
                         environment, r.interfaces, r.classes);
    // Label H joins the vendor host and "/x", so this is the exact namespace the contract text
    // above must produce.
    const QString ns = hostile + QStringLiteral("/x");
    auto record = createRecord(r.classes, "Registro", ns);
    record->setString("Nome", "a\"<&");
    const QDomDocument doc = parseXml(recordDocument(*record, r.classes));
    // The parser undoes the escaping, so equality shows that nothing was lost, doubled or cut on
    // the way out and back.
    EXPECT_EQ(doc.documentElement().namespaceURI(), ns);
    EXPECT_EQ(doc.documentElement().firstChildElement("Nome").text().toStdString(), "a\"<&");

    const InterfaceInfo& intf = r.interfaces.interfaceInfo("IHostil");
    const OperationInfo& op = intf.operation("Enviar");
    TRemotable params(op.parameters);
    // The same hostile text also goes in as field content; parseXml fails the test if it breaks
    // the envelope.
    params.setRecord("registro").setString("Nome", hostile);
    const QDomDocument request = parseXml(requestEnvelope(intf, op, params, r.classes));
    const QDomElement call = descendant(request, "Enviar");
    EXPECT_EQ(call.namespaceURI(), ns);
    const QString type = call.firstChildElement().attributeNS("http://www.w3.org/2001/XMLSchema-instance", "type");
    // The type value is a qualified name, so it must refer to the hostile namespace through a
    // prefix and not contain it.
    EXPECT_EQ(type.toStdString(), "NS2:Registro");
}

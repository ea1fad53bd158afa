// The contract tables that the module registers at load against the notation they were made from:
// registries filled both ways hold the same interfaces, operations, registrations and types in
// the same order, and describe every interface in the same WSDL, under the published hosts and
// under host settings of a deployment.
#include "SoapTestSupport.h"

#include "platform/soap/ContractReader.h"
#include "platform/soap/WsdlWriter.h"
#include "services/ContractUnits.h"
#include "services/ServiceContracts.h"
#include "services/VendorHosts.h"
#include "tests/support/ScopedVariable.h"

#include <gtest/gtest.h>

#include <memory>
#include <unordered_map>

using namespace platform::soap;
using soaptest::Registries;

namespace {

// Every field of the registries, one line each; a type a field points at is named by its
// position in the remotable registry.
class Listing {
public:
    explicit Listing(const Registries& r) : r_(r) {
        for (const auto& t : r.classes.types()) position_.emplace(t.get(), int(position_.size()));
        for (const auto& i : r.interfaces.interfaces()) interface(*i);
        for (const auto& t : r.classes.types()) type(QStringLiteral("type"), *t);
    }
    const QStringList& lines() const { return lines_; }

private:
    QString ref(const TypeInfo* t) const {
        if (!t) return QStringLiteral("-");
        const auto found = position_.find(t);
        return found == position_.end() ? QStringLiteral("unregistered") : QString::number(found->second);
    }

    QString element(const ElementInfo& e) const {
        return QStringList{e.name, QString::number(int(e.kind)), ref(e.type), QString::number(int(e.itemKind)),
                           ref(e.itemType), QString::number(e.attributes)}
            .join(u' ');
    }

    void type(const QString& head, const TypeInfo& t) {
        lines_ << QStringList{head, t.unit, QString::number(int(t.kind)), t.className, t.xmlName, t.ns, ref(t.dataClass),
                              QString::number(int(t.itemKind)), ref(t.itemType), t.values.join(u',')}
                      .join(u'\t');
        const TypeInfo& data = t.dataClass ? *t.dataClass : t;
        for (const ElementInfo& e : t.elements)
            lines_ << QStringLiteral("  ") + element(e) + QStringLiteral(" items=") + r_.classes.arrayItemName(data, e.name);
        if (position_.count(&t))
            lines_ << QStringLiteral("  found as ") + ref(&r_.classes.findClass(t.className, t.unit)) + u' ' +
                          ref(&r_.classes.classOf(t.xmlName, t.ns));
    }

    void interface(const InterfaceInfo& i) {
        lines_ << QStringList{QStringLiteral("interface"), i.unit, i.name, i.ns, i.encoding, i.soapAction,
                              QString::number(i.invokeOptions)}
                      .join(u'\t');
        for (const OperationInfo& op : i.operations) {
            lines_ << QStringLiteral("operation ") + op.name + (op.hasResult ? u' ' + element(op.result) : QString());
            type(QStringLiteral("parameters"), op.parameters);
            for (const ParamRegistration& p : op.registeredParams)
                lines_ << QStringList{QStringLiteral("  registered"), p.name, QString::number(p.attributes), p.ns, p.arrayItemName}
                              .join(u' ');
        }
    }

    const Registries& r_;
    std::unordered_map<const TypeInfo*, int> position_;
    QStringList lines_;
};

// The units read from their notation, one reader for all as the build does.
void readTexts(Registries& r) {
    ContractReader reader(ServiceContractEnvironment(VendorHost));
    for (const QString& unit : ServiceContractUnits()) reader.registerUnit(ServiceContractText(unit), r.interfaces, r.classes);
}

// The first line where the two differ, with its neighbours, or nothing.
std::string firstDifference(const QStringList& expected, const QStringList& actual) {
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i)
        if (expected.value(i) != actual.value(i))
            return QStringLiteral("line %1:\n  text:   %2\n  tables: %3").arg(i).arg(expected.value(i), actual.value(i)).toStdString();
    return {};
}

TEST(ContractTables, RegisterWhatTheNotationRegistersUnderEverySetting) {
    using Settings = std::vector<std::pair<const char*, const char*>>;
    const struct {
        const char* name;
        Settings settings;
    } cases[] = {
        {"published roots", {}},
        {"hosts of a deployment",
         {{"PLANT_SOAP_HOST_DATACONTRACT", "http://contracts.example/"}, {"PLANT_SOAP_HOST_ARRAYS", "http://arrays.example"},
          {"PLANT_SOAP_HOST_MESSAGE", "http://message.example:8080"}, {"PLANT_SOAP_HOST_SERVICE", "https://service.example"},
          {"PLANT_SOAP_HOST_RAVEX", "https://ravex.test:8443/"}}},
        // Namespaces that differ under the published hosts fall together here.
        {"one host for all",
         {{"PLANT_SOAP_HOST_DATACONTRACT", "http://one.example"}, {"PLANT_SOAP_HOST_ARRAYS", "http://one.example"},
          {"PLANT_SOAP_HOST_MESSAGE", "http://one.example"}, {"PLANT_SOAP_HOST_SERVICE", "http://one.example"},
          {"PLANT_SOAP_HOST_RAVEX", "http://one.example"}, {"PLANT_SOAP_HOST_PAMCARD", "http://one.example"},
          {"PLANT_SOAP_HOST_SAFETRACE", "http://one.example"}}},
    };
    soaptest::smallerContracts();  // sets the vendor hosts the other cases do not name
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<testsupport::ScopedVariable>> settings;
        for (const auto& [variable, value] : c.settings)
            settings.push_back(std::make_unique<testsupport::ScopedVariable>(variable, value));
        Registries text, tables, oneByOne;
        readTexts(text);
        RegisterServiceContracts(tables.interfaces, tables.classes);
        for (const QString& unit : ServiceContractUnits())
            RegisterServiceContractUnit(qPrintable(unit), oneByOne.interfaces, oneByOne.classes);

        const QStringList expected = Listing(text).lines();
        ASSERT_GT(expected.size(), 1000) << c.name;
        EXPECT_EQ(firstDifference(expected, Listing(tables).lines()), "") << c.name;
        EXPECT_EQ(firstDifference(expected, Listing(oneByOne).lines()), "") << c.name;
        for (const auto& i : text.interfaces.interfaces())
            EXPECT_EQ(wsdlDocument(*i, text.classes, QStringLiteral("http://127.0.0.1:1/")).toStdString(),
                      wsdlDocument(tables.interfaces.interfaceInfo(i->name), tables.classes, QStringLiteral("http://127.0.0.1:1/"))
                          .toStdString())
                << c.name << " " << i->name.toStdString();
    }
}

}  // namespace

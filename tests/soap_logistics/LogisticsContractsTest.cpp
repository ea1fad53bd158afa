// What the cargo, CT-e, NF-e and MDF-e contract units register at load, compared with the
// reference listing: interfaces, operations in order with their parameters and results, every
// record (element order, types, attributes), element twin, list type and enumeration.
#include "tests/soap_logistics/LogisticsContracts.h"
#include "tests/soap_logistics/ReferenceListing.h"

#include "services/ServiceContracts.h"

#include <gtest/gtest.h>

#include <set>

namespace soap_logistics {
namespace {

using namespace platform::soap;

const std::string kDefaultService = "http://tempuri.org/";

// Named by exclusion, so enumerations and byte streams count as values, and so would a kind added
// to XSKind later. The four excluded kinds are nillable by rule, which is why registeredLine says
// "nullable" for values alone.
bool isValue(XSKind k) {
    return k != XSKind::String && k != XSKind::AnyType && k != XSKind::Record && k != XSKind::List;
}

std::vector<std::string> lines(const std::vector<RefMember>& members) {
    std::vector<std::string> out;
    for (const auto& m : members) out.push_back(m.line());
    return out;
}

// An element or parameter as a reference line: nullable for nillable values, required for
// elements that are always written.
std::string registeredLine(const ElementInfo& e, unsigned attributes, bool parameter) {
    // The flags come in separately because an element's are in e.attributes while a parameter's
    // are in its ParamRegistration. An element X of type long that is Nillable and not Optional
    // gives "X long nullable required"; the same flags on a parameter give "X long nullable".
    std::string line = e.name.toStdString() + ' ' + referenceType(e);
    if (isValue(e.kind) && (attributes & Nillable)) line += " nullable";
    // Parameter registrations hold Nillable or nothing, so without the parameter test each
    // parameter would be printed as required.
    if (!parameter && !(attributes & Optional)) line += " required";
    return line;
}

// The test parameter is the interface name, and that one name is the key to the registry, the
// reference listing and the unit. Each test below therefore runs once per entry of kInterfaces and
// looks only at that interface's unit.
class InterfaceContents : public ::testing::TestWithParam<const char*> {
protected:
    const InterfaceInfo& intf() const { return interfaces().interfaceInfo(GetParam()); }
    const std::vector<RefOperation>& reference() const { return ReferenceListing::instance().operations(GetParam()); }
    QString unit() const { return unitOf(GetParam()); }
};

TEST_P(InterfaceContents, IsDocumentLiteralInTheDefaultServiceNamespace) {
    EXPECT_EQ(intf().unit, unit());
    EXPECT_EQ(intf().ns.toStdString(), kDefaultService);
    EXPECT_EQ(intf().encoding.toStdString(), "utf-8");
    EXPECT_TRUE(intf().document());
    for (const auto& op : intf().operations)
        EXPECT_EQ(intf().soapActionOf(op.name).toStdString(),
                  kDefaultService + GetParam() + '/' + op.name.toStdString());
}

// Whole name vectors are compared, so a missing, an extra and a swapped operation all fail here.
// The next test walks the reference only and relies on this one to notice operations that the
// reference lacks.
TEST_P(InterfaceContents, OperationsComeInTheReferenceOrder) {
    std::vector<std::string> registered, expected;
    for (const auto& op : intf().operations) registered.push_back(op.name.toStdString());
    for (const auto& op : reference()) expected.push_back(op.name);
    EXPECT_EQ(registered, expected);
}

TEST_P(InterfaceContents, ParametersAndResultsMatchTheReference) {
    for (const auto& ref : reference()) {
        SCOPED_TRACE(ref.name);
        const OperationInfo& op = intf().operation(QString::fromStdString(ref.name));
        std::vector<std::string> params;
        for (const auto& p : op.parameters.elements) {
            // A plain value parameter may have no registration at all; it then counts as having no
            // flags and its line carries no "nullable".
            const ParamRegistration* r = op.registration(p.name);
            params.push_back(registeredLine(p, r ? r->attributes : 0, true));
        }
        EXPECT_EQ(params, lines(ref.params));

        // The result is read only after this check. A failed ASSERT leaves the whole test, so
        // later operations of the interface are then not compared.
        ASSERT_TRUE(op.hasResult);
        EXPECT_EQ(op.result.name.toStdString(), ref.name + "Result");
        // The reference holds the bare result type, so the wrapper namespace is added here before
        // comparing with the full label.
        EXPECT_EQ(referenceType(op.result), "SGT.WebService:" + ref.result);
        const ParamRegistration* result = op.registration(op.result.name);
        ASSERT_NE(result, nullptr);
        // Compared for equality and not with a mask, so a surplus flag fails as well as a missing
        // one.
        EXPECT_EQ(result->attributes, unsigned(Optional | Nillable));
        EXPECT_EQ(result->ns, namespaceOfLabel("SGT.WebService"));
    }
}

// Records and lists are nillable in their type's namespace, strings nillable in the
// interface's, enumerations and byte streams plain with their own namespace; other values
// carry information only when nullable.
TEST_P(InterfaceContents, ParameterInformationFollowsTheParameterRules) {
    for (const auto& op : intf().operations) {
        for (const auto& p : op.parameters.elements) {
            SCOPED_TRACE(op.name.toStdString() + '.' + p.name.toStdString());
            const ParamRegistration* r = op.registration(p.name);
            // Four groups of kinds with different rules. Records, lists, strings, enumerations and
            // byte streams need a registration; for the remaining kinds its absence is valid and
            // means "not nullable".
            switch (p.kind) {
            case XSKind::Record:
            case XSKind::List:
                ASSERT_NE(r, nullptr);
                EXPECT_EQ(r->attributes, unsigned(Nillable));
                EXPECT_EQ(r->ns, p.type->ns);
                // A list must name its items, for example "string" for a list of strings, and a
                // record must leave the name empty.
                EXPECT_EQ(r->arrayItemName,
                          p.kind == XSKind::List ? xsTypeName(p.itemKind, p.itemType) : QString());
                break;
            case XSKind::String:
                ASSERT_NE(r, nullptr);
                EXPECT_EQ(r->attributes, unsigned(Nillable));
                EXPECT_EQ(r->ns, intf().ns);
                break;
            case XSKind::Enumeration:
            case XSKind::ByteStream:
                ASSERT_NE(r, nullptr);
                EXPECT_EQ(r->attributes, 0u);
                // The byte stream uses the fixed Message namespace; p.type is read only for the
                // enumeration.
                EXPECT_EQ(r->ns, p.kind == XSKind::ByteStream ? namespaceOfLabel("Message") : p.type->ns);
                break;
            // A registration here has to say Nillable and nothing else, so one without flags fails
            // even though it would mean the same as none.
            default:
                if (r) {
                    EXPECT_EQ(r->attributes, unsigned(Nillable));
                }
            }
        }
    }
}

TEST_P(InterfaceContents, RecordsAndEnumerationsMatchTheReference) {
    const auto& types = ReferenceListing::instance().types();
    // The names are labels of the form "namespace label:type", such as "Embarcador.Frota:Veiculo".
    // They serve both as keys of the reference and as the argument of classOf, which resolves them
    // within this unit.
    for (const auto& name : ReferenceListing::instance().typesUsedBy(GetParam())) {
        SCOPED_TRACE(name);
        const RefType& ref = types.at(name);
        const TypeInfo& cls = classOf(unit(), name);
        if (ref.isEnum) {
            EXPECT_EQ(cls.kind, TypeKind::Enumeration);
            std::vector<std::string> values;
            for (const auto& v : cls.values) values.push_back(v.toStdString());
            // Order counts for enumeration values as it does for elements, since both are compared
            // as vectors.
            EXPECT_EQ(values, ref.values);
            continue;
        }
        ASSERT_EQ(cls.kind, TypeKind::Record);
        std::vector<std::string> elements;
        for (const auto& e : cls.elements) elements.push_back(registeredLine(e, e.attributes, false));
        EXPECT_EQ(elements, lines(ref.elements));
    }
}

// Strings, anyType, records and lists are nillable; values only when nullable.
TEST_P(InterfaceContents, ElementsFollowTheDefaultRules) {
    for (const auto& name : ReferenceListing::instance().typesUsedBy(GetParam())) {
        const TypeInfo& cls = classOf(unit(), name);
        for (const auto& e : cls.elements) {
            SCOPED_TRACE(name + '.' + e.name.toStdString());
            // Values are passed over here because their nullability varies by element; the
            // "nullable" mark in the reference lines covers them.
            if (!isValue(e.kind)) {
                EXPECT_TRUE(e.has(Nillable));
            }
            EXPECT_FALSE(e.has(Unqualified) || e.has(Unbounded) || e.has(Reference));
        }
    }
}

// A complex type has its data class and, registered after it, its element twin.
TEST_P(InterfaceContents, EveryRecordHasItsElementTwin) {
    for (const auto& name : ReferenceListing::instance().typesUsedBy(GetParam())) {
        const TypeInfo& cls = classOf(unit(), name);
        if (cls.kind != TypeKind::Record) continue;
        SCOPED_TRACE(name);
        std::vector<const TypeInfo*> ofUnit;
        // classesOf finds a name and namespace across the units, and shared types are registered
        // by more than one, so the result is narrowed to this unit before counting.
        for (const TypeInfo* t : classes().classesOf(cls.xmlName, cls.ns))
            if (t->unit == unit()) ofUnit.push_back(t);
        // Exactly two, the data class and its twin; the indexing below depends on it.
        ASSERT_EQ(ofUnit.size(), 2u);
        // Compared by address: classOf must return the data class, it must be registered first,
        // and the twin must point to that very object and not to another unit's copy.
        EXPECT_EQ(ofUnit[0], &cls);
        EXPECT_EQ(ofUnit[1]->kind, TypeKind::Element);
        EXPECT_EQ(ofUnit[1]->dataClass, &cls);
        // Both share one XML name and namespace, so the class name is what tells them apart.
        EXPECT_NE(ofUnit[0]->className, ofUnit[1]->className);
    }
}

// List fields name their items after the item type; the list type is "ArrayOf" + item name, in
// the item's namespace or, for primitive items, in the Arrays namespace.
TEST_P(InterfaceContents, ListFieldsNameTheirItemsAndListTypes) {
    for (const auto& name : ReferenceListing::instance().typesUsedBy(GetParam())) {
        const TypeInfo& cls = classOf(unit(), name);
        for (const auto& e : cls.elements) {
            if (e.kind != XSKind::List) continue;
            SCOPED_TRACE(name + '.' + e.name.toStdString());
            // The item name drives the rest of the loop. Strings give "string" and the list type
            // "ArrayOfstring" in the Arrays namespace; items of type Veiculo give "ArrayOfVeiculo"
            // in the namespace of that Veiculo.
            const QString item = xsTypeName(e.itemKind, e.itemType);
            EXPECT_EQ(classes().arrayItemName(cls, e.name), item);
            ASSERT_NE(e.type, nullptr);
            EXPECT_EQ(e.type->kind, TypeKind::List);
            EXPECT_EQ(e.type->xmlName, "ArrayOf" + item);
            // A null itemType marks a primitive item, which has no namespace of its own to lend to
            // the list.
            EXPECT_EQ(e.type->ns, e.itemType ? e.itemType->ns : namespaceOfLabel("Arrays"));
            // List types are per unit too; a field must not refer to the list type of another
            // interface.
            EXPECT_EQ(e.type->unit, unit());
        }
    }
}

TEST_P(InterfaceContents, UnitRegistersExactlyTheRecordsAndEnumerationsItUses) {
    // Namespaces are turned back into labels so that both sides are sets of the same strings.
    // Element twins and list types are left out by kind, as the reference does not name them.
    // Equality works both ways: an unused type in the unit fails just as a missing one does.
    std::set<std::string> registered;
    for (const auto& t : classes().types())
        if (t->unit == unit() && (t->kind == TypeKind::Record || t->kind == TypeKind::Enumeration))
            registered.insert(labelOfNamespace(t->ns) + ':' + t->xmlName.toStdString());
    EXPECT_EQ(registered, ReferenceListing::instance().typesUsedBy(GetParam()));
}

TEST_P(InterfaceContents, ClassNamesAreUniqueWithinTheUnit) {
    std::set<QString> names;
    for (const auto& t : classes().types())
        if (t->unit == unit()) {
            // The set refuses a second insertion, so a duplicate of whatever kind fails and is
            // printed. createRecordOfClass finds a class by class name and unit, which needs the
            // name to be unique there.
            EXPECT_TRUE(names.insert(t->className).second) << t->className.toStdString();
        }
}

// The interface name becomes the suffix of the test name; googletest accepts only letters, digits
// and underscores in it.
INSTANTIATE_TEST_SUITE_P(Logistics, InterfaceContents, ::testing::ValuesIn(kInterfaces),
                         [](const auto& info) { return std::string(info.param); });

TEST(LogisticsInterfaces, OperationCounts) {
    // Fixed numbers, independent of the reference listing, so that a listing and a registry cut
    // short in the same way are still noticed. LogisticsListingTest.cpp repeats them as text;
    // change both together.
    const std::pair<const char*, std::size_t> counts[] = {{"ICargas", 101}, {"ICTe", 42}, {"INFe", 34}, {"IMDFe", 11}};
    for (const auto& [name, count] : counts)
        EXPECT_EQ(interfaces().interfaceInfo(name).operations.size(), count) << name;
}

// Each unit registers its own copy of a shared type, with the same elements.
TEST(LogisticsInterfaces, SharedTypesAreCopiedPerUnitWithTheSameElements) {
    for (const char* shared : {"Embarcador.Pessoas:Pessoa", "Embarcador.Pessoas:Empresa", "Embarcador.Frota:Veiculo"}) {
        SCOPED_TRACE(shared);
        // The cargo unit's copy is the yardstick for the other three.
        const TypeInfo& first = classOf(unitOf("ICargas"), shared);
        for (const char* other : {"ICTe", "INFe", "IMDFe"}) {
            const TypeInfo& copy = classOf(unitOf(other), shared);
            EXPECT_NE(&copy, &first);
            // Sizes must agree before the loop indexes both lists. Only names are compared here;
            // types and flags are held against the reference for each unit separately.
            ASSERT_EQ(copy.elements.size(), first.elements.size());
            for (std::size_t i = 0; i < first.elements.size(); ++i)
                EXPECT_EQ(copy.elements[i].name, first.elements[i].name);
        }
    }
}

// Two namespaces define "Protocolos" in the cargo unit: the element classes take the plain name
// and the next suffix, the data classes the two after; a name defined once has its element class
// plain and its data class with suffix 2.
TEST(LogisticsInterfaces, ClassNamesFollowTheUnitsOtherNames) {
    const QString unit = unitOf("ICargas");
    std::set<std::string> elementClasses, dataClasses;
    for (const char* ns : {"WebService.Carga", "Embarcador.Documentos"}) {
        for (const TypeInfo* t : classes().classesOf("Protocolos", namespaceOfLabel(ns))) {
            if (t->unit != unit) continue;
            (t->kind == TypeKind::Element ? elementClasses : dataClasses).insert(t->className.toStdString());
        }
    }
    // Sets are compared, so which of the two namespaces receives which suffix is left open; only
    // the split between element and data classes is fixed.
    EXPECT_EQ(elementClasses, (std::set<std::string>{"Protocolos", "Protocolos2"}));
    EXPECT_EQ(dataClasses, (std::set<std::string>{"Protocolos3", "Protocolos4"}));

    const auto certificado = classes().classesOf("Certificado", namespaceOfLabel("Embarcador.Pessoas"));
    std::vector<std::string> names;
    for (const TypeInfo* t : certificado)
        if (t->unit == unit) names.push_back(t->className.toStdString());
    // A vector this time, so registration order counts: the data class "Certificado2" comes first
    // and its element twin "Certificado" follows.
    EXPECT_EQ(names, (std::vector<std::string>{"Certificado2", "Certificado"}));
}

// Sets the environment variables for the life of the object.
class ScopedEnvironment {
public:
    // The names are kept as pointers and must outlive the object, as string literals do. The
    // destructor unsets the variables and restores no earlier value, so use it for variables that
    // are not set beforehand. The environment belongs to the whole process, so other threads see
    // the change too.
    explicit ScopedEnvironment(std::vector<std::pair<const char*, QByteArray>> values) : values_(std::move(values)) {
        for (const auto& [name, value] : values_) qputenv(name, value);
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : values_) qunsetenv(name);
    }

private:
    std::vector<std::pair<const char*, QByteArray>> values_;
};

// The host parts of the namespace roots are settings; unset, the published hosts serve.
TEST(LogisticsNamespaces, RootHostsComeFromTheSettings) {
    // The shared registry must show the default before the variables change. The registration
    // under test goes into two fresh registries, which leaves the shared ones as the other tests
    // expect them.
    EXPECT_EQ(interfaces().interfaceInfo("ICargas").ns.toStdString(), "http://tempuri.org/");
    TInvokableClassRegistry fresh;
    TRemotableClassRegistry freshClasses;
    {
        // This host ends in a slash and the other three do not, yet each expected namespace has a
        // single slash after the host, so both spellings are covered.
        ScopedEnvironment hosts({{"PLANT_SOAP_HOST_DATACONTRACT", "http://contracts.example/"},
                                 {"PLANT_SOAP_HOST_ARRAYS", "http://arrays.example"},
                                 {"PLANT_SOAP_HOST_MESSAGE", "http://message.example"},
                                 {"PLANT_SOAP_HOST_SERVICE", "http://service.example"}});
        // Must run while the variables are set, since the hosts are read during registration. The
        // checks follow after they are gone and look at what the fresh registries have kept.
        RegisterServiceContracts(fresh, freshClasses);
    }
    const InterfaceInfo& cargas = fresh.interfaceInfo("ICargas");
    EXPECT_EQ(cargas.ns.toStdString(), "http://service.example/");
    EXPECT_EQ(cargas.soapActionOf("AdicionarCarga").toStdString(), "http://service.example/ICargas/AdicionarCarga");
    const ElementInfo& carga = cargas.operation("AdicionarCarga").parameters.elements.at(0);
    // Only the host part changes; the path "2004/07/" and the dotted namespace name stay. The list
    // type below shows the same for the Arrays host and the byte stream for the Message host.
    EXPECT_EQ(carga.type->ns.toStdString(), "http://contracts.example/2004/07/Dominio.ObjetosDeValor.WebService.Carga");
    const ElementInfo& lacres = carga.type->elements.at(carga.type->indexOf("Lacres"));
    EXPECT_EQ(lacres.type->ns.toStdString(), "http://arrays.example/2003/10/Serialization/Arrays");
    const OperationInfo& xml = fresh.interfaceInfo("ICTe").operation("EnviarArquivoXMLCTe");
    EXPECT_EQ(xml.registration("arquivo")->ns.toStdString(), "http://message.example/Message");
}

}  // namespace
}  // namespace soap_logistics

// The contract notation: faults reported with unit and line (nothing registered then), includes
// registered only where used, class names, labels and vendor namespaces.
#include "TestContract.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/Namespaces.h"

#include <gtest/gtest.h>

using namespace platform::soap;
using namespace soaptest;

namespace {

// A contract text with one fault, and the complete message expected for it; name becomes the last
// part of the test's name.
struct FaultCase {
    const char* name;
    const char* text;
    const char* message;
};

const FaultCase kFaults[] = {
    {"NoUnit", "rules plain\n", "A contract unit must begin with \"unit NAME\""},
    {"UnknownRules", "unit T\nrules fancy\n", "T, line 2: unknown rules \"fancy\""},
    {"UnknownStatement", "unit T\nrecords X: a string\n", "T, line 2: unknown statement \"records\""},
    {"NoNamespace", "unit T\n- A: x string\n", "T, line 2: declare the Namespace first"},
    {"UnknownType", "unit T\nNamespace \"urn:t\":\n\n- A: x Bogus\n", "T, line 4: unknown type \"Bogus\""},
    {"Ambiguous",
     "unit T\nNamespace \"urn:a\":\n- B: x string\nNamespace \"urn:b\":\n- B: y string\nNamespace \"urn:c\":\n- A: b B\n",
     "T, line 7: \"B\" exists in several namespaces: write (in LABEL)"},
    {"TwoElements", "unit T\nNamespace \"urn:t\":\n- A: x string; x int\n", "T, line 3: A has two elements x"},
    {"UnknownAttribute", "unit T\nNamespace \"urn:t\":\n- A: x string, fancy\n", "T, line 3: unknown attribute \"fancy\""},
    {"NotAType", "unit T\nNamespace \"urn:t\":\n- A: x big number\n", "T, line 3: \"big number\" is not a type"},
    {"ListOfLists", "unit T\nNamespace \"urn:t\":\n- A: x list of list of int\n", "T, line 3: a list of lists cannot travel"},
    {"StrayRow", "unit T\n| `Op` | none | string |\n",
     "T, line 2: a table row belongs after an interface or wrappers statement"},
    {"BadInterface", "unit T\ninterface I namespace default\n",
     "T, line 2: write an interface as interface NAME namespace NS encoding \"...\" action \"...\" style document|rpc"},
    {"ShortRow", "unit T\ninterface I namespace default encoding \"\" action \"\" style rpc\n| Op | none |\n",
     "T, line 3: an operation row has three cells: name, parameters, result"},
    {"BadWrapper", "unit T\nwrappers\n| `ResultOfX` | int |\n", "T, line 3: a wrapper's name begins with RetornoOf or PaginacaoOf"},
    {"UnquotedValues", "unit T\nenum E (\"urn:e\"): \"A\", B\n", "T, line 2: enumeration values are quoted: B"},
    {"UnknownInclude", "unit T\ninclude Missing\n", "There is no contract file Missing.soap"},
    {"FaultInLibrary", "unit T\ninclude Lib\n", "Lib, line 2: unknown rules \"x\""},
    {"LibraryIncludingItself", "unit T\ninclude Loop\n", "Loop, line 2: library Loop includes itself"},
    {"LibrariesIncludingEachOther", "unit T\ninclude Ping\n", "Pong, line 2: library Ping includes itself"},
    {"UnknownOption", "unit T\nNamespace \"urn:t\":\n- A [sorted]: x string\n", "T, line 3: unknown option \"sorted\""},
    {"BadVendor", "unit T\nlabel V = vendor KEY path\n", "T, line 2: write a vendor namespace as vendor KEY \"path\""},
    {"ResultElementWithoutResult",
     "unit T\ninterface I namespace default encoding \"\" action \"\" style rpc\n| Op | none | none; result \"r\" |\n",
     "T, line 3: write the result element as result \"NAME\" (attributes)"},
};

class NotationFault : public ::testing::TestWithParam<FaultCase> {};

// Each case starts with empty registries, so whatever is found in them afterwards was left behind
// by the failed text.
TEST_P(NotationFault, ReportedWithUnitAndLineAndNothingRegistered) {
    Registries r;
    try {
        // The libraries are offered to every case but matter only to a text that includes them.
        // The fault in Lib shows only in FaultInLibrary, and Missing is left out of the list on
        // purpose for UnknownInclude.
        registerText(QString::fromUtf8(GetParam().text), r,
                     {{"Lib", "library Lib\nrules x\n"},
                      {"Loop", "library Loop\ninclude Loop\n"},
                      {"Ping", "library Ping\ninclude Pong\n"},
                      {"Pong", "library Pong\ninclude Ping\n"}});
        // Records the failure without leaving the test, so the registries are still checked below.
        ADD_FAILURE() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message().toStdString(), GetParam().message);
    }
    EXPECT_TRUE(r.interfaces.interfaces().empty());
    EXPECT_TRUE(r.classes.types().empty());
}

// The generator's results become test names, so each name in the table must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Notation, NotationFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Notation, AnInterfaceRegisteredTwiceIsRefusedBeforeAnythingElse) {
    Registries r;
    const QString text = QStringLiteral("unit T\nNamespace \"urn:t\":\n- A: x string\n"
                                        "interface I namespace default encoding \"\" action \"\" style rpc\n");
    registerText(text, r);
    // Taken after the first registration rather than written as a number, because one declaration
    // may register more than one class.
    const std::size_t types = r.classes.types().size();
    // The text declares type A before interface I, so a reader that noticed the repeated interface
    // only on reaching it could already have added A again. The unchanged count rules that out.
    EXPECT_THROW(registerText(text, r), platform::Exception);
    EXPECT_EQ(r.classes.types().size(), types);
    EXPECT_EQ(r.interfaces.interfaces().size(), 1u);
}

TEST(Notation, IncludedDeclarationsAreRegisteredOnlyWhereUsed) {
    // Usado refers to Parte a line before Parte is declared, so names have to be resolved after
    // the whole library is read. Situacao names its own namespace in brackets, and nothing refers
    // to NaoUsado.
    const QString library = QStringLiteral(
        "library Lib\nrules logistics\nNamespace Embarcador.Carga:\n"
        "- Usado: Parte Parte\n- Parte: Nome string\n- NaoUsado: Nome string\n"
        "- Situacao (Embarcador.Enumeradores): \"A\", \"B\"\n");
    Registries r;
    // The operation names only Usado and Situacao; Parte has to come in through Usado's element.
    // The unit states no rules itself, so the library's own logistics rules decide the classes of
    // its types.
    registerText(QStringLiteral("unit T\ninclude Lib\n"
                                "interface I namespace default encoding \"utf-8\" action \"\" style document\n"
                                "| Op | `u` `Usado`; `s` `Situacao` | none |\n"),
                 r, {{"Lib", library}});
    QStringList classes;
    for (const auto& t : r.classes.types()) classes << t->className;
    // The list is compared in order. Under these rules a structure yields two classes, the one
    // with the suffix first, while the enumeration yields one.
    EXPECT_EQ(classes, (QStringList{"Usado2", "Usado", "Parte2", "Parte", "Situacao"}));
}

TEST(Notation, ClassNamesFromXmlNames) {
    Registries r;
    // Switching to rules declared in the middle affects only what follows, and the current
    // namespace carries on, since Simples and Duplo have none of their own. From there a type gets
    // a single class unless it is marked twin.
    registerText(QStringLiteral(
                     "unit T\nrules logistics\n"
                     "Namespace WebService.Carga:\n- Protocolos: Protocolo int\n"
                     "Namespace Embarcador.Documentos:\n- Protocolos: Protocolo long\n- Certificado: Ativo boolean\n"
                     "- Fixo [class FixoDados, element class FixoElemento]: Nome string\n"
                     "rules declared\n- Simples: Nome string\n- Duplo [twin]: Nome string\n"),
                 r);
    QStringList classes;
    for (const auto& t : r.classes.types()) classes << t->className + u'/' + t->xmlName;
    // Each pair holds the class and then its element class, as Fixo with its explicit names shows.
    // The two Protocolos types share one series of numbers: their element classes take Protocolos
    // and Protocolos2, and their classes then get 3 and 4. The XML name after the slash never
    // takes a suffix.
    EXPECT_EQ(classes, (QStringList{"Protocolos3/Protocolos", "Protocolos/Protocolos", "Protocolos4/Protocolos",
                                    "Protocolos2/Protocolos", "Certificado2/Certificado", "Certificado/Certificado",
                                    "FixoDados/Fixo", "FixoElemento/Fixo", "Simples/Simples", "Duplo2/Duplo",
                                    "Duplo/Duplo"}));
}

// The counterpart of the Ambiguous fault: B again exists in two namespaces, but one of them is the
// namespace in which A is declared, so no label is needed.
TEST(Notation, TheEnclosingNamespaceSettlesAnUnqualifiedName) {
    Registries r;
    registerText(QStringLiteral("unit T\nNamespace \"urn:a\":\n- B: x string\n- A: b B\n"
                                "Namespace \"urn:b\":\n- B: y int\n"),
                 r);
    const TypeInfo& a = r.classes.classOf("A", "urn:a");
    // Compares addresses, since both candidates have the XML name B and only identity tells which
    // of them was linked.
    EXPECT_EQ(a.elements[0].type, &r.classes.classOf("B", "urn:a"));
}

TEST(Notation, LabelsAndVendorNamespaces) {
    Registries r;
    // Three ways to name a namespace: a vendor label, which puts the given path after the host
    // configured for KEY; a label for a literal; and a dotted name that needs no label statement.
    registerText(QStringLiteral("unit T\nlabel V = vendor KEY \"/svc\"\nlabel L = \"urn:literal\"\n"
                                "interface I1 namespace V encoding \"\" action \"{namespace}#%operationName%\" style rpc\n"
                                "interface I2 namespace L encoding \"\" action \"\" style rpc\n"
                                "interface I3 namespace Embarcador.Carga encoding \"\" action \"\" style rpc\n"),
                 r);
    EXPECT_EQ(r.interfaces.interfaceInfo("I1").ns.toStdString(), "https://vendor.example/KEY/svc");
    // Only {namespace} is replaced at registration, by the resolved namespace; %operationName%
    // stays in the action as written.
    EXPECT_EQ(r.interfaces.interfaceInfo("I1").soapAction.toStdString(), "https://vendor.example/KEY/svc#%operationName%");
    EXPECT_EQ(r.interfaces.interfaceInfo("I2").ns.toStdString(), "urn:literal");
    EXPECT_EQ(r.interfaces.interfaceInfo("I3").ns.toStdString(), kCargaNs);
}

TEST(Namespaces, LabelsOfTheLogisticsServices) {
    // Labels starting with SGT or Dominio are appended to the common root unchanged. Embarcador,
    // WebService and CTe labels first get the Dominio.ObjetosDeValor prefix, and ObjetosDeValor
    // alone gets just Dominio. Arrays and Message stand for fixed namespaces outside that root.
    const std::pair<const char*, const char*> cases[] = {
        {"SGT.WebService", "http://schemas.datacontract.org/2004/07/SGT.WebService"},
        {"Dominio.Enumeradores", "http://schemas.datacontract.org/2004/07/Dominio.Enumeradores"},
        {"ObjetosDeValor", "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor"},
        {"Embarcador.Carga", "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga"},
        {"WebService.Rest.Unilever", "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Rest.Unilever"},
        {"CTe", "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.CTe"},
        {"Arrays", "http://schemas.microsoft.com/2003/10/Serialization/Arrays"},
        {"Message", "http://schemas.microsoft.com/Message"},
    };
    // The loop variable ns does not hide the namespace of the same name, because a name before ::
    // is looked up only among namespaces and types.
    for (const auto& [label, ns] : cases) EXPECT_EQ(ns::ofLabel(label).toStdString(), ns) << label;
}

}  // namespace

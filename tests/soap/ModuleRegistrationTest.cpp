// Registration as the module does it at load, and the soap-contracts tool on the loaded module.
#include "SoapTestSupport.h"

#include "platform/soap/Registries.h"
#include "services/ServiceContracts.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

using namespace platform::soap;

namespace {

// Both registries are global, so the counts already include whatever was registered by the time
// this test starts. The checks compare them before and after a second call instead of assuming
// empty registries.
TEST(ModuleRegistration, EveryUnitInTheOrderOfTheModulesListAndOnlyOnce) {
    RegisterServiceContracts();
    const std::size_t interfaces = InvRegistry().interfaces().size();
    const std::size_t types = RemClassRegistry().types().size();
    // The lower bound keeps the comparison below from passing on empty registries, where 0 would
    // equal 0.
    ASSERT_GE(interfaces, 10u);
    RegisterServiceContracts();  // a second run registers nothing
    EXPECT_EQ(InvRegistry().interfaces().size(), interfaces);
    EXPECT_EQ(RemClassRegistry().types().size(), types);

    // The four units named in the condition are left out, and what remains is one unit name per
    // interface in registration order. removeDuplicates keeps the first occurrence, so A, A, B
    // becomes A, B and can be compared with kSmallerUnits, order included.
    QStringList smaller;
    for (const auto& i : InvRegistry().interfaces())
        if (i->unit != u"WSCargas" && i->unit != u"WSCTe" && i->unit != u"WSNFe" && i->unit != u"WSMDFe")
            smaller << i->unit;
    smaller.removeDuplicates();
    QStringList expected;
    for (const char* unit : soaptest::kSmallerUnits) expected << QString::fromLatin1(unit);
    EXPECT_EQ(smaller, expected);
}

// The callbacks hold a reference to the local vector, so they must run before this test returns.
// The call to RemClassRegistry sees to that.
TEST(ModuleRegistration, RegistrationsRunWhenTheRegistriesAreFirstAskedForInTheirOrder) {
    std::vector<int> ran;
    RegisterWhenFirstUsed([&](TInvokableClassRegistry&, TRemotableClassRegistry&) { ran.push_back(1); });
    RegisterWhenFirstUsed([&](TInvokableClassRegistry&, TRemotableClassRegistry&) { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    // Asking for either registry runs everything pending, and each callback receives both
    // registries. The later InvRegistry call therefore finds nothing left to run.
    RemClassRegistry();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    InvRegistry();
    EXPECT_EQ(ran, (std::vector<int>{1, 2})) << "each registration runs once";
}

struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};

// Runs the tool found beside the test executable and collects its exit code and both streams. The
// wait is checked with EXPECT because the ASSERT macros need a function returning void. A tool
// that fails to start or runs past 60 seconds is reported there.
ToolRun runTool(const QStringList& args) {
    QProcess p;
    p.setProgram(QDir(QCoreApplication::applicationDirPath()).filePath("soap-contracts"));
    p.setArguments(args);
    p.start();
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(SoapContractsTool, ListsTheInterfacesOfTheLoadedModule) {
    const ToolRun run = runTool({"interfaces"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains("ISDMCep\turn:U_SDM-ISDMCep\tutf-8\turn:U_SDM-ISDMCep#%operationName%\trpc\t9"));
    EXPECT_TRUE(lines.contains("InvoiceCareServicesSoap\thttp://tempuri.org/\tutf-8\thttp://tempuri.org/%operationName%\tdocument\t2"));
    // Five tabs mean six columns. Checking each line also rules out a heading or message of
    // another shape on standard output.
    for (const QString& line : lines) EXPECT_EQ(line.count(u'\t'), 5) << line.toStdString();
}

TEST(SoapContractsTool, OperationsTypesAndAnEmptyRequest) {
    const ToolRun operations = runTool({"operations", "LeitorCarnesWS"});
    EXPECT_EQ(operations.exitCode, 0);
    // The whole output is compared, final newline included: operation name, comma-separated
    // name:type parameters, then the result type, with tabs between the three.
    EXPECT_EQ(operations.out.toStdString(), "xml\txml:string,codigoEmpresa:string,senha:string\tstring\n");

    const ToolRun types = runTool({"types"});
    EXPECT_EQ(types.exitCode, 0);
    EXPECT_TRUE(types.out.split(u'\n').contains("WS_CEP\tCepStruct\tCepStruct\turn:ActionWebService\trecord"));

    const ToolRun request = runTool({"request", "VisiLog_Rotas_PRO_WSSoap", "deletePedidosLote"});
    ASSERT_EQ(request.exitCode, 0) << request.err.toStdString();
    const QDomDocument doc = soaptest::parseXml(request.out.toUtf8());
    const QDomElement body = soaptest::descendant(doc, "deletePedidosLote");
    EXPECT_EQ(body.namespaceURI().toStdString(), "http://tempuri.org/");
    // No values are given on the command line, yet the parameters still appear, in order, as a
    // skeleton of the request.
    EXPECT_EQ(soaptest::childNames(body), (QStringList{"SeacAut", "Lote", "Justificativa"}));
}

TEST(SoapContractsTool, UnknownNamesAndCommandsFailClearly) {
    // Exit code 1 stands for a well-formed command that names something unregistered, 2 for wrong
    // usage: an unknown command, a wrong number of arguments or no command at all.
    const struct {
        QStringList args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"operations", "INada"}, 1, "Interface \"INada\" is not registered"},
        {{"request", "ISDM", "Nada"}, 1, "Interface ISDM has no operation \"Nada\""},
        {{"listar"}, 2, "unknown command 'listar' (see --help)"},
        {{"operations"}, 2, "expected: soap-contracts operations INTERFACE"},
        {{"types", "ICargas"}, 2, "expected: soap-contracts types"},
        {{}, 2, "missing command (see --help)"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(u' ').toStdString();
        // The message may have other text around it on standard error, but standard output must
        // stay empty, so a caller reading it never takes an error for a result.
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

}  // namespace

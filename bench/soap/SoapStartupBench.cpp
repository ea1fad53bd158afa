// Start-up time of the module with and without the SOAP contract registrations.
//   ModuleLoad             the first dlopen of the module in this process: its whole start-up,
//                          registrations included (a module stays loaded after dlclose, so only
//                          the first load is measured; run the program several times)
//   RegisterAllContracts   every contract unit from the contract tables into fresh registries:
//                          what the load spends on them
//   ReadAllContractTexts   the same units read from their notation, as the load did before the
//                          build made the tables (and as the build still does)
//   RegisterSmallerUnits   the eight smaller units only, from the tables
// The start-up without the registrations is ModuleLoad minus RegisterAllContracts. Paired runs
// (the two interleaved, medians):
//   soap_startup_bench --benchmark_filter=AllContract --benchmark_repetitions=9
//                      --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
// and the instructions of each under callgrind (--toggle-collect=RegisterServiceContracts* for
// the tables, --toggle-collect=*ContractReader::registerUnit* for the notation).
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"
#include "platform/soap/ContractReader.h"
#include "services/ContractUnits.h"
#include "services/ServiceContracts.h"
#include "services/VendorHosts.h"

#include <QApplication>
#include <QDir>

#include <benchmark/benchmark.h>
#include <dlfcn.h>

namespace {

void ModuleLoad(benchmark::State& state) {
    const QByteArray path = QDir(QCoreApplication::applicationDirPath()).filePath("libD83171_EV2103.so").toLocal8Bit();
    for (auto _ : state) {
        void* module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            state.SkipWithError(dlerror());
            break;
        }
        dlclose(module);
    }
}
BENCHMARK(ModuleLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

void RegisterAllContracts(benchmark::State& state) {
    std::size_t types = 0;
    for (auto _ : state) {
        platform::soap::TInvokableClassRegistry interfaces;
        platform::soap::TRemotableClassRegistry classes;
        RegisterServiceContracts(interfaces, classes);
        types = classes.types().size();
    }
    state.counters["types"] = static_cast<double>(types);
}
BENCHMARK(RegisterAllContracts)->Unit(benchmark::kMillisecond);

void ReadAllContractTexts(benchmark::State& state) {
    std::size_t types = 0;
    for (auto _ : state) {
        platform::soap::TInvokableClassRegistry interfaces;
        platform::soap::TRemotableClassRegistry classes;
        platform::soap::ContractReader reader(ServiceContractEnvironment(VendorHost));
        for (const QString& unit : ServiceContractUnits()) reader.registerUnit(ServiceContractText(unit), interfaces, classes);
        types = classes.types().size();
    }
    state.counters["types"] = static_cast<double>(types);
}
BENCHMARK(ReadAllContractTexts)->Unit(benchmark::kMillisecond);

void RegisterSmallerUnits(benchmark::State& state) {
    const char* const units[] = {"WSIntegracaoRavex",     "WS_CEP",     "WS_MDE",
                                 "WS_PamCard",            "WSIntegracaoSafeTrace", "InvoiceCareServices1",
                                 "U_RoterizacaoVisilogWS", "U_AverbacaoSeguroATM"};
    for (auto _ : state) {
        platform::soap::TInvokableClassRegistry interfaces;
        platform::soap::TRemotableClassRegistry classes;
        for (const char* unit : units) RegisterServiceContractUnit(unit, interfaces, classes);
    }
}
BENCHMARK(RegisterSmallerUnits)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
    // The module creates its windows when it loads.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

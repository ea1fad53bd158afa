// Serializes the request of AdicionarCarga with a fully populated CargaIntegracao: every element
// of the record set, its lists with ten items, nested records and list items with their own
// values (their nested records and lists left out). Reports requests per second, the size of a
// request and the process's peak memory.
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/Serializer.h"
#include "services/ServiceContracts.h"


#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using namespace platform::soap;

constexpr int kItems = 10;

// Sets every element of the record; records and lists only while depth allows.
void fill(TRemotable& record, int depth) {
    for (const ElementInfo& e : record.classInfo().fields()) {
        const QString& n = e.name;
        switch (e.kind) {
        case XSKind::String: record.setString(n, QStringLiteral("Texto de ") + n); break;
        case XSKind::Int:
        case XSKind::Long: record.setInteger(n, 123456); break;
        case XSKind::Double: record.setDouble(n, 12.5); break;
        case XSKind::Boolean: record.setBoolean(n, true); break;
        case XSKind::Decimal: record.setDecimal(n, TXSDecimal::fromString(QStringLiteral("98765.43"))); break;
        case XSKind::DateTime:
            record.setDateTime(n, TXSDateTime::fromString(QStringLiteral("2024-03-05T10:20:30-03:00")));
            break;
        case XSKind::Enumeration: record.setEnum(n, e.type->values.last()); break;
        case XSKind::AnyType: record.setVariant(n, QStringLiteral("livre")); break;
        case XSKind::Record:
            if (depth == 0) fill(record.setRecord(n), depth + 1);
            break;
        case XSKind::List:
            if (depth > 0) break;
            for (int i = 0; i < kItems; ++i) {
                switch (e.itemKind) {
                case XSKind::String: record.appendString(n, QStringLiteral("Item %1").arg(i)); break;
                case XSKind::Int: record.appendInteger(n, i); break;
                case XSKind::Enumeration: record.appendEnum(n, e.itemType->values.value(i % e.itemType->values.size())); break;
                case XSKind::Record: fill(record.appendRecord(n), depth + 1); break;
                default: record.appendVariant(n, i); break;
                }
            }
            break;
        default: break;
        }
    }
}

double peakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

void SerializeAdicionarCarga(benchmark::State& state) {
    TInvokableClassRegistry interfaces;
    TRemotableClassRegistry classes;
    RegisterServiceContracts(interfaces, classes);
    const InterfaceInfo& cargas = interfaces.interfaceInfo(QStringLiteral("ICargas"));
    const OperationInfo& op = cargas.operation(QStringLiteral("AdicionarCarga"));
    TRemotable params(op.parameters);
    fill(params.setRecord(QStringLiteral("cargaIntegracao")), 0);

    std::size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray request = requestEnvelope(cargas, op, params, classes);
        bytes = request.size();
        benchmark::DoNotOptimize(request.constData());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["request_KiB"] = bytes / 1024.0;
    state.counters["peak_MiB"] = peakMemoryMiB();
}
BENCHMARK(SerializeAdicionarCarga)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

// The SOAP client's side of bench/soap_client/run.sh (zeep_side.py is the other):
//   soap_client_bench read FILE ROUNDS   median milliseconds to read the cargo answer in FILE
//   soap_client_bench calls URL COUNT    calls per second of one keep-alive binding
//   soap_client_bench peak FILE          reads FILE once (peak memory measured by the caller)
#include "platform/soap/Deserializer.h"
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/client/SoapBinding.h"
#include "services/ServiceContracts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace platform::soap;

namespace {

const QString kOperation = QStringLiteral("BuscarCargasPorTransportador");

// Throws when the file can't be opened, which ends the run through main's catch; an empty file is
// no error here and gives an empty array.
QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fputs("usage: soap_client_bench read FILE ROUNDS | calls URL COUNT | peak FILE\n", stderr);
        return 2;
    }
    // Both registries are declared before the references and the binding that use them, so they
    // outlive them.
    TInvokableClassRegistry interfaces;
    TRemotableClassRegistry classes;
    RegisterServiceContractUnit("WSCargas", interfaces, classes);
    const InterfaceInfo& intf = interfaces.interfaceInfo(QStringLiteral("ICargas"));
    const OperationInfo& op = intf.operation(kOperation);
    try {
        if (args[0] == u"calls") {
            TSoapBinding binding(interfaces, classes, QStringLiteral("ICargas"), args[1]);
            const TRemotable parameters(op.parameters);
            // A missing COUNT reads as an empty string and so as 0: no call is made and 0.0 is
            // printed.
            const int count = args.value(2).toInt();
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < count; ++i) binding.call(kOperation, parameters);
            // Nanoseconds to calls per second: 200 calls in 500,000,000 ns print 400.0. The floor
            // of 1 ns keeps the divisor from being zero.
            std::printf("%.1f\n", count * 1e9 / std::max<qint64>(1, timer.nsecsElapsed()));
            return 0;
        }
        // Read once, ahead of the rounds, so that disk time stays out of the figures.
        const QByteArray xml = readAll(args[1]);
        // Modes other than "read" make one pass, so the peak is that of a single answer.
        const int rounds = args[0] == u"read" ? args.value(2).toInt() : 1;
        std::vector<double> ms;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer timer;
            timer.start();
            const auto response = readResponse(intf, op, xml, classes);
            // The clock is read while the response still exists, so freeing it isn't timed.
            ms.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        // Middle of the sorted times; an even count takes the upper of the two middle ones, as
        // index 2 of 4.
        std::printf("%.3f\n", ms[ms.size() / 2]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soap_client_bench: %s\n", e.what());
        return 1;
    }
}

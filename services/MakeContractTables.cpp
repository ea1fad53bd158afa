// Build step: reads every contract unit with the contract reader, settings replaced by marker
// hosts, and writes what each unit registers as the contract tables (C++ source) that the module
// registers at load. Usage: make_contract_tables OUTPUT.cpp
#include "platform/app/Exceptions.h"
#include "platform/soap/ContractTables.h"
#include "platform/soap/InvRegistry.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/RemClassRegistry.h"
#include "services/ContractUnits.h"

#include <QFile>

#include <cstdio>

using namespace platform::soap;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_contract_tables OUTPUT.cpp\n");
        return 2;
    }
    try {
        for (const QString& key : ns::RootHostKeys())
            qputenv(qPrintable(QStringLiteral("PLANT_SOAP_HOST_") + key), markerHost(key, false).toUtf8());
        ContractReader reader(ServiceContractEnvironment([](const QString& key) { return markerHost(key, true); }));
        ContractTableWriter writer;
        for (const QString& unit : ServiceContractUnits()) {
            TInvokableClassRegistry interfaces;
            TRemotableClassRegistry classes;
            reader.registerUnit(ServiceContractText(unit), interfaces, classes);
            writer.addUnit(unit, interfaces, classes);
        }
        const QByteArray source = writer.source("kServiceContractTables");
        QFile out(QString::fromLocal8Bit(argv[1]));
        if (out.open(QIODevice::ReadOnly) && out.readAll() == source) return 0;  // unchanged: nothing to recompile
        out.close();
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(source) != source.size()) {
            std::fprintf(stderr, "make_contract_tables: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const platform::Exception& e) {
        std::fprintf(stderr, "make_contract_tables: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

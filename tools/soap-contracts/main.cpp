// soap-contracts: lists, for IT staff, the SOAP contracts that the module beside this program
// registers when it is loaded; describes an interface as WSDL and calls its operations.
#include "CallCommand.h"
#include "WsdlCommand.h"

#include "services/SoapContractsListing.h"

#include <QApplication>
#include <QDir>

#include <dlfcn.h>

#include <cstdio>

namespace {

int usage() {
    std::fputs("usage: soap-contracts interfaces\n"
               "       soap-contracts --version\n"
               "       soap-contracts operations INTERFACE\n"
               "       soap-contracts types\n"
               "       soap-contracts request INTERFACE OPERATION\n"
               "       soap-contracts wsdl INTERFACE [--address URL]\n"
               "       soap-contracts call INTERFACE OPERATION --url URL [--params FILE] [--timeout SECONDS]\n"
               "                           [--user NAME] [--ca-file FILE]     (call --help tells more)\n",
               stderr);
    return 2;
}

bool validArguments(const QStringList& args) {
    if (args.isEmpty()) return false;
    const QString& command = args.front();
    if (command == u"interfaces" || command == u"types") return args.size() == 1;
    if (command == u"operations") return args.size() == 2;
    if (command == u"request") return args.size() == 3;
    return command == u"call" || command == u"wsdl";  // they check their own options
}

// call and wsdl work on the module's registries.
int runRegistryCommand(void* module, const QStringList& args) {
    using Registries = decltype(&SoapContractsRegistries);
    const auto registries = reinterpret_cast<Registries>(dlsym(module, "SoapContractsRegistries"));
    if (!registries) {
        std::fputs("soap-contracts: the module does not give its registries\n", stderr);
        return 2;
    }
    const void* interfaces = nullptr;
    const void* classes = nullptr;
    registries(&interfaces, &classes);
    const ModuleRegistries loaded{*static_cast<const platform::soap::TInvokableClassRegistry*>(interfaces),
                                  *static_cast<const platform::soap::TRemotableClassRegistry*>(classes)};
    return args.front() == u"call" ? runCallCommand(args, loaded) : runWsdlCommand(args, loaded);
}

}  // namespace

int main(int argc, char** argv) {
    // The module creates its windows when it loads: it needs a graphical application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args == QStringList{QStringLiteral("--version")}) {
        std::printf("soap-contracts %s\n", PLANT_VERSION);
        return 0;
    }
    if (!validArguments(args)) return usage();

    const QByteArray path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libD83171_EV2103.so")).toLocal8Bit();
    void* module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "soap-contracts: cannot load %s: %s\n", path.constData(), dlerror());
        return 2;
    }
    int status = 2;
    if (args.front() == u"call" || args.front() == u"wsdl") {
        status = runRegistryCommand(module, args);
        dlclose(module);
        return status;
    }
    using Listing = decltype(&SoapContractsListing);
    const auto listing = reinterpret_cast<Listing>(dlsym(module, "SoapContractsListing"));
    if (listing) {
        const QByteArray a1 = args.value(1).toUtf8();
        const QByteArray a2 = args.value(2).toUtf8();
        const char* text = nullptr;
        status = listing(args.front().toUtf8().constData(), a1.constData(), a2.constData(), &text);
        if (status == 0) std::fputs(text, stdout);
        else std::fprintf(stderr, "soap-contracts: %s\n", text);
    } else {
        std::fprintf(stderr, "soap-contracts: %s does not list its contracts\n", path.constData());
    }
    dlclose(module);
    return status;
}

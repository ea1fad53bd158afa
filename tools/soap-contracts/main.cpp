// soap-contracts: lists, for IT staff, the SOAP contracts that the module beside this program
// registers when it is loaded; describes an interface as WSDL and calls its operations.
#include "CallCommand.h"
#include "TerminalText.h"
#include "WsdlCommand.h"

#include "services/SoapContractsListing.h"
#include "tools/commandline/PrivateRuntimeFolder.h"
#include "tools/commandline/ProgramCommandLine.h"
#include "tools/commandline/ProgramLanguage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>

using commandline::programText;

namespace {

// The commands and the arguments each takes, as --help lists them.
const struct Command {
    // Compared exactly, case included, with the first operand.
    const char* name;
    // Shown in the help and in the error text; argumentFault also takes from its size how many
    // arguments the command requires.
    QStringList arguments;
    // Holds the untranslated source text. The table is built before main chooses a language, so
    // the macro only marks the text for translation and description() looks it up when it runs.
    const char* what;
} kCommands[] = {
    {"interfaces", {}, QT_TRANSLATE_NOOP("soap-contracts", "name, namespace, encoding, SOAP-action template, document|rpc, operations")},
    {"operations", {QStringLiteral("INTERFACE")}, QT_TRANSLATE_NOOP("soap-contracts", "operation, parameters name:type joined by commas, result type")},
    {"types", {}, QT_TRANSLATE_NOOP("soap-contracts", "unit, class name, XML name, namespace, record|element|list|enumeration|text")},
    {"request", {QStringLiteral("INTERFACE"), QStringLiteral("OPERATION")}, QT_TRANSLATE_NOOP("soap-contracts", "the SOAP envelope of a request with no parameter assigned")},
};

// Translates at the moment of the call, so the language must have been chosen before.
QString description() {
    QString text = programText("soap-contracts", "Lists the SOAP contracts that the module beside this program registers when it is loaded\n"
        "(tab-separated lines).");
    // A command added to the table appears in the help by itself; wsdl and call are not in it and
    // have their text below.
    for (const Command& c : kCommands)
        text += QStringLiteral("\n  soap-contracts %1\n      %2")
                    .arg((QStringList{QLatin1String(c.name)} + c.arguments).join(u' '), programText("soap-contracts", c.what));
    text += programText("soap-contracts", "\n  soap-contracts wsdl INTERFACE [--address URL]\n"
        "      the interface as a WSDL 1.1 document\n"
        "  soap-contracts call INTERFACE OPERATION --url URL [--params FILE] [--timeout SECONDS]\n"
        "                     [--user NAME] [--ca-file FILE]\n"
        "      calls the operation and prints its result element (soap-contracts call --help tells more)");
    return text;
}

// call and wsdl take options of their own, which they read themselves.
bool isRegistryCommand(const char* command) {
    // Only the program's first argument is tested, so with "--help call" the program's own parser
    // does the work.
    return command && (std::strcmp(command, "call") == 0 || std::strcmp(command, "wsdl") == 0);
}

// call and wsdl work on the module's registries.
int runRegistryCommand(void* module, const QStringList& args) {
    using Registries = decltype(&SoapContractsRegistries);
    // decltype takes the function's type from its declaration without calling it or linking to it;
    // the address comes from the loaded module.
    const auto registries = reinterpret_cast<Registries>(dlsym(module, "SoapContractsRegistries"));
    if (!registries) {
        std::fprintf(stderr, "soap-contracts: %s\n", qPrintable(programText("soap-contracts", "the module does not give its registries")));
        return 2;
    }
    // The module fills in two untyped pointers, so the order here and the casts below must agree
    // with its function. The references built from them are borrowed from the module and must not
    // be used after main closes it.
    const void* interfaces = nullptr;
    const void* classes = nullptr;
    registries(&interfaces, &classes);
    const ModuleRegistries loaded{*static_cast<const platform::soap::TInvokableClassRegistry*>(interfaces),
                                  *static_cast<const platform::soap::TRemotableClassRegistry*>(classes)};
    // isRegistryCommand has let only "call" and "wsdl" through, so whatever is not "call" is
    // "wsdl". A third such command needs its own branch here.
    return args.front() == u"call" ? runCallCommand(args, loaded) : runWsdlCommand(args, loaded);
}

// An empty text when the arguments name a command with its arguments, otherwise what is wrong.
QString argumentFault(const QStringList& args) {
    // Must come first: the steps below use args.front(), which needs a non-empty list.
    if (args.isEmpty()) return programText("soap-contracts", "missing command (see --help)");
    const auto known = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [&](const Command& c) { return args.front() == QLatin1String(c.name); });
    if (known == std::end(kCommands)) return programText("soap-contracts", "unknown command '%1' (see --help)").arg(args.front());
    // The command's own name is left out of the count: "request INTERFACE" has one argument where
    // the table lists two, and is refused with the full form as the message.
    if (args.size() - 1 != known->arguments.size())
        return programText("soap-contracts", "expected: soap-contracts %1")
            .arg((QStringList{QLatin1String(known->name)} + known->arguments).join(u' '));
    return {};
}

}  // namespace

// The order of steps matters: language before the help texts, arguments of the listing commands
// before the costly load, the application before the module, and the module closed last.
int main(int argc, char** argv) {
    commandline::PrivateRuntimeFolder runtimeFolder;
    commandline::useLanguage(commandline::languageOfLocale());
    commandline::ProgramCommandLine commandLine("soap-contracts", description());
    commandLine.parser().addPositionalArgument(QStringLiteral("command"), programText("soap-contracts", "What to list (see above)."),
                                               QStringLiteral("command [arguments]"));
    const bool registryCommand = argc > 1 && isRegistryCommand(argv[1]);
    if (!registryCommand) {
        // A status returned here means that the parser has settled the run, and the module is not
        // loaded.
        if (const std::optional<int> status = commandLine.parse(argc, argv)) return *status;
        if (const QString fault = argumentFault(commandLine.parser().positionalArguments()); !fault.isEmpty())
            return commandLine.usageError(fault);
    }

    // The module creates its windows when it loads: it needs a graphical application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads the platform's name while the application is constructed, so the variable has to be
    // set before this line.
    QApplication app(argc, argv);
    // mid(1) removes the program's name, so a registry command receives a list that begins with
    // "call" or "wsdl".
    const QStringList args = registryCommand ? QCoreApplication::arguments().mid(1) : commandLine.parser().positionalArguments();
    const QByteArray path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libD83171_EV2103.so")).toLocal8Bit();
    // RTLD_NOW resolves the module's functions at once, so a missing symbol is reported here and
    // not in the middle of a command.
    void* module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "soap-contracts: %s\n",
                     qPrintable(programText("soap-contracts", "cannot load %1: %2").arg(QFile::decodeName(path), QString::fromLocal8Bit(dlerror()))));
        return 2;
    }
    // The module installs Qt's translations for its own first language when it loads: the
    // program's language is installed after them, to be asked first.
    commandline::installProgramLanguage();
    // Stays 2 when the module has no listing function.
    int status = 2;
    if (registryCommand) {
        status = runRegistryCommand(module, args);
        // The command has returned by now, so its references into the registries are out of use.
        dlclose(module);
        return status;
    }
    using Listing = decltype(&SoapContractsListing);
    const auto listing = reinterpret_cast<Listing>(dlsym(module, "SoapContractsListing"));
    if (listing) {
        // value() gives an empty string for an argument that is absent, as with "types". The byte
        // arrays are named variables so that the pointers passed on stay valid during the call.
        const QByteArray a1 = args.value(1).toUtf8();
        const QByteArray a2 = args.value(2).toUtf8();
        const char* text = nullptr;
        status = listing(args.front().toUtf8().constData(), a1.constData(), a2.constData(), &text);
        // One pointer serves both outcomes: the listing when the status is 0, otherwise the error
        // message. It is set by the module, so it is printed before dlclose.
        if (status != 0) std::fprintf(stderr, "soap-contracts: %s\n", text);
        else std::fputs(text, stdout);
    } else {
        std::fprintf(stderr, "soap-contracts: %s\n",
                     qPrintable(programText("soap-contracts", "%1 does not list its contracts").arg(QFile::decodeName(path))));
    }
    dlclose(module);
    return status;
}

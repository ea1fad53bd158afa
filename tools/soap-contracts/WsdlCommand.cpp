/*
 * Reads its own options, looks the interface up in the module's registries and prints its WSDL
 * document on standard output. Nothing is sent to the service: the address is only checked and
 * handed to the writer. Errors in the arguments and exceptions from the lookup or the writer all
 * end with status 2.
 */
#include "WsdlCommand.h"
#include "TerminalText.h"

#include "platform/soap/InvRegistry.h"
#include "platform/soap/WsdlWriter.h"
#include "platform/soap/client/HttpTransport.h"
#include "tools/commandline/ProgramLanguage.h"

#include <QCommandLineParser>

#include <cstdio>

using commandline::programText;

int runWsdlCommand(const QStringList& args, const ModuleRegistries& registries) {
    QCommandLineParser parser;
    parser.setApplicationDescription(programText("soap-contracts", "Prints the WSDL 1.1 description of the registered INTERFACE."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("wsdl"), programText("soap-contracts", "The command."));
    parser.addPositionalArgument(QStringLiteral("INTERFACE"), programText("soap-contracts", "A registered interface."));
    const QCommandLineOption address(QStringLiteral("address"),
                                     programText("soap-contracts", "The service's address in the description (default http://localhost/)."),
                                     QStringLiteral("URL"), QStringLiteral("http://localhost/"));
    parser.addOption(address);
    // The parser skips the first entry as the program's name, while args begins with "wsdl".
    if (!parser.parse(QStringList{QStringLiteral("soap-contracts")} + args)) {
        std::fprintf(stderr, "soap-contracts wsdl: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    // "wsdl" is itself an operand, so a complete command has two and the interface is at index 1.
    if (positional.size() != 2) {
        std::fprintf(stderr, "soap-contracts wsdl: %s\n", qPrintable(programText("soap-contracts", "give INTERFACE (see --help)")));
        return 2;
    }
    try {
        // The default address takes the same check as one given with --address. This runs ahead of
        // the lookup, so with both wrong the address is the one reported.
        const QString url = platform::soap::checkedServiceUrl(parser.value(address)).toString();
        const auto& intf = registries.interfaces.interfaceInfo(positional[1]);
        // The document is built completely before fputs starts, so an exception from the writer
        // leaves standard output empty.
        std::fputs(platform::soap::wsdlDocument(intf, registries.classes, url).constData(), stdout);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soap-contracts wsdl: %s\n", e.what());
        return 2;
    }
}

/*
 * Turns the arguments of one command into one SOAP call, in two phases that decide the exit
 * status. The first try block prepares what the call needs (time limit, binding, operation,
 * request file), and an exception there ends as a usage error. The second sends the request, and
 * tells a SOAP Fault from other failures. Binding and parameters are declared ahead of both
 * blocks, so that the first can fill them and the second use them. Texts for standard error pass
 * through terminalText; the result document goes to standard output as it is.
 */
#include "CallCommand.h"
#include "TerminalText.h"

#include "platform/soap/Deserializer.h"
#include "platform/soap/InvRegistry.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/Serializer.h"
#include "platform/soap/SoapErrors.h"
#include "platform/soap/client/SoapBinding.h"
#include "platform/system/CoreDumps.h"
#include "tools/commandline/ProgramLanguage.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

using commandline::programText;
using namespace platform::soap;

namespace {

enum Status { Done = 0, Usage = 2, Fault = 3, Failure = 4 };  // 1: the result could not be written

// Hands the status back so that a caller can report and leave in one return statement.
int fail(Status status, const QString& message) {
    std::fprintf(stderr, "soap-contracts call: %s\n", qPrintable(terminalText(message)));
    return status;
}

// A request file: a regular file (never a device or a pipe, which may not end) of at most limit bytes.
QByteArray readFile(const QString& path, qint64 limit) {
    // The type is checked before opening, because opening a pipe for reading can already block
    // until a writer comes. A path that does not exist passes this test on purpose: open() then
    // fails and supplies the system's reason.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw platform::Exception(programText("soap-contracts", "cannot read %1: it is not a regular file").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Exception(programText("soap-contracts", "cannot read %1: %2").arg(path, file.errorString()));
    // Asking for one byte beyond the limit tells a full file from an oversized one without reading
    // it all: with a limit of 10, a file of 10 bytes gives 10 and passes, a file of 5000 gives 11
    // and is refused.
    QByteArray bytes = file.read(limit + 1);
    if (bytes.size() > limit)
        throw platform::Exception(programText("soap-contracts", "cannot read %1: it is larger than %2 bytes").arg(path).arg(limit));
    return bytes;
}

}  // namespace

int runCallCommand(const QStringList& args, const ModuleRegistries& registries) {
    QCommandLineParser parser;
    parser.setApplicationDescription(programText("soap-contracts", "Calls OPERATION of the registered INTERFACE at the address URL and prints the result element as XML\n"
        "(the whole answer, OPERATIONResponse, when out parameters come with it or no result came).\n"
        "FILE holds the request as 'soap-contracts request INTERFACE OPERATION' prints it (the whole envelope or\n"
        "only the operation's element) with the values filled in; without it the parameters are empty.\n"
        "With --user the password comes from the environment variable SOAP_PASSWORD.\n"
        "Exit status: 0 done, 1 the result could not be written, 2 usage error (nothing sent), 3 SOAP Fault\n"
        "(faultcode and faultstring on standard error), 4 transport or reading error."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("call"), programText("soap-contracts", "The command."));
    parser.addPositionalArgument(QStringLiteral("INTERFACE"), programText("soap-contracts", "A registered interface."));
    parser.addPositionalArgument(QStringLiteral("OPERATION"), programText("soap-contracts", "One of its operations."));
    const QCommandLineOption url(QStringLiteral("url"), programText("soap-contracts", "The service's http or https address."),
                                 QStringLiteral("URL"));
    const QCommandLineOption params(QStringLiteral("params"), programText("soap-contracts", "The request's parameters."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption timeout(QStringLiteral("timeout"),
                                     programText("soap-contracts", "Time limit of the connection and of the whole call, reading the\n"
                                                    "answer included (default 60)."),
                                     QStringLiteral("SECONDS"), QStringLiteral("60"));
    const QCommandLineOption user(QStringLiteral("user"), programText("soap-contracts", "HTTP basic authentication user."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption caFile(QStringLiteral("ca-file"),
                                    programText("soap-contracts", "One more trusted CA certificate (PEM) beside the system's."),
                                    QStringLiteral("FILE"));
    parser.addOptions({url, params, timeout, user, caFile});
    // The parser drops the first entry as the program's name, so one is put before "call". parse()
    // only reports an error, where process() would end the program with a status of its own.
    if (!parser.parse(QStringList{QStringLiteral("soap-contracts")} + args)) return fail(Usage, parser.errorText());
    // Help is answered before the operands are counted, so "call --help" works without INTERFACE,
    // OPERATION or --url.
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return Done;
    }
    const QStringList positional = parser.positionalArguments();
    // The word "call" counts as the first operand, hence three, with INTERFACE at index 1 and
    // OPERATION at index 2.
    if (positional.size() != 3) return fail(Usage, programText("soap-contracts", "give INTERFACE and OPERATION (see --help)"));
    if (!parser.isSet(url)) return fail(Usage, programText("soap-contracts", "give the service's address with --url"));

    std::unique_ptr<TSoapBinding> binding;
    std::unique_ptr<TRemotable> parameters;
    const QString operation = positional[2];
    try {
        bool ok = false;
        const double seconds = parser.value(timeout).toDouble(&ok);
        if (!ok || !(seconds > 0 && seconds <= 86400))
            throw platform::Exception(programText("soap-contracts", "\"%1\" is not a time limit in seconds").arg(parser.value(timeout)));
        TransportOptions options;
        // Connection and whole call get the same limit; "1.5" becomes 1500 ms for both.
        options.connectTimeoutMs = options.callTimeoutMs = qRound(seconds * 1000);
        options.user = parser.value(user);
        options.password = qEnvironmentVariable("SOAP_PASSWORD");
        // An unset variable reads as an empty string, and then this step is skipped.
        if (!options.password.isEmpty()) platform::system::keepOutOfCoreDumps();
        options.caFile = parser.value(caFile);
        binding = std::make_unique<TSoapBinding>(registries.interfaces, registries.classes, positional[1],
                                                 parser.value(url), options);
        // The operation's description is a reference obtained through the binding, so the binding
        // has to be made first and outlive its use.
        const OperationInfo& op = binding->interfaceInfo().operation(operation);
        parameters = std::make_unique<TRemotable>(op.parameters);
        // Without --params the parameters stay as constructed from the operation's description.
        // The file's size limit is the default that TransportOptions has for answers, since no
        // option changes it.
        if (parser.isSet(params))
            readRequestParameters(binding->interfaceInfo(), op, readFile(parser.value(params), options.maxAnswerBytes),
                                  *parameters);
    } catch (const std::exception& e) {
        return fail(Usage, QString::fromUtf8(e.what()));
    }

    try {
        const auto response = binding->call(operation, *parameters);
        // A result that cannot be written ends the program with status 1 at its exit.
        std::fputs(responseDocument(*response, registries.classes).constData(), stdout);
        return Done;
    } catch (const ESoapFault& fault) {
        // Both texts come from the answer, so both are escaped; the code is cut at 200 characters,
        // the string at terminalText's default.
        std::fprintf(stderr, "%s: %s\n", qPrintable(terminalText(fault.faultCode, 200)),
                     qPrintable(terminalText(fault.faultString)));
        return Fault;
    } catch (const std::exception& e) {
        return fail(Failure, QString::fromUtf8(e.what()));
    }
}

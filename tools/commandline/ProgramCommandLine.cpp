#include "tools/commandline/ProgramCommandLine.h"
#include "tools/commandline/ProgramLanguage.h"
#include "tools/commandline/StandardOutput.h"

#include "platform/system/TextForMessages.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace commandline {
namespace {

// Qt's texts of the command line are put into the program's language here: without an
// application object, QCommandLineParser writes them in English.

// The parser's help text with its headings in the program's language.
QString translatedHelp(const QString& help) {
    QStringList lines = help.split(u'\n');
    for (QString& line : lines) {
        if (line.startsWith(u"Usage: "))
            line = programText("QCommandLineParser", "Usage: %1")
                       .arg(line.mid(7).replace(QStringLiteral("[options]"), programText("QCommandLineParser", "[options]")));
        else if (line == u"Options:")
            line = programText("QCommandLineParser", "Options:");
        else if (line == u"Arguments:")
            line = programText("QCommandLineParser", "Arguments:");
    }
    return lines.join(u'\n');
}

// The parser's fault in the program's language: each of Qt's messages matched with its value.
QString translatedError(const QString& error) {
    static const char* const kMessages[] = {
        QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown option '%1'."),
        QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown options: %1."),
        QT_TRANSLATE_NOOP("QCommandLineParser", "Missing value after '%1'."),
        QT_TRANSLATE_NOOP("QCommandLineParser", "Unexpected value after '%1'."),
    };
    for (const char* message : kMessages) {
        const QStringList parts = QString::fromUtf8(message).split(QStringLiteral("%1"));
        const QRegularExpression form(QStringLiteral("^%1(.*)%2$").arg(QRegularExpression::escape(parts[0]),
                                                                        QRegularExpression::escape(parts[1])),
                                      QRegularExpression::DotMatchesEverythingOption);
        if (const QRegularExpressionMatch match = form.match(error); match.hasMatch())
            return programText("QCommandLineParser", message).arg(match.captured(1));
    }
    return error;
}

}  // namespace

ProgramCommandLine::ProgramCommandLine(const char* program, const QString& description)
    : program_(program),
      help_({QStringLiteral("h"), QStringLiteral("help")}, programText("QCommandLineParser", "Displays help on commandline options.")),
      helpAll_(QStringLiteral("help-all"), programText("QCommandLineParser", "Displays help including Qt specific options.")),
      version_({QStringLiteral("v"), QStringLiteral("version")}, programText("QCommandLineParser", "Displays version information.")) {
    failAtExitWhenStandardOutputIsLost(program);
    parser_.addOptions({help_, helpAll_, version_});
    parser_.setApplicationDescription(description);
}

std::optional<int> ProgramCommandLine::parse(int argc, char* argv[]) {
    argc_ = argc;
    argv_ = argv;
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
    if (!parser_.parse(arguments))
        return usageError(translatedError(parser_.errorText()) + programText("commandline", " (see --help)"));
    if (parser_.isSet(help_) || parser_.isSet(helpAll_)) {
        const QString text =
            translatedHelp(parser_.helpText()).replace(QStringLiteral("<executable_name>"), QLatin1String(program_));
        std::fputs(qPrintable(text), stdout);
        return 0;
    }
    if (parser_.isSet(version_)) {
        std::printf("%s %s\n", program_, PLANT_VERSION);
        return 0;
    }
    return std::nullopt;
}

QByteArray rawOptionValue(int argc, char* argv[], const QString& name) {
    const QByteArray option = "--" + name.toLatin1();
    QByteArray value;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--") break;
        if (argument == option && i + 1 < argc)
            value = argv[++i];
        else if (argument.startsWith(option + '='))
            value = argument.mid(option.size() + 1);
    }
    return value;
}

QByteArray ProgramCommandLine::rawValue(const QString& name) const { return rawOptionValue(argc_, argv_, name); }

void ProgramCommandLine::hideFromProcessList(const QByteArray& value, const QByteArray& shown) {
    if (value.isEmpty()) return;
    for (int i = 1; i < argc_; ++i) {
        char* start = argv_[i];
        if (start[0] == '-')
            if (char* equals = std::strchr(start, '=')) start = equals + 1;
        if (value != start) continue;
        const std::size_t room = std::strlen(start);
        std::memset(start, 0, room);
        std::memcpy(start, shown.constData(), std::min(room, std::size_t(shown.size())));
    }
}

int ProgramCommandLine::usageError(const QString& message) const {
    // One line, whatever the command line held (a value with a line break would forge a second).
    std::fprintf(stderr, "%s: %s\n", program_, qPrintable(platform::system::shownText(message, 1000)));
    return 2;
}

}  // namespace commandline

#include "tools/commandline/ProgramCommandLine.h"
#include "tools/commandline/StandardOutput.h"

#include "platform/system/TextForMessages.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace commandline {

ProgramCommandLine::ProgramCommandLine(const char* program, const QString& description)
    : program_(program), help_(parser_.addHelpOption()), version_(parser_.addVersionOption()) {
    failAtExitWhenStandardOutputIsLost(program);
    parser_.setApplicationDescription(description);
}

std::optional<int> ProgramCommandLine::parse(int argc, char* argv[]) {
    argc_ = argc;
    argv_ = argv;
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
    if (!parser_.parse(arguments)) return usageError(parser_.errorText() + QStringLiteral(" (see --help)"));
    if (parser_.isSet(help_) || parser_.isSet(QStringLiteral("help-all"))) {
        const QString text = parser_.helpText().replace(QStringLiteral("<executable_name>"), QLatin1String(program_));
        std::fputs(qPrintable(text), stdout);
        return 0;
    }
    if (parser_.isSet(version_)) {
        std::printf("%s %s\n", program_, PLANT_VERSION);
        return 0;
    }
    return std::nullopt;
}

QByteArray ProgramCommandLine::rawValue(const QString& name) const {
    const QByteArray option = "--" + name.toLatin1();
    QByteArray value;
    for (int i = 1; i < argc_; ++i) {
        const QByteArray argument(argv_[i]);
        if (argument == "--") break;
        if (argument == option && i + 1 < argc_)
            value = argv_[++i];
        else if (argument.startsWith(option + '='))
            value = argument.mid(option.size() + 1);
    }
    return value;
}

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

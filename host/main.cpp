// plant-host: stands in for the plant's management system. Opens the plant database, hands
// its connection to the report module and asks for the ante-mortem report, in a window or,
// with the command "report", as a document without any window.
#include "host/ArchiveCommand.h"
#include "host/HostSession.h"
#include "host/ScriptedWindow.h"
#include "plantdb/postgresql/ServerUri.h"
#include "platform/system/CoreDumps.h"
#include "platform/system/TextForMessages.h"
#include "tools/commandline/PrivateRuntimeFolder.h"
#include "tools/commandline/ProgramCommandLine.h"
#include "tools/commandline/ProgramLanguage.h"
#include "tools/commandline/StandardOutput.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>

// plant.host: how long opening the database and each cycle took, at debug level.
Q_LOGGING_CATEGORY(lcHost, "plant.host", QtWarningMsg)

using commandline::programText;

namespace {

bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Ends the event loop once no window of the program shows any more: the non-modal report window
// only hides when it is closed, so the application's own rule (quit when the last primary window
// closes) never applies to it.
class QuitWhenNoWindowShows : public QObject {
public:
    QuitWhenNoWindowShows() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            QTimer::singleShot(0, this, [] {
                const QWidgetList windows = QApplication::topLevelWidgets();
                if (std::none_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }))
                    QApplication::quit();
            });
        return false;
    }
};

// The commands without windows need no window system whatever display the environment names: one
// that cannot be reached (a stale DISPLAY over ssh, a server's QT_QPA_PLATFORM) must not end them.
// The bare platform also leaves Qt's fonts alone (documents are drawn with their own font files),
// where the off-screen one would start fontconfig at exit only to release it.
void withoutWindowSystem() { qputenv("QT_QPA_PLATFORM", "minimal"); }

// The whole use of the module by the management system, `cycles` times in this process, on the one
// connection it opened for the clerk's session: write the session rows, load, hand over, the job,
// release and unload. Each unload must really remove the module, or the next load would not run
// its start-up. What the job delivers (a document's path) is handed on only once the release is
// through: a server that fell silent meanwhile fails the cycle.
void runCycles(const HostOptions& options, int cycles, const std::function<QByteArray(HostSession&)>& job,
               const std::function<void(const QByteArray&)>& deliver) {
    const auto milliseconds = [](const QElapsedTimer& timer) { return QString::number(timer.nsecsElapsed() / 1e6, 'f', 3); };
    QElapsedTimer timer;
    timer.start();
    HostSession session(options);
    session.openDatabase();
    qCDebug(lcHost).noquote() << "opened the database in" << milliseconds(timer) << "ms";
    for (int cycle = 0; cycle < cycles; ++cycle) {
        timer.restart();
        try {
            session.writeSessionParameters();
            session.loadModule();
            session.dbSync();
            const QByteArray delivered = job(session);
            session.libExit();
            session.requireServerAnswered();
            if (!delivered.isEmpty()) deliver(delivered);
        } catch (const std::exception& e) {
            // The module's exception goes with the module: its text is kept before the unload.
            throw std::runtime_error(e.what());
        }
        session.unloadModule();
        qCDebug(lcHost).noquote() << "cycle" << cycle + 1 << "took" << milliseconds(timer) << "ms";
    }
}

// The document's path on standard output; a path the caller never gets is a failure.
void printPath(const QByteArray& path) {
    std::fwrite(path.constData(), 1, path.size(), stdout);
    std::fputc('\n', stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno != 0 ? errno : EIO;
        commandline::forgetLostStandardOutput();
        throw std::runtime_error(programText("plant-host", "cannot write the document's path to standard output: %1")
                                     .arg(QString::fromLocal8Bit(std::strerror(error)))
                                     .toStdString());
    }
}

// The archive command's action and arguments; the usage fault, if any.
std::optional<QString> readArchiveRequest(const commandline::ProgramCommandLine& commandLine, const QStringList& commands,
                                          ArchiveRequest& request) {
    const QCommandLineParser& parser = const_cast<commandline::ProgramCommandLine&>(commandLine).parser();
    const QString action = commands.value(1);
    const QString form = QStringLiteral("archive list|get ID --out FILE|verify FILE");
    bool ok = true;
    if (action.isEmpty()) return programText("plant-host", "archive needs a command (%1)").arg(form);
    if (action == u"list") {
        if (commands.size() != 2) return programText("plant-host", "archive list takes no argument (%1)").arg(form);
        request.action = ArchiveRequest::Action::List;
        if (parser.isSet(QStringLiteral("date"))) {
            request.date = QDate::fromString(parser.value(QStringLiteral("date")), QStringLiteral("d/M/yyyy"));
            if (!request.date->isValid())
                return programText("plant-host", "'%1' is not a valid date: --date takes dd/mm/yyyy").arg(parser.value(QStringLiteral("date")));
        }
        if (parser.isSet(QStringLiteral("company"))) {
            request.company = parser.value(QStringLiteral("company")).toLongLong(&ok);
            if (!ok || *request.company < 0)
                return programText("plant-host", "--company must be a whole number from 0, not '%1'").arg(parser.value(QStringLiteral("company")));
        }
    } else if (action == u"get") {
        if (commands.size() != 3) return programText("plant-host", "archive get needs the document's ID (%1)").arg(form);
        request.action = ArchiveRequest::Action::Get;
        request.id = commands[2].toLongLong(&ok);
        if (!ok || request.id < 1) return programText("plant-host", "the document's ID must be a whole number from 1, not '%1'").arg(commands[2]);
        request.outFile = commandLine.rawValue(QStringLiteral("out"));
        if (request.outFile.isEmpty()) return programText("plant-host", "archive get needs --out FILE");
    } else if (action == u"verify") {
        if (commands.size() != 3) return programText("plant-host", "archive verify needs the FILE to check (%1)").arg(form);
        request.action = ArchiveRequest::Action::Verify;
        request.file = QFile::encodeName(commands[2]);
    } else {
        return programText("plant-host", "unknown archive command '%1' (%2)").arg(action, form);
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Everything on the command line is checked before any window system is needed, so that
    // usage, errors and --help work without a display.
    commandline::PrivateRuntimeFolder runtimeFolder;
    // The program's language is the module's: the one --language names, else the locale's.
    commandline::useLanguage(commandline::languageOfRun(argc, argv, "language"));
    commandline::ProgramCommandLine commandLine("plant-host", programText("plant-host", "Stand-in for the plant's management system. Opens the plant database, writes its connection\n"
        "parameters into the session table, loads the report module and hands it the connection (DBSync).\n"
        "Without a command it opens the ante-mortem report window (modal unless --non-modal); with the\n"
        "command 'report' it produces the merged ante-mortem document without any window and prints its\n"
        "path; with 'check' it only hands the connection over, which checks a deployment. At the end it\n"
        "releases the module (LibExit) and unloads it.\n"
        "The documents the module archived in the plant database, without loading the module:\n"
        "  archive list --db DB [--date dd/mm/yyyy] [--company N]   one tab-separated line per document: id,\n"
        "      slaughter date, company, made at, made by, pages, SHA-256, signed (yes/no)\n"
        "  archive get --db DB ID --out FILE    the archived bytes of document ID, checked against their SHA-256\n"
        "  archive verify --db DB FILE          whether FILE is an archived document, unchanged (exit 0) or not (1)\n"
        "A plant database on a PostgreSQL server: --db postgresql://USER@HOST:PORT/DBNAME (or\n"
        "...?host=/socket/folder), its password in PLANT_HOST_DB_PASSWORD (and the account in\n"
        "PLANT_HOST_DB_USER when the address names none).\n"
        "Another database than the embedded one: PLANT_HOST_DB_DRIVER, PLANT_HOST_DB_NAME,\n"
        "PLANT_HOST_DB_USER and PLANT_HOST_DB_PASSWORD in the environment."));
    QCommandLineParser& parser = commandLine.parser();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 programText("plant-host", "Optional: 'report' (document, no window), 'check' (hand-over only)\n"
                                                "or 'archive list|get|verify' (the archived documents)."),
                                 QStringLiteral("[report|check|archive ...]"));
    const QCommandLineOption db(QStringLiteral("db"),
                                programText("plant-host", "Embedded SQLite plant database file (made by 'plantdb create'),\n"
                                               "or a PostgreSQL server's postgresql:// URI."),
                                QStringLiteral("FILE"), QStringLiteral("plant-demo.db"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      programText("plant-host", "Language of the module and the program: 1 Portuguese, 2 Spanish, 3 English\n"
                                                     "(default: the user's locale; English for other languages)."),
                                      QStringLiteral("1|2|3"));
    const QCommandLineOption module(QStringLiteral("module"),
                                    programText("plant-host", "Path of the module library (default: beside this program)."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption nonModal(QStringLiteral("non-modal"),
                                      programText("plant-host", "Open the report window non-modally (no server-clock check)."));
    const QCommandLineOption date(QStringLiteral("date"),
                                  programText("plant-host", "report, archive list: slaughter date; the window with --cycles: its\n"
                                                 "date (default today)."),
                                  QStringLiteral("dd/mm/yyyy"));
    const QCommandLineOption company(QStringLiteral("company"),
                                     programText("plant-host", "report: company code, 0 for all companies (default 0)."),
                                     QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption order(QStringLiteral("order"),
                                   programText("plant-host", "report: sort by lot number or by slaughter sequence."),
                                   QStringLiteral("lot|sequence"), QStringLiteral("lot"));
    const QCommandLineOption hideTravelTime(QStringLiteral("hide-travel-time"),
                                            programText("plant-host", "report: leave the travel times out."));
    const QCommandLineOption out(
        QStringLiteral("out"),
        programText("plant-host", "report: also write the document to FILE; archive get: write the archived document\n"
                       "there. A new file or a regular file you may write (replaced only by a complete\n"
                       "document; a symbolic link of yours is followed, another user's link in a folder\n"
                       "everyone may write is refused)."),
        QStringLiteral("FILE"));
    const QCommandLineOption progress(
        QStringLiteral("progress"),
        programText("plant-host", "report: show each step, the pages so far and the time taken on standard error\n"
                       "(the default when standard error is a terminal)."));
    const QCommandLineOption cycles(
        QStringLiteral("cycles"),
        programText("plant-host", "The whole cycle (session rows, load, DBSync, the job, LibExit, unload) N times in this\n"
                       "process on one database connection, as the management system opens the report again\n"
                       "and again (default 1). Without a command the job is the window used by the program\n"
                       "itself: it opens, Visualiza makes the document (on --date), and it is closed."),
        QStringLiteral("N"), QStringLiteral("1"));
    parser.addOptions({db, language, module, nonModal, date, company, order, hideTravelTime, out, progress, cycles});
    if (const std::optional<int> status = commandLine.parse(argc, argv)) return *status;
    const auto usageError = [&](const QString& message) { return commandLine.usageError(message); };
    const auto shown = [](const QString& value) { return platform::system::shownText(value); };

    const QStringList commands = parser.positionalArguments();
    const QString command = commands.value(0);
    const bool headless = command == u"report";
    const bool checkOnly = command == u"check";
    const bool archive = command == u"archive";
    if (!archive && (commands.size() > 1 || (commands.size() == 1 && !headless && !checkOnly)))
        return usageError(programText("plant-host", "unknown command '%1' (see --help)").arg(shown(commands.join(u' '))));

    HostOptions options;
    options.readDatabaseSettings();
    options.databaseFile = parser.isSet(db) ? commandLine.rawValue(QStringLiteral("db")) : QFile::encodeName(parser.value(db));
    if (plantdb::ServerUri::holdsPassword(QString::fromUtf8(options.databaseFile))) {
        platform::system::keepOutOfCoreDumps();
        commandLine.hideFromProcessList(options.databaseFile, plantdb::ServerUri::shownAddress(QString::fromUtf8(options.databaseFile)).toUtf8());
        std::fprintf(stderr, "plant-host: %s\n",
                     qPrintable(programText("plant-host", "warning: the --db address holds a password, which every user of "
                                                          "this machine sees in the process list; give it in "
                                                          "PLANT_HOST_DB_PASSWORD instead")));
    }
    bool ok = true;
    options.language = parser.isSet(language) ? parser.value(language).toInt(&ok) : commandline::programLanguage();
    if (!ok || options.language < 1 || options.language > 3)
        return usageError(programText("plant-host", "--language must be 1, 2 or 3, not '%1'").arg(shown(parser.value(language))));

    const int cycleCount = parser.value(cycles).toInt(&ok);
    if (!ok || cycleCount < 1)
        return usageError(programText("plant-host", "--cycles must be a whole number from 1, not '%1'").arg(shown(parser.value(cycles))));
    if (archive && parser.isSet(cycles)) return usageError(programText("plant-host", "--cycles does not go with 'archive'"));
    const bool scriptedWindow = parser.isSet(cycles) && !headless && !checkOnly && !archive;
    if (parser.isSet(date) && !headless && !scriptedWindow && !archive)
        return usageError(programText("plant-host", "--date needs 'report', 'archive list' or --cycles"));

    ArchiveRequest archiveRequest;
    if (archive) {
        if (const std::optional<QString> fault = readArchiveRequest(commandLine, commands, archiveRequest))
            return usageError(*fault);
    }

    HeadlessReport report;
    report.date = parser.value(date);
    if (!report.date.isEmpty() && !QDate::fromString(report.date, QStringLiteral("d/M/yyyy")).isValid())
        return usageError(programText("plant-host", "'%1' is not a valid date: --date takes dd/mm/yyyy").arg(shown(report.date)));
    if (headless) {
        if (report.date.isEmpty()) return usageError(programText("plant-host", "report needs --date dd/mm/yyyy"));
        report.company = parser.value(company).toDouble(&ok);
        if (!ok) return usageError(programText("plant-host", "--company must be a number, not '%1'").arg(shown(parser.value(company))));
        const QString sort = parser.value(order);
        if (sort != u"lot" && sort != u"sequence")
            return usageError(programText("plant-host", "--order must be lot or sequence, not '%1'").arg(shown(sort)));
        report.order = sort == u"sequence" ? 1 : 0;
        report.hideTravelTime = parser.isSet(hideTravelTime);
        // The module tells the steps of the run in its progress category, silent unless asked for.
        if (parser.isSet(progress) || ::isatty(STDERR_FILENO))
            QLoggingCategory::setFilterRules(QStringLiteral("plant.progress.info=true"));
        if (parser.isSet(out)) {
            report.outFile = commandLine.rawValue(QStringLiteral("out"));
            if (report.outFile.isEmpty()) return usageError(programText("plant-host", "--out needs a file name"));
        }
    } else if (!checkOnly && !archive && !hasDisplay()) {
        return usageError(programText("plant-host", "no display for the report window; use 'plant-host report --date dd/mm/yyyy'"));
    }

    // Refused before the database opens, whatever the driver and the command: nothing of the run
    // may touch it.
    const QByteArray& outFile = archive ? archiveRequest.outFile : report.outFile;
    if (!outFile.isEmpty() && options.isDatabaseFile(outFile)) {
        std::fprintf(stderr, "plant-host: %s\n",
                     qPrintable(programText("plant-host", "--out %1 is a file of the plant database; choose another file")
                                    .arg(platform::system::shownPath(QFile::decodeName(outFile)))));
        return 1;
    }

    if (headless || checkOnly || archive) withoutWindowSystem();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("plant-host"));
    commandline::installProgramLanguage();
    // The window's class and, on Wayland, its application id: docks find plant-host.desktop by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("plant-host"));
    options.modulePath = parser.isSet(module)
                             ? parser.value(module)
                             : QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("libD83171_EV2103.so"));

    try {
        if (archive) {
            HostSession session(options);
            session.openDatabase();
            runArchiveCommand(archiveRequest);
            return 0;
        }
        runCycles(options, cycleCount, [&](HostSession& session) -> QByteArray {
            if (headless) {
                return session.produceReport(report);
            } else if (scriptedWindow) {
                const bool modal = !parser.isSet(nonModal);
                // The window's date field takes the module's format, with both zeros.
                const QString day = report.date.isEmpty() ? QString()
                                    : QDate::fromString(report.date, QStringLiteral("d/M/yyyy")).toString(QStringLiteral("dd/MM/yyyy"));
                runReportWindowOnce([&] { session.showReport(modal); }, day);
            } else if (!checkOnly && parser.isSet(nonModal)) {
                QuitWhenNoWindowShows quit;
                session.showReport(false);
                app.exec();  // until the clerk closes the report window
            } else if (!checkOnly) {
                session.showReport(true);
            }
            return {};
        }, printPath);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plant-host: %s\n", e.what());
        return 1;
    }
    return 0;
}

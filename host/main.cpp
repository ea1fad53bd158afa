// plant-host: stands in for the plant's management system. Opens the plant database, hands
// its connection to the report module and asks for the ante-mortem report, in a window or,
// with the command "report", as a document without any window.
#include "host/HostSession.h"
#include "plantdb/postgresql/ServerUri.h"
#include "platform/system/CoreDumps.h"
#include "platform/system/TextForMessages.h"
#include "tools/commandline/PrivateRuntimeFolder.h"
#include "tools/commandline/ProgramCommandLine.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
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
// its start-up.
void runCycles(const HostOptions& options, int cycles, const std::function<void(HostSession&)>& job) {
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
            job(session);
            session.libExit();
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
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw std::runtime_error(std::string("cannot write the document's path to standard output: ") +
                                 std::strerror(errno != 0 ? errno : EIO));
}

// The module's language for the user's locale when the command line names none: Portuguese,
// Spanish, and English for every other language.
int languageOfLocale(const QLocale& locale) {
    switch (locale.language()) {
    case QLocale::Portuguese: return 1;
    case QLocale::Spanish: return 2;
    default: return 3;
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // Everything on the command line is checked before any window system is needed, so that
    // usage, errors and --help work without a display.
    commandline::PrivateRuntimeFolder runtimeFolder;
    commandline::ProgramCommandLine commandLine("plant-host", QStringLiteral(
        "Stand-in for the plant's management system. Opens the plant database, writes its connection\n"
        "parameters into the session table, loads the report module and hands it the connection (DBSync).\n"
        "Without a command it opens the ante-mortem report window (modal unless --non-modal); with the\n"
        "command 'report' it produces the merged ante-mortem document without any window and prints its\n"
        "path; with 'check' it only hands the connection over, which checks a deployment. At the end it\n"
        "releases the module (LibExit) and unloads it.\n"
        "A plant database on a PostgreSQL server: --db postgresql://USER@HOST:PORT/DBNAME (or\n"
        "...?host=/socket/folder), its password in PLANT_HOST_DB_PASSWORD (and the account in\n"
        "PLANT_HOST_DB_USER when the address names none).\n"
        "Another database than the embedded one: PLANT_HOST_DB_DRIVER, PLANT_HOST_DB_NAME,\n"
        "PLANT_HOST_DB_USER and PLANT_HOST_DB_PASSWORD in the environment."));
    QCommandLineParser& parser = commandLine.parser();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("Optional: 'report' (document, no window) or 'check' (hand-over only)."),
                                 QStringLiteral("[report|check]"));
    const QCommandLineOption db(QStringLiteral("db"),
                                QStringLiteral("Embedded SQLite plant database file (made by 'plantdb create'),\n"
                                               "or a PostgreSQL server's postgresql:// URI."),
                                QStringLiteral("FILE"), QStringLiteral("plant-demo.db"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("Language of the module: 1 Portuguese, 2 Spanish, 3 English\n"
                                                     "(default: the user's locale; English for other languages)."),
                                      QStringLiteral("1|2|3"));
    const QCommandLineOption module(QStringLiteral("module"),
                                    QStringLiteral("Path of the module library (default: beside this program)."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption nonModal(QStringLiteral("non-modal"),
                                      QStringLiteral("Open the report window non-modally (no server-clock check)."));
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("report: slaughter date."),
                                  QStringLiteral("dd/mm/yyyy"));
    const QCommandLineOption company(QStringLiteral("company"),
                                     QStringLiteral("report: company code, 0 for all companies (default 0)."),
                                     QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption order(QStringLiteral("order"),
                                   QStringLiteral("report: sort by lot number or by slaughter sequence."),
                                   QStringLiteral("lot|sequence"), QStringLiteral("lot"));
    const QCommandLineOption hideTravelTime(QStringLiteral("hide-travel-time"),
                                            QStringLiteral("report: leave the travel times out."));
    const QCommandLineOption out(
        QStringLiteral("out"),
        QStringLiteral("report: also write the document to FILE, a new file or a regular file you may write\n"
                       "(replaced only by a complete document; a symbolic link of yours is followed, another\n"
                       "user's link in a folder everyone may write is refused)."),
        QStringLiteral("FILE"));
    const QCommandLineOption progress(
        QStringLiteral("progress"),
        QStringLiteral("report: show each step, the pages so far and the time taken on standard error\n"
                       "(the default when standard error is a terminal)."));
    const QCommandLineOption cycles(
        QStringLiteral("cycles"),
        QStringLiteral("report, check: the whole cycle (session rows, load, DBSync, the job, LibExit, unload) N\n"
                       "times in this process on one database connection, as the management system opens the\n"
                       "report again and again (default 1)."),
        QStringLiteral("N"), QStringLiteral("1"));
    parser.addOptions({db, language, module, nonModal, date, company, order, hideTravelTime, out, progress, cycles});
    if (const std::optional<int> status = commandLine.parse(argc, argv)) return *status;
    const auto usageError = [&](const QString& message) { return commandLine.usageError(message); };
    const auto shown = [](const QString& value) { return platform::system::shownText(value); };

    const QStringList commands = parser.positionalArguments();
    const QString command = commands.value(0);
    const bool headless = command == u"report";
    const bool checkOnly = command == u"check";
    if (commands.size() > 1 || (commands.size() == 1 && !headless && !checkOnly))
        return usageError(QStringLiteral("unknown command '%1' (see --help)").arg(shown(commands.join(u' '))));

    HostOptions options;
    options.readDatabaseSettings();
    options.databaseFile = parser.isSet(db) ? commandLine.rawValue(QStringLiteral("db")) : QFile::encodeName(parser.value(db));
    if (plantdb::ServerUri::holdsPassword(QString::fromUtf8(options.databaseFile))) {
        platform::system::keepOutOfCoreDumps();
        commandLine.hideFromProcessList(options.databaseFile, plantdb::ServerUri::shownAddress(QString::fromUtf8(options.databaseFile)).toUtf8());
        std::fputs("plant-host: warning: the --db address holds a password, which every user of this machine sees in the "
                   "process list; give it in PLANT_HOST_DB_PASSWORD instead\n",
                   stderr);
    }
    bool ok = true;
    options.language = parser.isSet(language) ? parser.value(language).toInt(&ok) : languageOfLocale(QLocale());
    if (!ok || options.language < 1 || options.language > 3)
        return usageError(QStringLiteral("--language must be 1, 2 or 3, not '%1'").arg(shown(parser.value(language))));

    const int cycleCount = parser.value(cycles).toInt(&ok);
    if (!ok || cycleCount < 1)
        return usageError(QStringLiteral("--cycles must be a whole number from 1, not '%1'").arg(shown(parser.value(cycles))));
    if (cycleCount > 1 && !headless && !checkOnly) return usageError(QStringLiteral("--cycles needs 'report' or 'check'"));

    HeadlessReport report;
    if (headless) {
        report.date = parser.value(date);
        if (report.date.isEmpty()) return usageError(QStringLiteral("report needs --date dd/mm/yyyy"));
        if (!QDate::fromString(report.date, QStringLiteral("d/M/yyyy")).isValid())
            return usageError(QStringLiteral("'%1' is not a valid date: --date takes dd/mm/yyyy").arg(shown(report.date)));
        report.company = parser.value(company).toDouble(&ok);
        if (!ok) return usageError(QStringLiteral("--company must be a number, not '%1'").arg(shown(parser.value(company))));
        const QString sort = parser.value(order);
        if (sort != u"lot" && sort != u"sequence")
            return usageError(QStringLiteral("--order must be lot or sequence, not '%1'").arg(shown(sort)));
        report.order = sort == u"sequence" ? 1 : 0;
        report.hideTravelTime = parser.isSet(hideTravelTime);
        // The module tells the steps of the run in its progress category, silent unless asked for.
        if (parser.isSet(progress) || ::isatty(STDERR_FILENO))
            QLoggingCategory::setFilterRules(QStringLiteral("plant.progress.info=true"));
        if (parser.isSet(out)) {
            report.outFile = commandLine.rawValue(QStringLiteral("out"));
            if (report.outFile.isEmpty()) return usageError(QStringLiteral("--out needs a file name"));
        }
    } else if (!checkOnly && !hasDisplay()) {
        return usageError(QStringLiteral("no display for the report window; use 'plant-host report --date dd/mm/yyyy'"));
    }

    // Refused before the database opens, whatever the driver: nothing of the run may touch it.
    if (!report.outFile.isEmpty() && options.isDatabaseFile(report.outFile)) {
        std::fprintf(stderr, "plant-host: --out %s is a file of the plant database; choose another file\n",
                     qPrintable(platform::system::shownPath(QFile::decodeName(report.outFile))));
        return 1;
    }

    if (headless || checkOnly) withoutWindowSystem();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("plant-host"));
    options.modulePath = parser.isSet(module)
                             ? parser.value(module)
                             : QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("libD83171_EV2103.so"));

    try {
        runCycles(options, cycleCount, [&](HostSession& session) {
            if (headless) {
                printPath(session.produceReport(report));
            } else if (!checkOnly && parser.isSet(nonModal)) {
                QuitWhenNoWindowShows quit;
                session.showReport(false);
                app.exec();  // until the clerk closes the report window
            } else if (!checkOnly) {
                session.showReport(true);
            }
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plant-host: %s\n", e.what());
        return 1;
    }
    return 0;
}

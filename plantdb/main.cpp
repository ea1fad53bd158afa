// plantdb: creates the embedded plant database (schema and seeded demo data), adds stress days
// to it and tells which days it holds.
#include "plantdb/DemoData.h"
#include "plantdb/PlantDatabase.h"
#include "plantdb/postgresql/ServerUri.h"
#include "platform/system/TextForMessages.h"
#include "tools/commandline/PrivateRuntimeFolder.h"
#include "tools/commandline/ProgramCommandLine.h"
#include "tools/commandline/ProgramLanguage.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>
#include <algorithm>
#include <exception>
#include <iterator>
#include <optional>

using commandline::programText;
using commandline::UsageError;

namespace {

// Builds the help text at the call, so main() must choose the language first; text built earlier
// would stay in the language set at that time.
QString description() {
    return programText("plantdb", "The embedded plant database and its demo data.\n"
    "  plantdb create FILE [--seed N] [--today yyyy-mm-dd] [--force]\n"
    "      New plant database FILE (with FILE.vorta, FILE.vorta_fis, FILE.vorta_pec and\n"
    "      FILE.vorta_ven beside it) holding the schema and 60 days of demo slaughter around\n"
    "      today (or the given day). The same seed and day give the same data (seed 1 by default).\n"
    "      The role password is taken from PLANT_DB_ROLE_PASSWORD.\n"
    "      An existing file is never replaced; on a server, a database that already holds tables of\n"
    "      its own is refused unless --force.\n"
    "  plantdb stress FILE --date yyyy-mm-dd --lots N [--seed N]\n"
    "      Adds N lots (1 to 50000) on that day to an existing plant database.\n"
    "  plantdb days FILE\n"
    "      Prints the first and the last day with slaughter in the database (yyyy-mm-dd yyyy-mm-dd).\n"
    "In place of FILE, postgresql://USER@HOST:PORT/DBNAME (or ...?host=/socket/folder) names a\n"
    "plant database on a PostgreSQL server; create makes the database when the server has none\n"
    "of that name. Its password comes from PLANT_DB_PASSWORD.");
}

// The options; their descriptions are given in the program's language, once it is chosen.
const QCommandLineOption kSeed(QStringLiteral("seed"), {}, QStringLiteral("N"), QStringLiteral("1"));
// No default here, unlike the seed: create() tells by isSet() whether to take the current date
// instead.
const QCommandLineOption kToday(QStringLiteral("today"), {}, QStringLiteral("yyyy-mm-dd"));
// This one and the lots have no default either, so stress() can insist that both are given.
const QCommandLineOption kDate(QStringLiteral("date"), {}, QStringLiteral("yyyy-mm-dd"));
const QCommandLineOption kForce(QStringLiteral("force"), {});
const QCommandLineOption kLots(QStringLiteral("lots"), {}, QStringLiteral("N"));

// Takes the option by value: the shared constant stays without a description, while the copy keeps
// the option's name, by which parser.value(kSeed) and the like still find it.
QCommandLineOption described(QCommandLineOption option, const QString& description) {
    option.setDescription(description);
    return option;
}

QList<QCommandLineOption> describedOptions() {
    return {described(kSeed, programText("plantdb", "create, stress: seed of the demo data (default 1).")),
            described(kToday, programText("plantdb", "create: the day the demo days lie around (default today).")),
            described(kForce, programText("plantdb", "create: fill a server's database even when it already holds tables.")),
            described(kDate, programText("plantdb", "stress: the day of the added lots.")),
            described(kLots, programText("plantdb", "stress: how many lots, 1 to 50000."))};
}

// The options each command takes; any other is a usage error.
const struct Command {
    const char* name;
    // Long names without the dashes, as parser.optionNames() reports them to run(). An option
    // added to the parser must also be listed here for each command that takes it, or run()
    // refuses it.
    QStringList options;
} kCommands[] = {
    {"create", {QStringLiteral("seed"), QStringLiteral("today"), QStringLiteral("force")}},
    {"stress", {QStringLiteral("seed"), QStringLiteral("date"), QStringLiteral("lots")}},
    {"days", {}},
};

// Both bounds are allowed: with 1 to 50000, "1" and "50000" pass while "0" and "50001" are
// refused. Empty text, "2.5" and a number too large for an int fail in toInt() and end in the same
// usage error.
int number(const QString& text, const QString& what, int min, int max) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < min || n > max)
        throw UsageError{programText("plantdb", "%1 must be a whole number from %2 to %3, not \"%4\"").arg(what).arg(min).arg(max).arg(platform::system::shownText(text))};
    return n;
}

// A day missing from the calendar is refused like a text of another form: 2023-02-30 gives an
// invalid QDate.
QDate date(const QString& text, const QString& what) {
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) throw UsageError{programText("plantdb", "%1 must be a date yyyy-mm-dd, not \"%2\"").arg(what, platform::system::shownText(text))};
    return d;
}

// The upper bound is the largest int and the lower one is 0, so the conversion to quint32 keeps
// the value. Without --seed the parser hands over the option's default "1", which passes the same
// check.
quint32 seed(const QCommandLineParser& parser) {
    return quint32(number(parser.value(kSeed), QStringLiteral("--seed"), 0, 2147483647));
}

// The database as messages name it: a server's address without its password.
QString shown(const QString& file) {
    return plantdb::ServerUri::isUri(file) ? plantdb::ServerUri::parse(file).display() : file;
}

// Looks only at files. A server address passes unchecked, and whether its database is there shows
// when the connection is opened. The single arg() fills both places of %1 in the message.
void mustExist(const QString& file) {
    if (!plantdb::ServerUri::isUri(file) && !QFile::exists(file))
        throw UsageError{programText("plantdb", "%1 does not exist; create it with: plantdb create %1").arg(file)};
}

// Seed and day are read before anything is created, so a mistyped option leaves no new database
// behind. The schema has to be there before the connection is opened and the demo data filled in.
int create(const QCommandLineParser& parser, const QString& file) {
    const quint32 demoSeed = seed(parser);
    const QDate today = parser.isSet(kToday) ? date(parser.value(kToday), QStringLiteral("--today")) : QDate::currentDate();
    plantdb::createDatabaseFile(file, parser.isSet(kForce));
    plantdb::PlantConnection connection(file);
    plantdb::fillDemo(connection.db(), demoSeed, today);
    std::printf("plantdb: %s\n", qPrintable(programText("plantdb", "created %1 (seed %2, days around %3)")
                                                 .arg(shown(file)).arg(demoSeed).arg(today.toString(Qt::ISODate))));
    // True for an empty variable as well as for an unset one. The warning goes to stderr, apart
    // from the result on stdout, and the command still ends with 0.
    if (qEnvironmentVariableIsEmpty("PLANT_DB_ROLE_PASSWORD"))
        std::fprintf(stderr, "plantdb: %s\n", qPrintable(programText("plantdb", "warning: PLANT_DB_ROLE_PASSWORD was not set: the role VORTA_USER has no password")));
    return 0;
}

// The options are checked before the file is looked for, and the file before a connection is
// opened, so a usage error never touches the database.
int stress(const QCommandLineParser& parser, const QString& file) {
    if (!parser.isSet(kDate) || !parser.isSet(kLots)) throw UsageError{programText("plantdb", "stress needs --date yyyy-mm-dd and --lots N")};
    const QDate day = date(parser.value(kDate), QStringLiteral("--date"));
    const int lots = number(parser.value(kLots), QStringLiteral("--lots"), 1, 50000);
    const quint32 stressSeed = seed(parser);
    mustExist(file);
    plantdb::PlantConnection connection(file);
    plantdb::fillStress(connection.db(), day, lots, stressSeed);
    std::printf("plantdb: %s\n", qPrintable(programText("plantdb", "added %1 lots on %2 to %3")
                                                 .arg(lots).arg(day.toString(Qt::ISODate), shown(file))));
    return 0;
}

int days(const QString& file) {
    mustExist(file);
    plantdb::PlantConnection connection(file);
    QSqlQuery q(connection.db());
    // min and max without a group by return one row even from an empty table, with null in both
    // columns; isNull(0) is what detects a table without lots.
    if (!q.exec(QStringLiteral("select min(data), max(data) from vorta_pec.lote_abate")) || !q.next() || q.isNull(0))
        plantdb::fail(programText("plantdb", "%1 holds no slaughter days").arg(shown(file)));
    // With slaughter on a single day the same date is printed twice, so the line holds two dates
    // in every case.
    std::printf("%s %s\n", qPrintable(q.value(0).toDate().toString(Qt::ISODate)),
                qPrintable(q.value(1).toDate().toString(Qt::ISODate)));
    return 0;
}

// An argument whose bytes do not survive the way to text and back (a Latin-1 file name on a UTF-8
// system): the database would be made under another name than the one asked for.
const char* argumentNotText(int argc, char* argv[]) {
    // Starts at 1 to leave out the program's own name, and compares the bytes after decoding and
    // encoding with the given ones; the first argument that differs is returned for the message.
    for (int i = 1; i < argc; ++i)
        if (QFile::encodeName(QFile::decodeName(argv[i])) != argv[i]) return argv[i];
    return nullptr;
}

// Checks the command, then its options, then the number of arguments, and only then calls the
// command's function. Each refusal is a UsageError, which main() turns into the program's status.
int run(const QCommandLineParser& parser) {
    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty()) throw UsageError{programText("plantdb", "missing command: create, stress or days")};
    const QString command = arguments.first();
    // The comparison is exact, letter case included: "Create" is an unknown command.
    const auto known = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [&](const Command& c) { return command == QLatin1String(c.name); });
    if (known == std::end(kCommands)) throw UsageError{programText("plantdb", "unknown command \"%1\": create, stress or days").arg(platform::system::shownText(command))};
    // optionNames() lists only what was given on the command line, so the default seed does not
    // count: "days FILE" passes, while "days FILE --seed 2" is refused.
    for (const QString& option : parser.optionNames())
        if (!known->options.contains(option))
            throw UsageError{programText("plantdb", "%1 takes no --%2").arg(command, option)};
    // The command itself is one of the two arguments, hence the subtraction in the message: "days"
    // alone reports 0 files, "days a b" reports 2.
    if (arguments.size() != 2)
        throw UsageError{programText("plantdb", "expected one FILE after %1, got %2").arg(command).arg(arguments.size() - 1)};
    const QString file = arguments.at(1);
    if (command == u"create") return create(parser, file);
    if (command == u"stress") return stress(parser, file);
    // Only days is left here, as the search in kCommands has refused other names. A command added
    // to that table needs its own branch above, or it would run as days.
    return days(file);
}

}  // namespace

int main(int argc, char* argv[]) {
    commandline::PrivateRuntimeFolder runtimeFolder;
    // Comes before description() and describedOptions(), which fetch their texts in the language
    // chosen by then.
    commandline::useLanguage(commandline::languageOfLocale());
    commandline::ProgramCommandLine commandLine("plantdb", description());
    QCommandLineParser& parser = commandLine.parser();
    parser.addPositionalArgument(QStringLiteral("command"), programText("plantdb", "create, stress or days."), QStringLiteral("create|stress|days"));
    parser.addPositionalArgument(QStringLiteral("file"), programText("plantdb", "The plant database file or postgresql:// URI."), QStringLiteral("FILE"));
    parser.addOptions(describedOptions());
    // A status from parse() ends the program here, before the application object exists and before
    // a database is touched.
    if (const std::optional<int> status = commandLine.parse(argc, argv)) return *status;

    const QStringList positional = parser.positionalArguments();
    if (positional.size() == 2 && plantdb::ServerUri::holdsPassword(positional[1])) {
        // Works on the copies held by the parser. run() later takes the address from the parser
        // again, so the connection still gets the full one.
        commandLine.hideFromProcessList(positional[1].toUtf8(), plantdb::ServerUri::shownAddress(positional[1]).toUtf8());
        std::fprintf(stderr, "plantdb: %s\n",
                     qPrintable(programText("plantdb", "warning: the address holds a password, which every user of this "
                                                       "machine sees in the process list; give it in PLANT_DB_PASSWORD instead")));
    }
    // Must exist before run() opens a connection, since Qt loads its SQL drivers as plugins with
    // the help of the application object.
    QCoreApplication app(argc, argv);
    commandline::installProgramLanguage();
    // Checked ahead of run(), so no database is made under a garbled name; the argument is printed
    // as the raw bytes it came in.
    if (const char* garbled = argumentNotText(argc, argv)) {
        std::fprintf(stderr, "plantdb: \"%s\" %s\n", garbled,
                     qPrintable(programText("plantdb", "is not valid text in this system's encoding; the database "
                                                       "cannot take that name, choose another")));
        return 1;
    }
    try {
        return run(parser);
    } catch (const UsageError& e) {
        // Usage errors get the hint about --help and the status usageError() returns; other
        // failures, such as a refused connection, print their bare message and end with 1.
        return commandLine.usageError(e.message + programText("commandline", " (see --help)"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plantdb: %s\n", e.what());
        return 1;
    }
}

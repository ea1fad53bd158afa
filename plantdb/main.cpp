// plantdb: creates the embedded plant database (schema and seeded demo data) and adds stress
// days to it.
#include "plantdb/DemoData.h"
#include "plantdb/PlantDatabase.h"
#include "plantdb/postgresql/ServerUri.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <exception>

namespace {

const char* const kUsage =
    "Usage:\n"
    "  plantdb create FILE [--seed N] [--today yyyy-mm-dd] [--force]\n"
    "      New plant database FILE (with FILE.vorta, FILE.vorta_fis, FILE.vorta_pec and\n"
    "      FILE.vorta_ven beside it) holding the schema and 60 days of demo slaughter around\n"
    "      today (or the given day). The same seed and day give the same data (seed 1 by default).\n"
    "      The role password is taken from PLANT_DB_ROLE_PASSWORD.\n"
    "      An existing file is never replaced; on a server, a database that already holds tables of\n"
    "      its own is refused unless --force.\n"
    "  plantdb stress FILE --date yyyy-mm-dd --lots N [--seed N]\n"
    "      Adds N lots (1 to 50000) on that day to an existing plant database.\n"
    "  In place of FILE, postgresql://USER@HOST:PORT/DBNAME (or ...?host=/socket/folder) names a\n"
    "  plant database on a PostgreSQL server; create makes the database when the server has none\n"
    "  of that name. Its password comes from PLANT_DB_PASSWORD.\n"
    "  plantdb --help\n";

struct BadInput {
    QString message;
};

// The value of "--name VALUE", or `fallback` when the option is absent.
QString option(QStringList& args, const QString& name, const QString& fallback = {}) {
    const int i = args.indexOf(name);
    if (i < 0) return fallback;
    if (i + 1 >= args.size()) throw BadInput{name + QStringLiteral(" needs a value")};
    const QString value = args.at(i + 1);
    args.remove(i, 2);
    return value;
}

int number(const QString& text, const QString& what, int min, int max) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < min || n > max)
        throw BadInput{QStringLiteral("%1 must be a whole number from %2 to %3, not \"%4\"").arg(what).arg(min).arg(max).arg(text)};
    return n;
}

QDate date(const QString& text, const QString& what) {
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) throw BadInput{QStringLiteral("%1 must be a date yyyy-mm-dd, not \"%2\"").arg(what, text)};
    return d;
}

// The file argument: the only one left once the options are taken out.
QString fileArgument(const QStringList& args) {
    if (args.size() != 1 || args.first().startsWith(QStringLiteral("--")))
        throw BadInput{QStringLiteral("expected one FILE, got: %1").arg(args.isEmpty() ? QStringLiteral("nothing") : args.join(u' '))};
    return args.first();
}

// The database as messages name it: a server's address without its password.
QString shown(const QString& file) {
    return plantdb::ServerUri::isUri(file) ? plantdb::ServerUri::parse(file).display() : file;
}

int create(QStringList args) {
    const quint32 seed = quint32(number(option(args, QStringLiteral("--seed"), QStringLiteral("1")), QStringLiteral("--seed"), 0, 2147483647));
    const QDate today = date(option(args, QStringLiteral("--today"), QDate::currentDate().toString(Qt::ISODate)), QStringLiteral("--today"));
    const bool force = args.removeAll(QStringLiteral("--force")) > 0;
    const QString file = fileArgument(args);
    plantdb::createDatabaseFile(file, force);
    plantdb::PlantConnection connection(file);
    plantdb::fillDemo(connection.db(), seed, today);
    std::printf("plantdb: created %s (seed %u, days around %s)\n", qPrintable(shown(file)), seed, qPrintable(today.toString(Qt::ISODate)));
    if (qEnvironmentVariableIsEmpty("PLANT_DB_ROLE_PASSWORD"))
        std::printf("plantdb: PLANT_DB_ROLE_PASSWORD was not set: the role VORTA_USER has no password\n");
    return 0;
}

int stress(QStringList args) {
    const QString dateText = option(args, QStringLiteral("--date"));
    const QString lotsText = option(args, QStringLiteral("--lots"));
    if (dateText.isEmpty() || lotsText.isEmpty()) throw BadInput{QStringLiteral("stress needs --date and --lots")};
    const QDate day = date(dateText, QStringLiteral("--date"));
    const int lots = number(lotsText, QStringLiteral("--lots"), 1, 50000);
    const quint32 seed = quint32(number(option(args, QStringLiteral("--seed"), QStringLiteral("1")), QStringLiteral("--seed"), 0, 2147483647));
    const QString file = fileArgument(args);
    if (!plantdb::ServerUri::isUri(file) && !QFile::exists(file)) throw BadInput{QStringLiteral("%1 does not exist; create it with: plantdb create %1").arg(file)};
    plantdb::PlantConnection connection(file);
    plantdb::fillStress(connection.db(), day, lots, seed);
    std::printf("plantdb: added %d lots on %s to %s\n", lots, qPrintable(day.toString(Qt::ISODate)), qPrintable(shown(file)));
    return 0;
}

// An argument whose bytes do not survive the way to text and back (a Latin-1 file name on a UTF-8
// system): the database would be made under another name than the one asked for.
const char* argumentNotText(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (QFile::encodeName(QFile::decodeName(argv[i])) != argv[i]) return argv[i];
    return nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (const char* garbled = argumentNotText(argc, argv)) {
        std::fprintf(stderr, "plantdb: \"%s\" is not valid text in this system's encoding; the database "
                             "cannot take that name, choose another\n", garbled);
        return 1;
    }
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    try {
        const QString command = args.isEmpty() ? QString() : args.takeFirst();
        if (command == u"create") return create(args);
        if (command == u"stress") return stress(args);
        throw BadInput{command.isEmpty() ? QStringLiteral("missing command") : QStringLiteral("unknown command \"%1\"").arg(command)};
    } catch (const BadInput& e) {
        std::fprintf(stderr, "plantdb: %s\n\n%s", qPrintable(e.message), kUsage);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plantdb: %s\n", e.what());
        return 1;
    }
}

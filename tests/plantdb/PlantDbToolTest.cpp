// The plantdb command line: exit codes and messages, and the database it creates.
#include "tests/plantdb/HostDatabase.h"
#include "tests/plantdb/TestPlantDatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>

namespace {

// Runs the plantdb executable as a separate process and checks its exit code, its two output
// streams and the database it leaves behind. Most calls go through plantdbTool, which hands back a
// ToolRun; two tests start a shell instead, and databases are also opened directly to look at or
// prepare their contents. Exit code 2 stands for a command line that cannot be carried out, 1 for
// a create that is refused. The server tests skip on the embedded back end, and each makes a
// database of its own and drops it at the end.
struct ToolRun {
    int exitCode;
    std::string out, err;
};

// The arguments reach the tool without a shell, so they need no quoting. A tool that does not
// start or takes more than 120 seconds fails the test here, but the result is still returned and
// the caller's checks run on it.
ToolRun plantdbTool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(PLANTDB_TOOL), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

}  // namespace

TEST(PlantDbTool, RefusesBadInputWithAMessage) {
    QTemporaryDir dir;
    const QString file = dir.filePath("plant.db");
    // The cases share one path at which no file exists. With 50001 lots or the date 2026-02-30 the
    // message is still about the option, so options are checked before the file is looked for;
    // only the last stress case, with valid options, gets as far as "does not exist".
    const struct {
        QStringList args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{}, 2, "missing command"},
        {{"drop", file}, 2, "unknown command \"drop\""},
        {{"create"}, 2, "expected one FILE"},
        {{"create", file, "--seed", "x"}, 2, "--seed must be a whole number"},
        {{"create", file, "--seed=x"}, 2, "--seed must be a whole number"},
        {{"create", file, "--today", "15/12/2026"}, 2, "--today must be a date yyyy-mm-dd"},
        {{"create", file, "--lots", "5"}, 2, "create takes no --lots"},
        {{"create", file, "--bogus"}, 2, "Unknown option 'bogus'"},
        {{"days", file}, 2, "does not exist"},
        {{"stress", file, "--date", "2026-12-20"}, 2, "stress needs --date yyyy-mm-dd and --lots N"},
        {{"stress", file, "--date", "2026-12-20", "--lots", "50001"}, 2, "--lots must be a whole number from 1 to 50000"},
        {{"stress", file, "--date", "2026-02-30", "--lots", "5"}, 2, "--date must be a date"},
        {{"stress", file, "--date", "2026-12-20", "--lots", "5"}, 2, "does not exist"},
    };
    for (const auto& c : cases) {
        const ToolRun r = plantdbTool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // One newline means the whole complaint is a single line, with no usage text after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // No refused create may leave a file behind.
    EXPECT_FALSE(QFile::exists(file));
    const ToolRun help = plantdbTool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("plantdb stress FILE --date yyyy-mm-dd --lots N"), std::string::npos);
}

TEST(PlantDbTool, CreatesOnceThenAddsStressLots) {
    QTemporaryDir dir;
    const QString file = dir.filePath("plant.db");
    EXPECT_EQ(plantdbTool({"create", file, "--seed=5", "--today", "2026-12-15"}).exitCode, 0);
    const ToolRun days = plantdbTool({"days", file});
    EXPECT_EQ(days.exitCode, 0) << days.err;
    // The demo data runs from 40 days before --today to 19 days after it: 2026-12-15 gives
    // 2026-11-05 to 2027-01-03, 60 days in all.
    EXPECT_EQ(days.out, "2026-11-05 2027-01-03\n");
    const ToolRun again = plantdbTool({"create", file});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("already exists"), std::string::npos);
    // The date lies after the last demo day, so the lots counted on it below can only come from
    // this command.
    const ToolRun stress = plantdbTool({"stress", file, "--date", "2027-02-01", "--lots", "250"});
    EXPECT_EQ(stress.exitCode, 0) << stress.err;
    plantdb::PlantConnection connection(file);
    QSqlQuery q(connection.db());
    // SQLite yields 1 or 0 for a comparison, so the sum counts the lots of that day.
    ASSERT_TRUE(q.exec("select count(*), sum(data = '2027-02-01') from vorta_pec.lote_abate") && q.next());
    // More than 1450 lots: the 250 added ones and, over the 60 demo days, more than 20 a day on
    // average.
    EXPECT_GT(q.value(0).toInt(), 60 * 20 + 250);
    EXPECT_EQ(q.value(1).toInt(), 250);
}

TEST(PlantDbTool, KeepsTheBytesOfAFileNameOrRefusesIt) {
    // "db-é.db" in Latin-1: not valid UTF-8. The shell hands the bytes over unchanged.
    QTemporaryDir dir;
    QProcess p;
    // The shell's printf turns \351 into the single byte E9, which a QString argument could not
    // carry as such. $0 is the tool and $1 the folder; exec puts the tool in the shell's place, so
    // the exit code is the tool's own.
    p.start("/bin/sh", {"-c", "exec \"$0\" create \"$(printf '%s/db-\\351.db' \"$1\")\"", PLANTDB_TOOL, dir.path()});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_NE(p.readAllStandardError().indexOf("is not valid text"), -1);
    // An empty folder shows that no file was made under an altered name either.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// On the server: a database of another program is not filled with the plant's schemas by mistake.
TEST(PlantDbToolOnServer, FillsADatabaseHoldingOtherTablesOnlyWhenForced) {
    if (plantdb::test::testBackend() != plantdb::test::Backend::Server) GTEST_SKIP() << "a server's database";
    // The random name, 32 hex digits after the prefix, keeps test processes that share the server
    // apart.
    const QString name = "plant_" + QUuid::createUuid().toString(QUuid::Id128);
    plantdb::test::onMaintenanceDatabase({"CREATE DATABASE \"" + name + "\""});
    const QString address = plantdb::test::serverDatabase(name);
    {
        plantdb::PlantConnection other(address);
        QSqlQuery q(other.db());
        ASSERT_TRUE(q.exec("CREATE TABLE notas (texto text)"));
    }
    const ToolRun refused = plantdbTool({"create", address});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("already holds tables of its own (public.notas, ...)"), std::string::npos) << refused.err;
    {
        plantdb::PlantConnection other(address);
        QSqlQuery q(other.db());
        // No schema of the plant may exist after the refusal, so the check has to come before the
        // first write.
        ASSERT_TRUE(q.exec("SELECT count(*) FROM pg_namespace WHERE nspname LIKE 'vorta%'") && q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
    const ToolRun forced = plantdbTool({"create", address, "--force"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    // FORCE ends sessions still open on the database, which would otherwise make the drop fail.
    plantdb::test::onMaintenanceDatabase({"DROP DATABASE IF EXISTS \"" + name + "\" WITH (FORCE)"});
}

// On the server: a database whose UPPER and LOWER know only A to Z would never find "COLÍDER" by a
// word typed in lower case; it is refused before anything is written into it.
TEST(PlantDbToolOnServer, RefusesADatabaseThatChangesTheCaseOfAToZOnly) {
    if (plantdb::test::testBackend() != plantdb::test::Backend::Server) GTEST_SKIP() << "a server's database";
    const QString name = "plant_" + QUuid::createUuid().toString(QUuid::Id128);
    // PostgreSQL accepts an encoding and locale that differ from the template's only when copying
    // template0.
    plantdb::test::onMaintenanceDatabase(
        {"CREATE DATABASE \"" + name + "\" TEMPLATE template0 ENCODING 'SQL_ASCII' LC_COLLATE 'C' LC_CTYPE 'C'"});
    const QString address = plantdb::test::serverDatabase(name);
    const ToolRun refused = plantdbTool({"create", address});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("changes the case of the letters A to Z only (character type C, encoding SQL_ASCII)"),
              std::string::npos)
        << refused.err;
    {
        plantdb::PlantConnection other(address);
        QSqlQuery q(other.db());
        ASSERT_TRUE(q.exec("SELECT count(*) FROM pg_namespace WHERE nspname LIKE 'vorta%'") && q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
    plantdb::test::onMaintenanceDatabase({"DROP DATABASE IF EXISTS \"" + name + "\" WITH (FORCE)"});
}

// The demo launchers' database: made when missing, kept while it holds today and tomorrow, and
// made anew, around today, once it has aged.
TEST(PlantDbTool, TheDemoDatabaseIsMadeAnewOnceItNoLongerHoldsTomorrow) {
    QTemporaryDir dir;
    // The days the demo database holds once the launchers' script has seen it.
    const auto demoDays = [&](const QString& file) {
        QProcess p;
        p.start("sh", {PLANT_SOURCE_DIR "/packaging/plant-demo-db", PLANTDB_TOOL, file});
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return plantdbTool({"days", file}).out;
    };
    const QDate today = QDate::currentDate();
    const std::string lastDay = today.addDays(19).toString(Qt::ISODate).toStdString();
    // The expected output of days for a fresh demo, with the same 40 days back and 19 ahead.
    const std::string current = today.addDays(-40).toString(Qt::ISODate).toStdString() + ' ' + lastDay + '\n';

    const QString missing = dir.filePath("new.db");
    EXPECT_EQ(demoDays(missing), current);
    const QString aged = dir.filePath("aged.db");
    // Made as of 19 days ago, its last day is today: it still holds today but not tomorrow, the
    // youngest age at which it must be replaced.
    ASSERT_EQ(plantdbTool({"create", aged, "--today", today.addDays(-19).toString(Qt::ISODate)}).exitCode, 0);
    EXPECT_EQ(demoDays(aged), current);
    // A current demo is kept as it is, with the days added to it.
    ASSERT_EQ(plantdbTool({"stress", missing, "--date", "2000-01-01", "--lots", "1"}).exitCode, 0);
    // The lot in 2000 serves as a mark: a database made anew would start 40 days before today
    // again.
    EXPECT_EQ(demoDays(missing), "2000-01-01 " + lastDay + '\n');
}

// plant-host as a real process: it opens the plant database (a file, or a database on the
// plant's server), writes the session rows, loads the module, hands over its connection and
// releases the module.
#include "plantdb/PlantDatabase.h"
#include "plantdb/PlantServer.h"
#include "plantdb/SessionOwner.h"
#include "tests/plantdb/HostDatabase.h"
#include "tests/plantdb/TestPlantDatabase.h"
#include "tests/support/FakeDesktop.h"
#include "tests/support/SecondUser.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// What one run of plant-host left behind once it ended. The exit code means something only when
// `status` is NormalExit, so tests in which a crash could pass for a refusal check both.
struct HostRun {
    int exitCode;
    QString errors;
    QString output;
    QProcess::ExitStatus status;
};

// A server on loopback that accepts connections (the system does, into the backlog) and never
// says a word; port 0 when it could not listen.
struct SilentServer {
    SilentServer() {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (listener >= 0 && ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(listener, 4) == 0 && ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port = ntohs(address.sin_port);
    }
    ~SilentServer() {
        if (listener >= 0) ::close(listener);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int listener = -1;
    int port = 0;
};

// Without any display (unless `screen` names one): the command line must be handled before a
// window system is needed.
HostRun runHost(const QStringList& arguments, const QList<QPair<QString, QString>>& screen = {}) {
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Taken out before `screen` is put in, so the child sees only the display a test names. With
    // DISPLAY=:979 given, a WAYLAND_DISPLAY of the developer's own desktop must not offer a way
    // round it.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    for (const auto& [name, value] : screen) env.insert(name, value);
    host.setProcessEnvironment(env);
    host.start(HOST_PATH, arguments);
    // Only EXPECT_ can stand here, as ASSERT_ needs a function returning void. After a timeout the
    // failure is recorded and the run is still returned.
    EXPECT_TRUE(host.waitForFinished(60000));
    return {host.exitCode(), QString::fromUtf8(host.readAllStandardError()),
            QString::fromUtf8(host.readAllStandardOutput()), host.exitStatus()};
}

class HostProgram : public ::testing::Test {
protected:
    // Binds name, value and the order number 1, in that sequence, to the insert that suits this
    // database. A failed ASSERT_ leaves this helper only; the calling test goes on.
    void writeOwnSessionRow(QSqlDatabase db, const QString& name, const QString& value) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(plantdb::test::ownSessionRowInsert(db)));
        q.addBindValue(name);
        q.addBindValue(value);
        q.addBindValue(1);
        ASSERT_TRUE(q.exec());
    }
    // The session rows left by every session (on the server the session table shows only the
    // asking session's own).
    int everyonesSessionRows() {
        // A connection opened just for the count. On the server it would see none of the host's
        // rows through vorta_session, so a count there would be 0 even if rows had been left.
        plantdb::PlantConnection db(file_);
        QSqlQuery q(db.db());
        EXPECT_TRUE(q.exec(database_.onServer() ? "select count(*) from vorta.vorta_session_linha"
                                                : "select count(*) from vorta.vorta_session"));
        q.next();
        // A failed query would also give 0 here, the very number the tests hope for; the
        // EXPECT_TRUE on the query keeps that from passing unseen.
        return q.value(0).toInt();
    }

    plantdb::test::TestPlantDatabase database_;
    // Declared after `database_`, because members are initialised in order of declaration and this
    // one asks it for its location.
    const QString file_ = database_.location();
};

TEST_F(HostProgram, HandsOverItsConnectionAndTheModuleConsumesTheSessionRows) {
    const HostRun run = runHost({"check", "--db", file_, "--language", "3"});
    // Checked along with the row count, since a run that stopped before writing its rows would
    // leave none either.
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(everyonesSessionRows(), 0);
}

TEST_F(HostProgram, BadInputIsRefusedWithAMessage) {
    struct Case {
        QStringList arguments;
        int exitCode;
        QString message;
    };
    const Case cases[] = {
        {{"check", "--db", "/nonexistent/plant.db"}, 1, "Plant database not found"},
        {{"check", "--db", file_, "--language", "7"}, 2, "--language must be 1, 2 or 3"},
        {{"check", "--db", file_, "--module", "/nonexistent/libmodule.so"}, 1,
         "Cannot load the module: /nonexistent/libmodule.so: No such file or directory\n"},
        {{"check", "--db", file_, "--module", "/nonexistent.so"}, 1, "Cannot load the module: /nonexistent.so: No such file or directory\n"},
        {{"check", "--db", file_, "--module", "/etc/passwd"}, 1, "Cannot load the module: /etc/passwd: invalid ELF header\n"},
        {{"print", "--db", file_}, 2, "unknown command 'print'"},
        {{"report", "--db", file_}, 2, "report needs --date dd/mm/yyyy"},
        {{"report", "--db", file_, "--date", "16/12/2026", "--order", "weight"}, 2, "--order must be lot or sequence"},
        {{"report", "--db", file_, "--date", "16/12/2026", "--company", "one"}, 2, "--company must be a number"},
        {{"--bogus"}, 2, "Unknown option 'bogus'"},
        {{"--db", file_, "report", "--language", "2"}, 2, "report necesita --date dd/mm/aaaa"},
        {{"--db", file_}, 2, "no display for the report window"},
        {{"--db", file_, "--language", "3", "report", "--date", "16/12/1990"}, 1, "There is no data to show"},
    };
    for (const Case& c : cases) {
        const HostRun run = runHost(c.arguments);
        EXPECT_EQ(run.status, QProcess::NormalExit) << c.message.toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message.toStdString();
        EXPECT_TRUE(run.errors.contains(c.message)) << run.errors.toStdString();
    }
}

// A database the user cannot write (the session's rows go into it), a folder where SQLite cannot
// make its logs, or something else in place of a log: refused in one line naming the file, and
// nothing is left beside the database. As another user than root, whom no permission stops.
TEST_F(HostProgram, ADatabaseThatCannotBeWrittenIsRefusedLeavingNothing) {
    if (const QString why = testsupport::secondUserUnavailable(HOST_PATH); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    constexpr uid_t kClerk = 43210;
    struct Case {
        const char* name;
        std::function<void(const QString& folder)> make;
        const char* message;
    };
    const auto chmodAll = [](const QString& folder, mode_t mode) {
        for (const QString& file : plantdb::databaseFiles(folder + "/plant.db")) ::chmod(QFile::encodeName(file).constData(), mode);
    };
    const Case cases[] = {
        {"read-only files", [&](const QString& f) { chmodAll(f, 0444); }, "/plant.db: Permission denied"},
        {"one read-only schema file", [](const QString& f) { ::chmod(QFile::encodeName(f + "/plant.db.vorta_pec").constData(), 0444); },
         "/plant.db.vorta_pec: Permission denied"},
        {"a read-only folder", [](const QString& f) { ::chmod(QFile::encodeName(f).constData(), 0555); },
         "SQLite cannot make its logs in the folder"},
        {"a folder in place of a log", [](const QString& f) { QDir().mkdir(f + "/plant.db.vorta-shm"); },
         "/plant.db.vorta-shm, where SQLite keeps a log, is not a file; remove it"},
    };
    for (const Case& c : cases) {
        QTemporaryDir place;
        ASSERT_EQ(::chmod(QFile::encodeName(place.path()).constData(), 0755), 0);
        const QString folder = place.filePath("base");
        ASSERT_TRUE(QDir().mkpath(folder));
        plantdb::createDatabaseFile(folder + "/plant.db");
        const QStringList owned = plantdb::databaseFiles(folder + "/plant.db") << folder;
        for (const QString& file : owned)
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), kClerk, kClerk), 0) << file.toStdString();
        c.make(folder);
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", folder);
        host.setProcessEnvironment(env);
        host.start("setpriv", testsupport::asSecondUser(HOST_PATH, {"check", "--db", folder + "/plant.db"}));
        ASSERT_TRUE(host.waitForFinished(60000));
        const QString errors = QString::fromUtf8(host.readAllStandardError());
        EXPECT_EQ(host.exitCode(), 1) << c.name;
        EXPECT_TRUE(errors.contains("Plant database " + folder + "/plant.db cannot be written: ")) << c.name << ": " << errors.toStdString();
        EXPECT_TRUE(errors.contains(c.message)) << c.name << ": " << errors.toStdString();
        EXPECT_EQ(errors.count(u'\n'), 1) << errors.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before) << c.name;
    }
}

// A database named with a line break would set another session parameter (here the language)
// in the module's list of them: refused before anything is opened, on a file or an address.
TEST_F(HostProgram, ANameWithALineBreakCannotSetASessionParameter) {
    QTemporaryDir folder;
    const QString file = folder.filePath("plant\r\nLANGUAGE=2.db");
    plantdb::createDatabaseFile(file);
    for (const QString& db : {file, QStringLiteral("postgresql://clerk@/plant?host=/tmp/x%0D%0ALANGUAGE=2")}) {
        const HostRun run = runHost({"check", "--db", db, "--language", "1"});
        EXPECT_EQ(run.exitCode, 1) << db.toStdString();
        EXPECT_TRUE(run.errors.contains("O parâmetro de sessão SERVER NAME não pode conter uma quebra de linha"))
            << run.errors.toStdString();
        EXPECT_EQ(run.errors.count(u'\n'), 1) << run.errors.toStdString();
    }
    plantdb::PlantConnection db(file);
    QSqlQuery q(db.db());
    ASSERT_TRUE(q.exec("select count(*) from vorta.vorta_session") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// A value of the command line is shown on one line and cut when long: a line break in it never
// makes a second line that looks like the program's own.
TEST_F(HostProgram, ARefusedValueIsShownOnOneLine) {
    struct Case {
        QStringList arguments;
        const char* message;
    };
    const QString forged = "16/12/2026\nplant-host: the report was written";
    const Case cases[] = {
        {{"report", "--db", file_, "--date", forged}, "'16/12/2026\\nplant-host: the report was written' is not a valid date"},
        {{"report", "--db", file_, "--date", QString(100000, u'1')}, "... (100000 characters)' is not a valid date"},
        {{"report", "--db", file_, "--date", "16/12/2026", "--order", "lot\r\nx"}, "--order must be lot or sequence, not 'lot\\r\\nx'"},
        {{"check", "--db", file_, "--language", "1\u001b[2J"}, "--language must be 1, 2 or 3, not '1\\x1b[2J'"},
        {{"check", "--db", file_, "--bogus\nplant-host: x"}, "Unknown option 'bogus\\nplant-host: x'"},
    };
    for (const Case& c : cases) {
        const HostRun run = runHost(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_TRUE(run.errors.contains(c.message)) << run.errors.toStdString();
        EXPECT_EQ(run.errors.count(u'\n'), 1) << run.errors.toStdString();
        EXPECT_LT(run.errors.size(), 300) << c.message;
    }
}

// An address holding a password: the run warns that the process list shows it, and no message
// holds it, whether the address is refused or the server is not there.
TEST_F(HostProgram, AnAddressHoldingAPasswordIsWarnedOfAndNeverShown) {
    const char* const addresses[] = {
        "postgresql://clerk:S3cretPW@127.0.0.1:1/plant?connect_timeout=2",
        "postgresql://clerk@127.0.0.1:1/plant?password=S3cretPW&connect_timeout=2",
        "postgresql://clerk@127.0.0.1:1/plant?sslpassword=S3cretPW&connect_timeout=2",
        "postgresql://clerk:S3cretPW@db:port/plant",
        "postgresql://clerk:S3cretPW@[db/plant",
        "postgres://clerk:S3cret/PW@db:port/plant",
    };
    for (const char* address : addresses) {
        const HostRun run = runHost({"check", "--db", address});
        EXPECT_EQ(run.exitCode, 1) << address;
        EXPECT_TRUE(run.errors.contains("the --db address holds a password, which every user of this machine sees in "
                                        "the process list; give it in PLANT_HOST_DB_PASSWORD instead"))
            << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains("S3cret")) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains("postgres")) << run.errors.toStdString();
    }
    const HostRun plain = runHost({"check", "--db", "postgresql://clerk@127.0.0.1:1/plant?connect_timeout=2"});
    EXPECT_FALSE(plain.errors.contains("holds a password")) << plain.errors.toStdString();

    // While it waits for a server that never answers, the process list shows the address masked.
    const SilentServer silent;
    ASSERT_GT(silent.port, 0);
    const QString server = QString("postgresql://clerk:S3cretPW@127.0.0.1:%1/plant").arg(silent.port);
    QProcess host;
    host.start(HOST_PATH, {"check", "--db", server + "?connect_timeout=30"});
    const int connection = ::accept(silent.listener, nullptr, nullptr);  // the host has started and connects
    ASSERT_GE(connection, 0);
    QFile commandLine(QString("/proc/%1/cmdline").arg(host.processId()));
    ASSERT_TRUE(commandLine.open(QIODevice::ReadOnly));
    const QByteArray shown = commandLine.readAll();
    EXPECT_FALSE(shown.contains("S3cret")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString("postgresql://clerk:***@127.0.0.1:%1/plant").arg(silent.port).toUtf8()))
        << shown.toStdString();
    host.kill();
    host.waitForFinished();
    ::close(connection);
}

TEST_F(HostProgram, MissingSessionTableIsReported) {
    {
        // The inner block ends the query first and then its connection, both before the host
        // starts.
        plantdb::PlantConnection db(file_);
        QSqlQuery q(db.db());
        ASSERT_TRUE(q.exec(plantdb::test::sessionTableDrop(db.db())));
    }
    const HostRun run = runHost({"check", "--db", file_});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(database_.onServer() ? "is not a plant database (no table vorta.vorta_session)"
                                                          : "is not a plant database (no such table: VORTA.VORTA_SESSION)"))
        << run.errors.toStdString();
}

TEST_F(HostProgram, HelpNeedsNoDisplay) {
    for (const char* option : {"--help", "-h"}) {
        const HostRun run = runHost({"--db", file_, option, "report"});
        EXPECT_EQ(run.status, QProcess::NormalExit);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.output.startsWith("Usage: plant-host [options] [report|check|archive ...]")) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains("--out <FILE>"));
    }
}

TEST_F(HostProgram, OnlyAPlantDatabaseIsOpenedAndNothingIsMadeBesideAnotherFile) {
    QTemporaryDir other;
    // A text file, an SQLite database of another program, and a plant database missing a schema file.
    QFile text(other.filePath("notas.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a database\n");
    text.close();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other");
        db.setDatabaseName(other.filePath("outro.db"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("create table coisa (x)"));
        db.close();
    }
    // Must follow the block above: Qt wants no QSqlDatabase or QSqlQuery of a connection alive
    // when it is removed.
    QSqlDatabase::removeDatabase("other");
    const QString partial = other.filePath("parcial.db");
    for (const QString& f : plantdb::databaseFiles(file_))
        ASSERT_TRUE(QFile::copy(f, other.filePath(QFileInfo(f).fileName().replace("plant.db", "parcial.db"))));
    // The copies keep their suffixes under the new name, so this takes away one schema's file and
    // leaves the rest of the set whole.
    ASSERT_TRUE(QFile::remove(partial + ".vorta_ven"));

    // Lists each file's name and its bytes in hex, sorted by name so that two listings can be
    // compared. A changed byte shows, and so does a new file, such as the missing schema file,
    // which SQLite would create empty on attaching it.
    auto contents = [&] {
        QStringList listing;
        for (const QFileInfo& f : QDir(other.path()).entryInfoList(QDir::Files, QDir::Name)) {
            QFile file(f.absoluteFilePath());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            listing << f.fileName() + ":" + QString::fromLatin1(file.readAll().toHex());
        }
        return listing;
    };
    const QStringList before = contents();
    for (const QString& db : {other.filePath("notas.txt"), other.filePath("outro.db"), partial}) {
        const HostRun run = runHost({"check", "--db", db});
        EXPECT_EQ(run.exitCode, 1) << db.toStdString();
        EXPECT_TRUE(run.errors.contains("is not a plant database")) << run.errors.toStdString();
    }
    EXPECT_EQ(contents(), before);
}

TEST_F(HostProgram, RowsOfOtherConnectionsAreNeitherReadNorDeleted) {
    // Rows another host left (a run killed before the module read them, or one running now).
    plantdb::PlantConnection other(file_);
    // The value 7 differs from the 3 this run hands over, so the row found afterwards can only be
    // this one.
    writeOwnSessionRow(other.db(), "*BDE*LANGUAGE", "7");
    const HostRun run = runHost({"check", "--db", file_, "--language", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QSqlQuery q(other.db());
    ASSERT_TRUE(q.exec("select c_value from vorta.vorta_session"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().toStdString(), "7");
    // A second row would be one the run had left behind for this connection to see.
    EXPECT_FALSE(q.next());
}

TEST_F(HostProgram, RowsOfEndedProcessesAreRemovedAtTheNextHandOver) {
    // A host killed before its module read its rows: its process no longer runs.
    QProcess killed;
    killed.start("/bin/sleep", {"60"});
    ASSERT_TRUE(killed.waitForStarted());
    // Taken while the process runs, because QProcess gives 0 as the process id once it has ended.
    const QByteArray endedSession = plantdb::newSessionId(killed.processId());
    killed.kill();
    // Waiting also reaps the child; until then a killed process still holds its id in the system's
    // table.
    ASSERT_TRUE(killed.waitForFinished());
    plantdb::PlantConnection other(file_);
    // Swaps the part before the first slash and keeps the rest: the same process on another
    // computer, where this one cannot tell whether it runs.
    const QByteArray otherComputer = "outro-computador/" + endedSession.mid(endedSession.indexOf('/') + 1);
    QSqlQuery q(other.db());
    ASSERT_TRUE(q.prepare("insert into vorta.vorta_session (name, c_value, n_value, sessao) values (?, ?, 1, ?)"));
    // Both rows of the ended session must go, whatever their name; the row of the other computer
    // and the one whose session has another form must stay.
    const std::pair<const char*, QByteArray> rows[] = {
        {"*BDE*LANGUAGE", endedSession}, {"*BDE*LANGUAGE", otherComputer}, {"OUTRA", endedSession}, {"OUTRA", "de outra forma"}};
    for (const auto& [name, session] : rows) {
        // Each exec() starts the binding positions again, so the one prepared insert serves all
        // four rows.
        q.addBindValue(name);
        q.addBindValue(QString::fromUtf8(session));
        q.addBindValue(QString::fromUtf8(session));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    const HostRun run = runHost({"check", "--db", file_});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_TRUE(q.exec("select sessao from vorta.vorta_session order by sessao"));
    QStringList left;
    while (q.next()) left << q.value(0).toString();
    EXPECT_EQ(left, QStringList({"de outra forma", QString::fromUtf8(otherComputer)}));
}

TEST_F(HostProgram, AServerThatNeverAnswersIsGivenUpWithItsLimit) {
    const SilentServer silent;
    ASSERT_GT(silent.port, 0);
    const QString server = QString("postgresql://planta@127.0.0.1:%1/plant").arg(silent.port);
    const HostRun run = runHost({"check", "--db", server + "?connect_timeout=2"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("Cannot connect to the database server " + server)) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("(no answer within connect_timeout, 2 s)")) << run.errors.toStdString();
}

TEST_F(HostProgram, ALongReportDoesNotBlockAnotherClerksStart) {
    // A report that reads for a long time holds its read transaction open meanwhile.
    plantdb::PlantConnection reader(file_);
    QSqlQuery begin(reader.db());
    ASSERT_TRUE(begin.exec("BEGIN"));
    QSqlQuery reading(reader.db());
    // A table of every schema (on the embedded database, of every file).
    const QString everySchema = "select * from vorta_pec.lote_abate, vorta.vorta_session, vorta_fis.empresa";
    // `dual` is joined only on the embedded database, to bring in a further table there.
    ASSERT_TRUE(reading.exec(database_.onServer() ? everySchema : everySchema + ", dual"));
    // The result is not checked, since the joined tables may hold no rows; what matters is that
    // the transaction stays open until the COMMIT, after the host has run.
    reading.next();
    const HostRun run = runHost({"check", "--db", file_});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Ends the select first, so that no statement is still reading at the COMMIT.
    reading.finish();
    EXPECT_TRUE(begin.exec("COMMIT"));
}

TEST_F(HostProgram, TheModuleLoadsAgainAfterEachUnload) {
    // As the management system does each time the clerk opens the report: load, hand over,
    // release, unload; the host checks that the module left the process before the next load.
    const HostRun run = runHost({"check", "--db", file_, "--cycles", "3"});
    // A crash while unloading or loading again would show here, not in the exit code.
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Counted after all three cycles, so rows left by any of them would show.
    EXPECT_EQ(everyonesSessionRows(), 0);
}

TEST(HostProgramWindow, TheWindowOpensAgainAfterEachUnloadAndEveryCycleMakesItsDocument) {
    // The window made by the module, used and closed three times in one process: nothing of the
    // module may be left to the host's application object once the module is unloaded (the
    // process would end in a crash), and the module must leave the process each time.
    plantdb::test::TestPlantDatabase demo(7, QDate(2026, 12, 15));
    const QList<QPair<QString, QString>> screen = {{"QT_QPA_PLATFORM", "offscreen"}};
    for (const bool modal : {true, false}) {
        const char* mode = modal ? "modal" : "non-modal";
        testsupport::FakeDesktop desktop;
        QStringList arguments{"--db", demo.location(), "--cycles", "3", "--date", "16/12/2026", "--language", "1"};
        if (!modal) arguments << "--non-modal";
        const HostRun run = runHost(arguments, screen);
        EXPECT_EQ(run.status, QProcess::NormalExit) << mode;
        EXPECT_EQ(run.exitCode, 0) << mode << ": " << run.errors.toStdString();
        // The desktop's opener goes on by itself when the module is released at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.opened().size() >= 3; })) << mode;
        const QStringList opened = desktop.opened();
        ASSERT_EQ(opened.size(), 3) << mode;
        for (const QString& document : opened) EXPECT_TRUE(document.endsWith("AnteMortem.pdf")) << document.toStdString();
    }
}

TEST(HostProgramWindow, AMessageInPlaceOfTheDocumentEndsTheCyclesWithItsText) {
    plantdb::test::TestPlantDatabase demo(7, QDate(2026, 12, 15));
    testsupport::FakeDesktop desktop;
    const HostRun run = runHost({"--db", demo.location(), "--cycles", "2", "--date", "16/12/1990", "--language", "3"},
                                {{"QT_QPA_PLATFORM", "offscreen"}});
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("the report window: There is no data to show for the date entered."))
        << run.errors.toStdString();
    EXPECT_TRUE(desktop.opened().isEmpty());
}

TEST_F(HostProgram, CheckNeedsNoScreen) {
    // Displays named but not to be had: a stale variable over ssh, Wayland's alone, xcb on a server.
    const QList<QPair<QString, QString>> unreachable[] = {
        {{"DISPLAY", ":979"}},
        {{"WAYLAND_DISPLAY", "wayland-979"}},
        {{"QT_QPA_PLATFORM", "xcb"}},
        {{"DISPLAY", ":979"}, {"QT_QPA_PLATFORM", "wayland"}},
    };
    // Each list is the whole display setting of its run, as runHost clears the three variables
    // first.
    for (const auto& screen : unreachable) {
        const HostRun run = runHost({"check", "--db", file_}, screen);
        EXPECT_EQ(run.status, QProcess::NormalExit) << screen.first().second.toStdString();
        EXPECT_EQ(run.exitCode, 0) << screen.first().second.toStdString() << ": " << run.errors.toStdString();
    }
}

}  // namespace

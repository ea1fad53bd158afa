// plant-host as a real process: it opens the plant database (a file, or a database on the
// plant's server), writes the session rows, loads the module, hands over its connection and
// releases the module.
#include "plantdb/PlantDatabase.h"
#include "plantdb/PlantServer.h"
#include "tests/plantdb/HostDatabase.h"
#include "tests/plantdb/TestPlantDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct HostRun {
    int exitCode;
    QString errors;
    QString output;
    QProcess::ExitStatus status;
};

// Without any display: the command line must be handled before a window system is needed.
HostRun runHost(const QStringList& arguments) {
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    host.setProcessEnvironment(env);
    host.start(HOST_PATH, arguments);
    EXPECT_TRUE(host.waitForFinished(60000));
    return {host.exitCode(), QString::fromUtf8(host.readAllStandardError()),
            QString::fromUtf8(host.readAllStandardOutput()), host.exitStatus()};
}

class HostProgram : public ::testing::Test {
protected:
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
        plantdb::PlantConnection db(file_);
        QSqlQuery q(db.db());
        EXPECT_TRUE(q.exec(database_.onServer() ? "select count(*) from vorta.vorta_session_linha"
                                                : "select count(*) from vorta.vorta_session"));
        q.next();
        return q.value(0).toInt();
    }

    plantdb::test::TestPlantDatabase database_;
    const QString file_ = database_.location();
};

TEST_F(HostProgram, HandsOverItsConnectionAndTheModuleConsumesTheSessionRows) {
    const HostRun run = runHost({"check", "--db", file_, "--language", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(everyonesSessionRows(), 0);
}

TEST_F(HostProgram, BadInputIsRefusedWithAMessage) {
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {{"check", "--db", "/nonexistent/plant.db"}, 1, "Plant database not found"},
        {{"check", "--db", file_, "--language", "7"}, 2, "--language must be 1, 2 or 3"},
        {{"check", "--db", file_, "--module", "/nonexistent/libmodule.so"}, 1, "Cannot load the module"},
        {{"print", "--db", file_}, 2, "unknown command 'print'"},
        {{"report", "--db", file_}, 2, "report needs --date dd/mm/yyyy"},
        {{"report", "--db", file_, "--date", "16/12/2026", "--order", "weight"}, 2, "--order must be lot or sequence"},
        {{"report", "--db", file_, "--date", "16/12/2026", "--company", "one"}, 2, "--company must be a number"},
        {{"--bogus"}, 2, "Unknown option 'bogus'"},
        {{"--db", file_, "report", "--language", "2"}, 2, "report needs --date dd/mm/yyyy"},
        {{"--db", file_}, 2, "no display for the report window"},
        {{"--db", file_, "--language", "3", "report", "--date", "16/12/1990"}, 1, "Não existem dados"},
    };
    for (const Case& c : cases) {
        const HostRun run = runHost(c.arguments);
        EXPECT_EQ(run.status, QProcess::NormalExit) << c.message;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
        EXPECT_TRUE(run.errors.contains(c.message)) << run.errors.toStdString();
    }
}

TEST_F(HostProgram, MissingSessionTableIsReported) {
    {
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
        EXPECT_TRUE(run.output.startsWith("Usage: plant-host [options] [report|check]")) << run.output.toStdString();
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
    QSqlDatabase::removeDatabase("other");
    const QString partial = other.filePath("parcial.db");
    for (const QString& f : plantdb::databaseFiles(file_))
        ASSERT_TRUE(QFile::copy(f, other.filePath(QFileInfo(f).fileName().replace("plant.db", "parcial.db"))));
    ASSERT_TRUE(QFile::remove(partial + ".vorta_ven"));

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
    writeOwnSessionRow(other.db(), "*BDE*LANGUAGE", "7");
    const HostRun run = runHost({"check", "--db", file_, "--language", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QSqlQuery q(other.db());
    ASSERT_TRUE(q.exec("select c_value from vorta.vorta_session"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().toStdString(), "7");
    EXPECT_FALSE(q.next());
}

TEST_F(HostProgram, ALongReportDoesNotBlockAnotherClerksStart) {
    // A report that reads for a long time holds its read transaction open meanwhile.
    plantdb::PlantConnection reader(file_);
    QSqlQuery begin(reader.db());
    ASSERT_TRUE(begin.exec("BEGIN"));
    QSqlQuery reading(reader.db());
    // A table of every schema (on the embedded database, of every file).
    const QString everySchema = "select * from vorta_pec.lote_abate, vorta.vorta_session, vorta_fis.empresa";
    ASSERT_TRUE(reading.exec(database_.onServer() ? everySchema : everySchema + ", dual"));
    reading.next();
    const HostRun run = runHost({"check", "--db", file_});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    reading.finish();
    EXPECT_TRUE(begin.exec("COMMIT"));
}

}  // namespace

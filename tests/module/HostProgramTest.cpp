// plant-host as a real process: it opens the plant database, writes the session rows, loads the
// module, hands over its connection and releases the module.
#include "plantdb/PlantDatabase.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct HostRun {
    int exitCode;
    QString errors;
};

HostRun runHost(const QStringList& arguments) {
    QProcess host;
    host.start(HOST_PATH, arguments);
    EXPECT_TRUE(host.waitForFinished(60000));
    return {host.exitCode(), QString::fromUtf8(host.readAllStandardError())};
}

class HostProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        file_ = dir_.filePath("plant.db");
        plantdb::createDatabaseFile(file_);
    }
    QTemporaryDir dir_;
    QString file_;
};

}  // namespace

TEST_F(HostProgram, HandsOverItsConnectionAndTheModuleConsumesTheSessionRows) {
    const HostRun run = runHost({"check", "--db", file_, "--language", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    plantdb::PlantConnection db(file_);
    QSqlQuery q(db.db());
    ASSERT_TRUE(q.exec("select count(*) from vorta.vorta_session"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0);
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
    };
    for (const Case& c : cases) {
        const HostRun run = runHost(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
        EXPECT_TRUE(run.errors.contains(c.message)) << run.errors.toStdString();
    }
}

TEST_F(HostProgram, MissingSessionTableIsReported) {
    {
        plantdb::PlantConnection db(file_);
        QSqlQuery q(db.db());
        ASSERT_TRUE(q.exec("drop table vorta.vorta_session"));
    }
    const HostRun run = runHost({"check", "--db", file_});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("session table")) << run.errors.toStdString();
}

// Without a host connection the shared database connects by itself from the deployment
// settings and prepares the session: role, national-language settings, current company.
#include "module/CommonRoutines.h"
#include "module/U_Datamodule_Library.h"
#include "platform/app/Exceptions.h"
#include "plantdb/PlantDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class OwnConnection : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        qputenv("PLANT_DB_ROLE_PASSWORD", "ROLE-PASSWORD-OF-THIS-TEST");
        file_ = dir_.filePath("plant.db");
        plantdb::createDatabaseFile(file_);
        qputenv("PLANT_DB_DRIVER", "SQLITE");
        qputenv("PLANT_DB_SERVER", file_.toUtf8());
    }
    void TearDown() override {
        for (const char* name : {"PLANT_DB_ROLE_PASSWORD", "PLANT_DB_DRIVER", "PLANT_DB_SERVER"}) qunsetenv(name);
    }
    QTemporaryDir dir_;
    QString file_;
};

}  // namespace

TEST_F(OwnConnection, FirstQueryConnectsAndMakesTheDefaultCompanyCurrent) {
    TDataModule_Library dm;
    EXPECT_FALSE(dm.Database1->connected());
    EXPECT_EQ(NomeDaEmpresa(0).toStdString(), "<Todas>");  // no database access for 0 or less
    EXPECT_EQ(NomeDaEmpresa(-5).toStdString(), "<Todas>");
    EXPECT_FALSE(dm.Database1->connected());
    EXPECT_EQ(EmpresaPadrao().toInt(), 1);
    EXPECT_TRUE(dm.Database1->connected());
    EXPECT_FALSE(dm.Database1->attached());
    dm.SetEmpresa(2);
    EXPECT_EQ(EmpresaPadrao().toInt(), 2);
}

TEST_F(OwnConnection, WrongRolePasswordFailsTheFirstQueryButKeepsTheConnection) {
    qputenv("PLANT_DB_ROLE_PASSWORD", "WRONG");
    TDataModule_Library dm;
    try {
        EmpresaPadrao();
        FAIL() << "the role was enabled with a wrong password";
    } catch (const platform::EDatabaseError& e) {
        EXPECT_NE(e.message().indexOf("ORA-01979"), -1) << e.message().toStdString();
    }
    EXPECT_TRUE(dm.Database1->connected());
    EXPECT_NO_THROW(DataHoraServidor());
}

TEST_F(OwnConnection, AMissingDatabaseFileIsRefusedAndNotMade) {
    const QString missing = dir_.filePath("missing.db");
    qputenv("PLANT_DB_SERVER", missing.toUtf8());
    TDataModule_Library dm;
    try {
        EmpresaPadrao();
        FAIL() << "a missing database file was opened";
    } catch (const platform::EDatabaseError& e) {
        EXPECT_NE(e.message().indexOf("does not exist"), -1) << e.message().toStdString();
        EXPECT_NE(e.message().indexOf(missing), -1) << e.message().toStdString();
    }
    EXPECT_FALSE(dm.Database1->connected());
    EXPECT_EQ(QDir(dir_.path()).entryList({"missing.db*"}, QDir::Files).size(), 0);
}

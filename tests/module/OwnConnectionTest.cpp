// Without a host connection the shared database connects by itself from the deployment
// settings and prepares the session: role, national-language settings, current company.
#include "module/CommonRoutines.h"
#include "module/U_Datamodule_Library.h"
#include "platform/app/Exceptions.h"
#include "platform/db/Query.h"
#include "plantdb/PlantDatabase.h"
#include "tests/plantdb/HostDatabase.h"
#include "tests/plantdb/TestPlantDatabase.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class OwnConnection : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        qputenv("PLANT_DB_ROLE_PASSWORD", "ROLE-PASSWORD-OF-THIS-TEST");
        database_ = std::make_unique<plantdb::test::TestPlantDatabase>();
        file_ = database_->location();
        qputenv("PLANT_DB_DRIVER", database_->onServer() ? "POSTGRESQL" : "SQLITE");
        qputenv("PLANT_DB_SERVER", file_.toUtf8());
    }
    void TearDown() override {
        for (const char* name : {"PLANT_DB_ROLE_PASSWORD", "PLANT_DB_DRIVER", "PLANT_DB_SERVER"}) qunsetenv(name);
        database_.reset();
    }
    QTemporaryDir dir_;
    std::unique_ptr<plantdb::test::TestPlantDatabase> database_;
    QString file_;
};

// A session starts at company 1 by itself: only a default company other than 1 shows that the
// connection made it current.
TEST_F(OwnConnection, FirstQueryConnectsAndMakesTheDefaultCompanyCurrent) {
    TDataModule_Library dm;
    QStringList params = dm.Database1->params();
    ASSERT_EQ(params.removeAll("DEFAULT COMPANY=1"), 1);
    dm.Database1->setParams(params << "DEFAULT COMPANY=3");
    EXPECT_FALSE(dm.Database1->connected());
    EXPECT_EQ(NomeDaEmpresa(0).toStdString(), "<Todas>");  // no database access for 0 or less
    EXPECT_EQ(NomeDaEmpresa(-5).toStdString(), "<Todas>");
    EXPECT_FALSE(dm.Database1->connected());
    EXPECT_EQ(EmpresaPadrao().toInt(), 3);
    EXPECT_TRUE(dm.Database1->connected());
    EXPECT_FALSE(dm.Database1->attached());
    dm.SetEmpresa(2);
    EXPECT_EQ(EmpresaPadrao().toInt(), 2);
}

// Without a usable default company the session is made current at company 1.
TEST_F(OwnConnection, MissingOrNonNumericDefaultCompanyMakesCompanyOneCurrent) {
    for (const char* line : std::initializer_list<const char*>{"DEFAULT COMPANY=abc", "DEFAULT COMPANY=", nullptr}) {
        TDataModule_Library dm;
        QStringList params = dm.Database1->params();
        params.removeAll("DEFAULT COMPANY=1");
        if (line) params << line;
        dm.Database1->setParams(params);
        EXPECT_EQ(EmpresaPadrao().toInt(), 1) << (line ? line : "no line");
    }
}

// The plant database here keeps another date format than the plant's: dates written by the
// session show the Brazilian one only because the connection asked for the plant's settings.
TEST_F(OwnConnection, TheSessionTakesThePlantsLanguageSettings) {
    {
        plantdb::PlantConnection plant(file_);
        QSqlQuery q(plant.db());
        ASSERT_TRUE(q.exec("update vorta.nls_parametros set valor = 'DD-MON-RR' where parametro = 'NLS_DATE_FORMAT'"));
        ASSERT_TRUE(q.exec(plantdb::test::spelledFor(plant.db(), "select vorta_to_char('2026-12-05')")) && q.next());
        ASSERT_EQ(q.value(0).toString().toStdString(), "05-DEC-26");
    }
    TDataModule_Library dm;
    platform::db::Query q;
    q.setSql({"select to_char(to_date('2026-12-05', 'YYYY-MM-DD')) DIA from dual"},
             {"select vorta_to_char('2026-12-05') DIA from dual"}, {"select vorta.to_char('2026-12-05') DIA"});
    q.open();
    EXPECT_EQ(q.asString("DIA").toStdString(), "05/12/2026");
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

}  // namespace

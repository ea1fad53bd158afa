#pragma once
// A host-style SQLite connection ("host") with the tables the lookup tests read, and the shared
// database "Data_Base" attached to it, as the module runs after DBSync.
#include "platform/db/Database.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lookuptest {

class HostDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "host");
            db.setDatabaseName(dir_.filePath("host.db"));
            ASSERT_TRUE(db.open());
        }
        exec("create table empresa (codigo integer, razao text, cidade text)");
        exec("insert into empresa values (1, 'Frigorifico Boi Bravo', 'Cuiaba'),"
             " (2, 'Frigorífico São João', 'Goiania'), (3, 'Boi Gordo Ltda', 'Cuiaba'),"
             " (4, 'boi magro ME', 'Campo Grande'), (5, 'Carnes d''Oeste', 'Sorriso'),"
             " (6, '100% Bovino', 'Cuiaba'), (7, 'Gado_Fino', 'Sinop'), (8, 'GadoXFino', 'Sinop'),"
             " (9, 'Fim; -- de linha', 'Rondonopolis'), (10, 'Zebu Nelore', null)");
        database_.setDatabaseName("Data_Base");
        database_.setDriverName("SQLITE");
        database_.attach("host");
    }
    void TearDown() override {
        database_.detach();
        QSqlDatabase::database("host", false).close();
        QSqlDatabase::removeDatabase("host");
    }
    static void exec(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database("host", false));
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    // A table of `rows` numbered rows, for the lazy-fetching cases.
    static void makeNumbers(int rows) {
        exec("create table numeros (n integer, texto text)");
        exec(QStringLiteral("with recursive c(n) as (select 1 union all select n + 1 from c where n < %1)"
                            " insert into numeros select n, 'linha ' || n from c").arg(rows));
    }

    QTemporaryDir dir_;
    platform::db::Database database_;
};

}  // namespace lookuptest

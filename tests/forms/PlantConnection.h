#pragma once
// The shared database "Data_Base" attached to a host-style SQLite connection, with a table of
// `rows` numbered animals (CODIGO 1..rows, NOME "boi <rows + 1 - CODIGO>" so names sort backwards).
#include "platform/db/Database.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace formstest {

class PlantConnection {
public:
    explicit PlantConnection(int rows) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "host");
            db.setDatabaseName(dir_.filePath("host.db"));
            EXPECT_TRUE(db.open());
        }
        exec("create table animal (codigo integer, nome text)");
        exec(QStringLiteral("with recursive c(n) as (select 1 union all select n + 1 from c where n < %1)"
                            " insert into animal select n, 'boi ' || substr('0000' || (%1 + 1 - n), -4) from c")
                 .arg(rows));
        database_.setDatabaseName("Data_Base");
        database_.setDriverName("SQLITE");
        database_.attach("host");
    }
    ~PlantConnection() {
        database_.detach();
        QSqlDatabase::database("host", false).close();
        QSqlDatabase::removeDatabase("host");
    }
    static void exec(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database("host", false));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    }

private:
    QTemporaryDir dir_;
    platform::db::Database database_;
};

}  // namespace formstest

#pragma once
// The shared database "Data_Base" attached to a host-style connection to a plant database made
// for the test (on the run's back end), with a table of `rows` numbered animals (CODIGO 1..rows,
// NOME "boi <rows + 1 - CODIGO>" so names sort backwards).
#include "tests/plantdb/HostDatabase.h"
#include "tests/plantdb/TestPlantDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace formstest {

class PlantConnection {
public:
    explicit PlantConnection(int rows) {
        exec("create table animal (codigo integer, nome varchar(20))");
        // The name's number padded to four digits, in words both databases know.
        exec(QStringLiteral("with recursive c(n) as (select 1 union all select n + 1 from c where n < %1)"
                            " insert into animal select n, 'boi ' || substr('0000' || (%1 + 1 - n), length('' || (%1 + 1 - n)) + 1) from c")
                 .arg(rows));
    }
    void exec(const QString& sql) {
        QSqlQuery q(host_.db());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    bool onServer() const { return plant_.onServer(); }

private:
    plantdb::test::TestPlantDatabase plant_;
    plantdb::test::HostDatabase host_{plant_.location()};
};

}  // namespace formstest

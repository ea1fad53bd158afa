/*
 * Gives each test a plant database of its own with a host connection to it, and fills the table
 * with three rows: an ordinary one, one of nulls and one whose code exceeds 32 bits.
 */
#include "tests/printform/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
const QString kHost = QStringLiteral("printform_host");
}

void TestDatabase::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    plant_ = std::make_unique<plantdb::test::TestPlantDatabase>();
    // The host connects to the plant's location, so the plant has to exist first; TearDown
    // releases them in the reverse order.
    host_ = std::make_unique<plantdb::test::HostDatabase>(plant_->location(), kHost);
    // The server's columns have the types a plant's server gives them; the embedded database
    // keeps dates as text.
    exec({onServer() ? "create table lote (codigo bigint, peso numeric(12, 2), nome varchar(60), abate timestamp, cod varchar(10))"
                     : "create table lote (codigo integer, peso real, nome text, abate text, cod text)",
          "insert into lote values (1, 1.5, 'Fazenda São João', '2026-12-01', '007')",
          "insert into lote values (2, null, null, null, null)",
          "insert into lote values (3000000000, -2.25, 'Ñandú', '2026-12-02 10:30:00', '01/12/2026')"});
}

void TestDatabase::TearDown() {
    host_.reset();
    plant_.reset();
}

void TestDatabase::exec(const QStringList& statements) {
    // The second argument keeps Qt from opening the connection here, so statements run on the one
    // the host opened or fail.
    QSqlQuery q(QSqlDatabase::database(kHost, false));
    for (const QString& s : statements) ASSERT_TRUE(q.exec(s)) << q.lastError().text().toStdString();
}

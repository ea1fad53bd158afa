#pragma once
// A host-style connection ("host") with the tables the lookup tests read, and the shared database
// "Data_Base" attached to it, as the module runs after DBSync: a SQLite file of the test's own,
// or, when the run is on the server, a plant database of the test's own on the test server.
#include "platform/db/Database.h"
#include "plantdb/postgresql/ServerUri.h"
#include "tests/plantdb/TestPlantDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace lookuptest {

class HostDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        if (plantdb::test::testBackend() == plantdb::test::Backend::Server) {
            server_ = std::make_unique<plantdb::test::TestPlantDatabase>();
            plantdb::openServerConnection(QStringLiteral("host"), server_->location());
        } else {
            ASSERT_TRUE(dir_.isValid());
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
        database_.setDriverName(onServer() ? "POSTGRESQL" : "SQLITE");
        database_.attach("host");
    }
    void TearDown() override {
        database_.detach();
        QSqlDatabase::database("host", false).close();
        QSqlDatabase::removeDatabase("host");
        server_.reset();
    }
    bool onServer() const { return server_ != nullptr; }
    static void exec(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database("host", false));
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // Unquoted names as the lookups show them: as written on the embedded database, in capitals on
    // the server (which folds them to lower case where the plant's Oracle database folds them to
    // capitals).
    std::string asShown(const char* names) const {
        return onServer() ? QString::fromUtf8(names).toUpper().toStdString() : std::string(names);
    }
    // The column that reads a row's address, named ROWID as the plant's statements name it: SQLite's
    // own rowid, the server's ctid.
    QString rowIdColumn() const { return onServer() ? QStringLiteral("ctid as rowid") : QStringLiteral("rowid"); }
    QString rowIdOf(int codigo) const {
        QSqlQuery q(QSqlDatabase::database("host", false));
        q.exec(QStringLiteral("select %1 from empresa where codigo = %2").arg(rowIdColumn()).arg(codigo));
        return q.next() ? q.value(0).toString() : QString();
    }
    static int rowCountOf(const QString& table) {
        QSqlQuery q(QSqlDatabase::database("host", false));
        return q.exec("select count(*) from " + table) && q.next() ? q.value(0).toInt() : -1;
    }
    // A table of `rows` numbered rows, for the lazy-fetching cases.
    static void makeNumbers(int rows) {
        exec("create table numeros (n integer, texto text)");
        exec(QStringLiteral("with recursive c(n) as (select 1 union all select n + 1 from c where n < %1)"
                            " insert into numeros select n, 'linha ' || n from c").arg(rows));
    }

    QTemporaryDir dir_;
    std::unique_ptr<plantdb::test::TestPlantDatabase> server_;
    platform::db::Database database_;
};

}  // namespace lookuptest

#include "tests/printform/TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {
const QString kHost = QStringLiteral("printform_host");
}

void TestDatabase::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kHost);
    db.setDatabaseName(dir_.filePath(QStringLiteral("plant.db")));
    ASSERT_TRUE(db.open());
    exec({"create table lote (codigo integer, peso real, nome text, abate text, cod text)",
          "insert into lote values (1, 1.5, 'Fazenda São João', '2026-12-01', '007')",
          "insert into lote values (2, null, null, null, null)",
          "insert into lote values (3000000000, -2.25, 'Ñandú', '2026-12-02 10:30:00', '01/12/2026')"});
    database_.setDatabaseName(QStringLiteral("Data_Base"));
    database_.setDriverName(QStringLiteral("SQLITE"));
    database_.attach(kHost.toUtf8().constData());
}

void TestDatabase::TearDown() {
    database_.close();
    QSqlDatabase::database(kHost, false).close();
    QSqlDatabase::removeDatabase(kHost);
}

void TestDatabase::exec(const QStringList& statements) {
    QSqlQuery q(QSqlDatabase::database(kHost, false));
    for (const QString& s : statements) ASSERT_TRUE(q.exec(s)) << q.lastError().text().toStdString();
}

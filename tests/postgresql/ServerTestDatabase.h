#pragma once
// Test support for the plant database on a PostgreSQL server: the test command starts a private
// server and names its maintenance database in PLANT_TEST_SERVER (a postgresql:// URI); without
// it the server's tests are skipped.
#include "plantdb/DemoData.h"
#include "plantdb/PlantDatabase.h"
#include "plantdb/postgresql/ServerUri.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>

#define SKIP_WITHOUT_TEST_SERVER()                                                                    \
    if (plantdb::test::testServer().isEmpty())                                                        \
    GTEST_SKIP() << "no PostgreSQL test server: PLANT_TEST_SERVER is not set"

namespace plantdb::test {

inline QString testServer() { return qEnvironmentVariable("PLANT_TEST_SERVER"); }

// The URI of the database of that name on the test server.
inline QString serverDatabase(const QString& name) {
    ServerUri uri = ServerUri::parse(testServer());
    uri.database = name;
    return uri.display();
}

// Runs one statement on the test server's maintenance database while `work` runs, so that the
// test processes that run at once make a shared database one after the other.
template <typename Work>
void underServerLock(Work work) {
    const QString name = QStringLiteral("lock.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = openServerConnection(name, testServer());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT pg_advisory_lock(7318)"))) << q.lastError().text().toStdString();
        work();
        q.exec(QStringLiteral("SELECT pg_advisory_unlock(7318)"));
    }
    QSqlDatabase::removeDatabase(name);
}

// The seeded demo database of that seed and day, made once for every test process.
inline QString serverDemoDatabase(quint32 seed, const QDate& today) {
    const QString name = QStringLiteral("plant_demo_%1_%2").arg(seed).arg(today.toString(QStringLiteral("yyyyMMdd")));
    const QString uri = serverDatabase(name);
    underServerLock([&] {
        {
            PlantConnection probe(serverDatabase(QStringLiteral("postgres")));
            QSqlQuery q(probe.db());
            q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
            q.addBindValue(name);
            if (!q.exec() || q.next()) return;
        }
        createDatabaseFile(uri);
        PlantConnection db(uri);
        fillDemo(db.db(), seed, today);
    });
    return uri;
}

// A new plant database with its schema only, dropped on destruction.
class FreshServerDatabase {
public:
    FreshServerDatabase() : name_(QStringLiteral("plant_") + QUuid::createUuid().toString(QUuid::Id128)) {
        createDatabaseFile(uri());
    }
    ~FreshServerDatabase() {
        PlantConnection db(serverDatabase(QStringLiteral("postgres")));
        QSqlQuery q(db.db());
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name_));
    }
    QString uri() const { return serverDatabase(name_); }

private:
    QString name_;
};

// A host connection named `name` to the server, adopted by "Data_Base" unless it is another
// clerk's (`adopted` false); closed on destruction.
class ServerHost {
public:
    explicit ServerHost(const QString& uri, const QString& name = QStringLiteral("host"), bool adopted = true)
        : name_(name) {
        openServerConnection(name_, uri);
        if (!adopted) return;
        database_ = std::make_unique<platform::db::Database>();
        database_->setDatabaseName(QStringLiteral("Data_Base"));
        database_->setDriverName(QStringLiteral("POSTGRESQL"));
        database_->attach(name_.toUtf8().constData());
    }
    ~ServerHost() {
        database_.reset();
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
    std::unique_ptr<platform::db::Database> database_;
};

}  // namespace plantdb::test

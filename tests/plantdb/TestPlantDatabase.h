#pragma once
// Test support: plant databases made for tests, on the back end the test run asks for. A database
// suite runs on the embedded SQLite database, and once more with PLANT_TEST_BACKEND=postgresql on
// the private PostgreSQL server that the test command starts (PLANT_TEST_SERVER, the URI of its
// maintenance database).
#include "plantdb/DemoData.h"
#include "plantdb/PlantDatabase.h"
#include "plantdb/postgresql/ServerUri.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace plantdb::test {

inline QString testServer() { return qEnvironmentVariable("PLANT_TEST_SERVER"); }

enum class Backend { Sqlite, Server };

// The back end of this test run.
inline Backend testBackend() {
    return qgetenv("PLANT_TEST_BACKEND") == "postgresql" ? Backend::Server : Backend::Sqlite;
}

// The URI of the database of that name on the test server.
inline QString serverDatabase(const QString& name) {
    ServerUri uri = ServerUri::parse(testServer());
    uri.database = name;
    return uri.display();
}

// Runs statements on the test server's maintenance database; fails the test on an error.
inline void onMaintenanceDatabase(const QStringList& statements) {
    PlantConnection db(testServer());
    QSqlQuery q(db.db());
    for (const QString& sql : statements) EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// Holds a lock on the test server's maintenance database while `work` runs, so that the test
// processes that run at once make a shared database one after the other.
template <typename Work>
void underServerLock(Work work) {
    PlantConnection lock(testServer());
    QSqlQuery q(lock.db());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT pg_advisory_lock(7318)"))) << q.lastError().text().toStdString();
    work();
    q.exec(QStringLiteral("SELECT pg_advisory_unlock(7318)"));
}

// Makes the database of that name on the test server with `make`, unless it is there already.
template <typename Make>
void makeServerDatabaseOnce(const QString& name, Make make) {
    underServerLock([&] {
        {
            PlantConnection probe(testServer());
            QSqlQuery q(probe.db());
            q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
            q.addBindValue(name);
            if (!q.exec() || q.next()) return;
        }
        make();
    });
}

// The name of a database on the test server that holds the seeded demo data of that day. It is
// made once for every test run (filling it takes many seconds) and only ever copied: nobody
// connects to it, which a copy requires.
inline QString serverDemoTemplate(quint32 seed, const QDate& today) {
    const QString name = QStringLiteral("plant_template_%1_%2").arg(seed).arg(today.toString(QStringLiteral("yyyyMMdd")));
    makeServerDatabaseOnce(name, [&] {
        createDatabaseFile(serverDatabase(name));
        PlantConnection db(serverDatabase(name));
        fillDemo(db.db(), seed, today);
    });
    return name;
}

// A new plant database for one test, removed with it: a file in a folder of its own, or a
// database of its own on the test server. Without a seed it holds the schema and the reference
// rows; with one, the demo data of that seed and day.
class TestPlantDatabase {
public:
    explicit TestPlantDatabase(Backend backend = testBackend()) {
        place(backend);
        createDatabaseFile(location_);
    }
    TestPlantDatabase(quint32 seed, const QDate& today, Backend backend = testBackend()) {
        place(backend);
        if (backend == Backend::Server) {
            onMaintenanceDatabase({QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\" STRATEGY FILE_COPY")
                                       .arg(name_, serverDemoTemplate(seed, today))});
            return;
        }
        createDatabaseFile(location_);
        PlantConnection db(location_);
        fillDemo(db.db(), seed, today);
    }
    ~TestPlantDatabase() {
        if (!name_.isEmpty()) onMaintenanceDatabase({QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name_)});
    }
    TestPlantDatabase(const TestPlantDatabase&) = delete;
    TestPlantDatabase& operator=(const TestPlantDatabase&) = delete;

    // The database file, or the postgresql:// URI of the database on the server.
    const QString& location() const { return location_; }
    bool onServer() const { return !name_.isEmpty(); }
    // The folder of a file database (empty on the server).
    QString folder() const { return name_.isEmpty() ? dir_.path() : QString(); }

private:
    // Where the database goes: a file in the test's folder, or a new name on the server.
    void place(Backend backend) {
        if (backend == Backend::Sqlite) {
            location_ = dir_.filePath(QStringLiteral("plant.db"));
            return;
        }
        name_ = QStringLiteral("plant_") + QUuid::createUuid().toString(QUuid::Id128);
        location_ = serverDatabase(name_);
    }

    QTemporaryDir dir_;
    QString name_;  // on the server
    QString location_;
};

}  // namespace plantdb::test

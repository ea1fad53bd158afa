#pragma once
// Test support for the plant database on a PostgreSQL server: the test command starts a private
// server and names its maintenance database in PLANT_TEST_SERVER (a postgresql:// URI); without
// it the server's tests are skipped.
#include "platform/db/Database.h"
#include "tests/plantdb/HostDatabase.h"
#include "tests/plantdb/TestPlantDatabase.h"

#include <memory>

#define SKIP_WITHOUT_TEST_SERVER()                                                                    \
    if (plantdb::test::testServer().isEmpty())                                                        \
    GTEST_SKIP() << "no PostgreSQL test server: PLANT_TEST_SERVER is not set"

namespace plantdb::test {

// The seeded demo database of that seed and day, shared by every test process: a copy of the
// demo template that the tests read and never change.
inline QString serverDemoDatabase(quint32 seed, const QDate& today) {
    const QString name = QStringLiteral("plant_demo_%1_%2").arg(seed).arg(today.toString(QStringLiteral("yyyyMMdd")));
    const QString source = serverDemoTemplate(seed, today);
    makeServerDatabaseOnce(name, [&] { onMaintenanceDatabase({QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(name, source)}); });
    return serverDatabase(name);
}

// A new plant database on the server with its schema only, dropped on destruction.
class FreshServerDatabase : public TestPlantDatabase {
public:
    FreshServerDatabase() : TestPlantDatabase(Backend::Server) {}
    QString uri() const { return location(); }
};

// A host connection to the server, as a host of the plant opens it.
using ServerHost = HostDatabase;

}  // namespace plantdb::test

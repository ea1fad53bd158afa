#pragma once
// Creating a plant database: the tables of the four schemas with their reference rows, and a
// connection of our own to a database file. All failures throw std::runtime_error.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace plantdb {

// Creates the tables of VORTA, VORTA_FIS, VORTA_PEC and VORTA_VEN on a prepared connection.
// The password of the role VORTA_USER comes from the environment (PLANT_DB_ROLE_PASSWORD);
// without it the role keeps no password and cannot be enabled.
void createSchema(QSqlDatabase& db);

// Keeps the password of the role VORTA_USER (PLANT_DB_ROLE_PASSWORD) as a salted hash; nothing
// without it.
void storeRolePassword(QSqlDatabase& db);

// Throws std::runtime_error with the message: how every failure here is reported.
[[noreturn]] void fail(const QString& message);

// A prepared connection of its own to a database file (or ":memory:"), or to a plant database
// on a PostgreSQL server (a postgresql:// URI, password from PLANT_DB_PASSWORD), closed and
// removed on destruction. A file that is not a plant database is refused, unless `create` asks
// for a new one.
class PlantConnection {
public:
    explicit PlantConnection(const QString& file, bool create = false);
    ~PlantConnection();
    PlantConnection(const PlantConnection&) = delete;
    PlantConnection& operator=(const PlantConnection&) = delete;
    QSqlDatabase& db() { return db_; }

private:
    QString name_;
    QSqlDatabase db_;
};

// A new database file with its schema files beside it; refuses to touch existing files. For a
// postgresql:// URI, the plant database on that server, in a database without tables of its own
// unless `force`.
void createDatabaseFile(const QString& file, bool force = false);

}  // namespace plantdb

#pragma once
// Test support: a plant database opened the way the host opens it (its own Qt SQL connection,
// prepared for the plant) and adopted by the module's database component "Data_Base", which
// prepares it once more as the module does.
#include "platform/app/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "plantdb/PlantDatabase.h"
#include "plantdb/PlantServer.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace plantdb::test {

// A host connection named `name` on `file`, adopted by "Data_Base"; closed on destruction.
class HostDatabase {
public:
    explicit HostDatabase(const QString& file, const QString& name = QStringLiteral("host")) : name_(name) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(file);
        EXPECT_TRUE(db.open());
        plantdb::prepareConnection(db);
        platform::db::Database::setSqlitePreparer(&plantdb::prepareConnection);
        database_ = std::make_unique<platform::db::Database>();
        database_->setDatabaseName(QStringLiteral("Data_Base"));
        database_->setDriverName(QStringLiteral("SQLITE"));
        database_->attach(name_.toUtf8().constData());
    }
    ~HostDatabase() {
        database_.reset();
        platform::db::Database::setSqlitePreparer({});
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
    std::unique_ptr<platform::db::Database> database_;
};

// The first column of the first row of a statement on "Data_Base" (SQLite text as given).
inline QVariant value(const QString& sql, const QVariantMap& params = {}) {
    platform::db::Query q;
    q.setSql({sql});
    for (auto it = params.begin(); it != params.end(); ++it) q.setParam(it.key(), it.value());
    q.open();
    return q.eof() ? QVariant() : q.value(0);
}

// Runs a statement on "Data_Base".
inline void run(const QString& sql, const QVariantMap& params = {}) {
    platform::db::Query q;
    q.setSql({sql});
    for (auto it = params.begin(); it != params.end(); ++it) q.setParam(it.key(), it.value());
    q.execSQL();
}

}  // namespace plantdb::test

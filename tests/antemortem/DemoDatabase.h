#pragma once
// A seeded demo plant database in a folder of its own, made once for a test binary's suite.
#include "plantdb/DemoData.h"
#include "plantdb/PlantDatabase.h"

#include <QDate>
#include <QTemporaryDir>

class DemoDatabase {
public:
    DemoDatabase(quint32 seed, const QDate& today) : file_(dir_.filePath("plant.db")) {
        plantdb::createDatabaseFile(file_);
        plantdb::PlantConnection db(file_);
        plantdb::fillDemo(db.db(), seed, today);
    }
    const QString& file() const { return file_; }

private:
    QTemporaryDir dir_;
    QString file_;
};

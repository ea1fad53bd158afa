#pragma once
// A plant database made by the test on the run's back end, opened as the host would open it and
// attached to the module's database "Data_Base", with one table of report rows; files the test
// writes go to a folder of their own.
#include "tests/plantdb/HostDatabase.h"
#include "tests/plantdb/TestPlantDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TestDatabase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs statements on the host's connection (fails the test on an error).
    void exec(const QStringList& statements);
    QString path(const QString& name) const { return dir_.filePath(name); }
    bool onServer() const { return plant_->onServer(); }

    QTemporaryDir dir_;

private:
    std::unique_ptr<plantdb::test::TestPlantDatabase> plant_;
    std::unique_ptr<plantdb::test::HostDatabase> host_;
};

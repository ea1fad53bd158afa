#pragma once
// A SQLite database made by the test, opened as the host would open it and attached to the
// module's database "Data_Base", with one table of report rows.
#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class TestDatabase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs statements on the host's connection (fails the test on an error).
    void exec(const QStringList& statements);
    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    platform::db::Database database_;
};

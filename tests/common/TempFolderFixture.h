#pragma once
// A scratch folder for each test, and environment variables that are put back afterwards.
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

class TempFolderFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scratch_.isValid()); }
    void TearDown() override {
        for (auto it = savedEnv_.cbegin(); it != savedEnv_.cend(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
    }
    // Sets the variable for this test only.
    void setEnv(const char* name, const QString& value) {
        if (!savedEnv_.contains(name))
            savedEnv_.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        qputenv(name, value.toUtf8());
    }
    // A path in the scratch folder, nothing made.
    QString location(const QString& relative) const { return scratch_.filePath(relative); }
    // A path in the scratch folder whose parent folders are made (with a final '/': the folder).
    QString path(const QString& relative) const {
        const QString full = location(relative);
        QDir().mkpath(QFileInfo(full).absolutePath());
        return full;
    }

private:
    QTemporaryDir scratch_;
    QMap<QByteArray, QByteArray> savedEnv_;  // a null value: the variable was not set
};

}  // namespace testsupport

// Where the module's deployment settings come from: the file named by PLANT_SETTINGS, the
// user's, the system's, then the one beside the program; a file that cannot be read, or a pipe or
// device in its place, is named in a warning and the defaults are used.
#include "module/DeploymentSettings.h"
#include "tests/support/ScopedVariable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::ScopedVariable;

namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp_.isValid()); }

    // A settings file with the given driver in its [Database] section, in the folder.
    QString write(const QString& folder, const char* driver) {
        const QString file = temp_.filePath(folder + "/antemortem-module/D83171_EV2103.ini");
        EXPECT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[Database]\nDriver=") + driver + "\n");
        return file;
    }

    QTemporaryDir temp_;
    ScopedVariable configHome_{"XDG_CONFIG_HOME", temp_.filePath("home").toUtf8()};
    ScopedVariable configDirs_{"XDG_CONFIG_DIRS", temp_.filePath("etc").toUtf8()};
    ScopedVariable noDriver_{"PLANT_DB_DRIVER", {}};
};

TEST_F(Settings, TheFirstFileFoundInTheSearchOrderCounts) {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath("D83171_EV2103.ini");
    EXPECT_EQ(DeploymentSettings::file().toStdString(), beside.toStdString());
    const QString system = write("etc", "SQLITE");
    EXPECT_EQ(DeploymentSettings::file().toStdString(), system.toStdString());
    const QString user = write("home", "POSTGRESQL");
    EXPECT_EQ(DeploymentSettings::file().toStdString(), user.toStdString());
    EXPECT_EQ(DeploymentSettings::load().driver.toStdString(), "POSTGRESQL");
    {
        ScopedVariable named("PLANT_SETTINGS", temp_.filePath("named.ini").toUtf8());
        EXPECT_EQ(DeploymentSettings::file().toStdString(), temp_.filePath("named.ini").toStdString());
    }
    ASSERT_TRUE(QFile::remove(user));
    EXPECT_EQ(DeploymentSettings::load().driver.toStdString(), "SQLITE");
}

QStringList warnings;
void keepWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg) warnings << QString::fromLatin1(context.category) + ": " + message;
}

TEST_F(Settings, AFileThatCannotBeReadIsNamedAndTheDefaultsAreUsed) {
    const QString folder = temp_.filePath("a folder.ini");
    ASSERT_TRUE(QDir().mkpath(folder));
    ScopedVariable named("PLANT_SETTINGS", folder.toUtf8());
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    const DeploymentSettings settings = DeploymentSettings::load();
    DeploymentSettings::load();
    qInstallMessageHandler(previous);
    EXPECT_EQ(settings.driver.toStdString(), "ORACLE");
    EXPECT_TRUE(settings.server.isEmpty());
    // Once, however often the settings are read.
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_EQ(warnings[0].toStdString(), "plant.settings: the settings file " + folder.toStdString() +
                                             " cannot be read; the environment and the defaults are used");
}

// A named pipe or a device in the file's place is named in a warning at once: the settings are
// neither waited for (a pipe without a writer) nor read from a device that never ends or reads
// as nothing.
TEST_F(Settings, APipeOrADeviceIsNamedAndNotWaitedFor) {
    const QString pipe = temp_.filePath("settings pipe.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& file : {pipe, QStringLiteral("/dev/zero"), QStringLiteral("/dev/null")}) {
        ScopedVariable named("PLANT_SETTINGS", file.toUtf8());
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
        auto loading = std::async(std::launch::async, [] { return DeploymentSettings::load(); });
        if (loading.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ::close(::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK));  // lets it go
            ADD_FAILURE() << file.toStdString() << ": the settings wait for the file";
        }
        const DeploymentSettings settings = loading.get();
        qInstallMessageHandler(previous);
        EXPECT_EQ(settings.driver.toStdString(), "ORACLE");
        ASSERT_EQ(warnings.size(), 1) << file.toStdString();
        EXPECT_EQ(warnings[0].toStdString(), "plant.settings: the settings file " + file.toStdString() +
                                                 " is not a regular file (a device or a pipe); the environment and "
                                                 "the defaults are used");
    }
}

}  // namespace

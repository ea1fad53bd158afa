// Where the module's deployment settings come from: the file named by PLANT_SETTINGS alone, else
// the user's, the system's and the one beside the program merged key by key; a file that cannot be
// read, a pipe or device in its place, a named file that is missing and a password others may
// read are named in a warning.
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

    // A settings file holding the lines, in the folder's antemortem-module.
    QString write(const QString& folder, const QByteArray& lines) {
        const QString file = temp_.filePath(folder + "/antemortem-module/D83171_EV2103.ini");
        EXPECT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines);
        return file;
    }

    QTemporaryDir temp_;
    ScopedVariable configHome_{"XDG_CONFIG_HOME", temp_.filePath("home").toUtf8()};
    ScopedVariable configDirs_{"XDG_CONFIG_DIRS", temp_.filePath("etc").toUtf8()};
    ScopedVariable noDriver_{"PLANT_DB_DRIVER", {}};
};

// Each key from the first file that sets it: the user's, then the system's, then the one beside
// the program; PLANT_SETTINGS names the only file read.
TEST_F(Settings, TheFilesMergeKeyByKeyTheUsersOverTheSystemsOverTheProgramsFolder) {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath("D83171_EV2103.ini");
    EXPECT_EQ(DeploymentSettings::files().join(u',').toStdString(), beside.toStdString());
    const QString system = write("etc", "[Database]\nDriver=SQLITE\nServer=/srv/plant.db\nUser=system\n");
    const QString user = write("home", "[Database]\nUser=clerk\n");
    EXPECT_EQ(DeploymentSettings::files().join(u',').toStdString(), (user + ',' + system + ',' + beside).toStdString());
    const DeploymentSettings merged = DeploymentSettings::load();
    EXPECT_EQ(merged.user.toStdString(), "clerk");
    EXPECT_EQ(merged.driver.toStdString(), "SQLITE");
    EXPECT_EQ(merged.server.toStdString(), "/srv/plant.db");
    EXPECT_EQ(DeploymentSettings::open()->sourceOf("Database/Server").toStdString(), system.toStdString());
    {
        const QString named = temp_.filePath("named.ini");
        QFile f(named);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Database]\nDriver=POSTGRESQL\n");
        f.close();
        ScopedVariable only("PLANT_SETTINGS", named.toUtf8());
        EXPECT_EQ(DeploymentSettings::files().join(u',').toStdString(), named.toStdString());
        const DeploymentSettings alone = DeploymentSettings::load();
        EXPECT_EQ(alone.driver.toStdString(), "POSTGRESQL");
        EXPECT_TRUE(alone.user.isEmpty());
    }
    ASSERT_TRUE(QFile::remove(user));
    EXPECT_EQ(DeploymentSettings::load().user.toStdString(), "system");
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

// What deserves a word: a file named on purpose that is not there, and a password in a file that
// others may read or change (as libpq says of a .pgpass); a file of the owner's only says nothing.
TEST_F(Settings, AMissingNamedFileAndAPasswordOthersMayReadAreNamed) {
    const QString missing = temp_.filePath("not here.ini");
    const QString secret = write("home", "[Database]\nPassword=S3cret\n");
    const struct {
        QString named;
        QFileDevice::Permissions permissions;
        std::string warning;
    } cases[] = {
        {missing, {}, "plant.settings: the settings file " + missing.toStdString() +
                          " named by PLANT_SETTINGS does not exist; the environment and the defaults are used"},
        {{}, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther,
         "plant.settings: the settings file " + secret.toStdString() +
             " holds a password and other users may read or change it (make it the owner's only: chmod 600)"},
        {{}, QFileDevice::ReadOwner | QFileDevice::WriteOwner, ""},
    };
    for (const auto& c : cases) {
        if (c.permissions) ASSERT_TRUE(QFile::setPermissions(secret, c.permissions));
        ScopedVariable named("PLANT_SETTINGS", c.named.toUtf8());
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
        DeploymentSettings::load();
        qInstallMessageHandler(previous);
        EXPECT_EQ(warnings.join('\n').toStdString(), c.warning);
    }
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

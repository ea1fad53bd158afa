#include "module/DeploymentSettings.h"

#include "module/SettingsFile.h"
#include "platform/app/Logging.h"
#include "platform/system/CoreDumps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace {

// A password in a file that others may read is theirs too: said as libpq says it of a .pgpass.
void warnIfOthersMayRead(const LayeredSettings& settings, const QString& key) {
    const QString file = settings.sourceOf(key);
    if (file.isEmpty() || settings.value(key).toString().isEmpty()) return;
    if (QFileInfo(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                         QFileDevice::WriteOther))
        warnAboutSettingsFile(file, QStringLiteral("holds a password and other users may read or change it (make it the "
                                                   "owner's only: chmod 600)"));
}

}  // namespace

QStringList DeploymentSettings::files() {
    const QString named = qEnvironmentVariable("PLANT_SETTINGS");
    if (!named.isEmpty()) return {named};
    // The user's file, then the system's, as Qt and KDE programs look for theirs; the file beside
    // the host program last, for deployments that keep the program and its settings in one folder.
    return QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation,
                                     QStringLiteral("antemortem-module/D83171_EV2103.ini"))
           << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("D83171_EV2103.ini"));
}

std::unique_ptr<LayeredSettings> DeploymentSettings::open() {
    const QString named = qEnvironmentVariable("PLANT_SETTINGS");
    // A file named on purpose that is not there is a mistake to tell, not a file left out.
    if (!named.isEmpty() && !QFileInfo::exists(named))
        warnAboutSettingsFile(named, QStringLiteral("named by PLANT_SETTINGS does not exist; the environment and the defaults are used"));
    return std::make_unique<LayeredSettings>(files());
}

DeploymentSettings DeploymentSettings::load() {
    const std::unique_ptr<LayeredSettings> file = open();
    auto read = [&](const char* env, const char* key, const QString& fallback = {}) {
        const QString fromEnv = qEnvironmentVariable(env);
        if (!fromEnv.isEmpty()) return fromEnv;
        return file->value(QStringLiteral("Database/") + QLatin1String(key), fallback).toString();
    };
    DeploymentSettings s;
    s.driver = read("PLANT_DB_DRIVER", "Driver", QStringLiteral("ORACLE"));
    s.server = read("PLANT_DB_SERVER", "Server");
    s.user = read("PLANT_DB_USER", "User");
    s.password = read("PLANT_DB_PASSWORD", "Password");
    s.rolePassword = read("PLANT_DB_ROLE_PASSWORD", "RolePassword");
    const QString fromEnv = qEnvironmentVariable("PLANT_ARCHIVE");
    const QString archive = (fromEnv.isEmpty() ? file->value(QStringLiteral("Archive/Enabled")).toString() : fromEnv).toLower();
    s.archive = !QSet<QString>{QStringLiteral("off"), QStringLiteral("false"), QStringLiteral("no"), QStringLiteral("0")}.contains(archive);
    if (!s.password.isEmpty() || !s.rolePassword.isEmpty()) platform::system::keepOutOfCoreDumps();
    for (const char* key : {"Database/Password", "Database/RolePassword"}) warnIfOthersMayRead(*file, QLatin1String(key));
    return s;
}

QString DeploymentSettings::signatureCertificate() {
    const QString fromEnv = qEnvironmentVariable("PLANT_SIGN_CERT");
    if (!fromEnv.isEmpty()) return fromEnv;
    return open()->value(QStringLiteral("Signature/Certificate")).toString();
}

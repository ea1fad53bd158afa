#include "module/DeploymentSettings.h"

#include "module/SettingsFile.h"
#include "platform/app/Logging.h"
#include "platform/system/CoreDumps.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QStandardPaths>

QString DeploymentSettings::file() {
    const QString named = qEnvironmentVariable("PLANT_SETTINGS");
    if (!named.isEmpty()) return named;
    // The user's file, then the system's, as Qt and KDE programs look for theirs
    // ($XDG_CONFIG_HOME, then each of $XDG_CONFIG_DIRS); the file beside the host program last,
    // for deployments that keep the program and its settings in one folder.
    const QString found = QStandardPaths::locate(QStandardPaths::GenericConfigLocation,
                                                 QStringLiteral("antemortem-module/D83171_EV2103.ini"));
    if (!found.isEmpty()) return found;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("D83171_EV2103.ini"));
}

std::unique_ptr<QSettings> DeploymentSettings::open() {
    const QString name = file();
    QString problem;
    std::unique_ptr<QSettings> settings = readSettingsFile(name, problem);
    if (!problem.isEmpty()) {
        // Said once per file: the settings are read again for every SOAP host.
        static QSet<QString> named;
        if (!named.contains(name)) {
            named.insert(name);
            qCWarning(lcSettings).noquote() << "the settings file" << name << problem + u';'
                                            << "the environment and the defaults are used";
        }
    }
    return settings;
}

DeploymentSettings DeploymentSettings::load() {
    const std::unique_ptr<QSettings> file = open();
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
    return s;
}

QString DeploymentSettings::signatureCertificate() {
    const QString fromEnv = qEnvironmentVariable("PLANT_SIGN_CERT");
    if (!fromEnv.isEmpty()) return fromEnv;
    return open()->value(QStringLiteral("Signature/Certificate")).toString();
}

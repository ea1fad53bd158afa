#include "module/DeploymentSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

QString DeploymentSettings::file() {
    const QString named = qEnvironmentVariable("PLANT_SETTINGS");
    if (!named.isEmpty()) return named;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("D83171_EV2103.ini"));
}

DeploymentSettings DeploymentSettings::load() {
    QSettings file(DeploymentSettings::file(), QSettings::IniFormat);
    auto read = [&](const char* env, const char* key, const QString& fallback = {}) {
        const QString fromEnv = qEnvironmentVariable(env);
        if (!fromEnv.isEmpty()) return fromEnv;
        return file.value(QStringLiteral("Database/") + QLatin1String(key), fallback).toString();
    };
    DeploymentSettings s;
    s.driver = read("PLANT_DB_DRIVER", "Driver", QStringLiteral("ORACLE"));
    s.server = read("PLANT_DB_SERVER", "Server");
    s.user = read("PLANT_DB_USER", "User");
    s.password = read("PLANT_DB_PASSWORD", "Password");
    s.rolePassword = read("PLANT_DB_ROLE_PASSWORD", "RolePassword");
    return s;
}

#pragma once
// Deployment settings of the module's own database connection: driver, server alias, account,
// passwords. They come from the environment (PLANT_DB_DRIVER, PLANT_DB_SERVER, PLANT_DB_USER,
// PLANT_DB_PASSWORD, PLANT_DB_ROLE_PASSWORD) or from the settings file named by PLANT_SETTINGS
// (default "D83171_EV2103.ini" beside the host program), section [Database]; never from code.
#include <QString>

struct DeploymentSettings {
    QString driver;        // "ORACLE" (default) or "SQLITE"
    QString server;        // TNS alias, or the SQLite file
    QString user;
    QString password;
    QString rolePassword;  // password of the role VORTA_USER

    static DeploymentSettings load();
    // The settings file (PLANT_SETTINGS, or "D83171_EV2103.ini" beside the host program).
    static QString file();
};

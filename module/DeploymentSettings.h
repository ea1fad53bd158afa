#pragma once
// Deployment settings of the module's own database connection: driver, server alias, account,
// passwords. They come from the environment (PLANT_DB_DRIVER, PLANT_DB_SERVER, PLANT_DB_USER,
// PLANT_DB_PASSWORD, PLANT_DB_ROLE_PASSWORD) or from the settings file, section [Database]; never
// from code.
#include "module/LayeredSettings.h"

#include <QString>
#include <QStringList>
#include <memory>

struct DeploymentSettings {
    QString driver;        // "ORACLE" (default) or "SQLITE"
    QString server;        // TNS alias, or the SQLite file
    QString user;
    QString password;
    QString rolePassword;  // password of the role VORTA_USER
    // Whether each document is recorded in the plant database: PLANT_ARCHIVE, or Enabled in
    // section [Archive]; on unless it reads off, false, no or 0.
    bool archive = true;

    static DeploymentSettings load();
    // The settings files, the one that wins first: the file named by PLANT_SETTINGS alone, else
    // each "antemortem-module/D83171_EV2103.ini" of ~/.config and /etc/xdg (XDG_CONFIG_HOME, then
    // each of XDG_CONFIG_DIRS), then "D83171_EV2103.ini" beside the host program.
    static QStringList files();
    // The settings of those files merged key by key. A file that cannot be read, is not a
    // regular file or is no settings file, and a PLANT_SETTINGS file that is not there, are named
    // in a warning and count as empty: the environment and the defaults are used.
    static std::unique_ptr<LayeredSettings> open();
    // The PKCS#12 file documents are signed with: PLANT_SIGN_CERT, or Certificate in section
    // [Signature]; empty when documents are not signed. Its password comes only from the
    // environment (PLANT_SIGN_PASSWORD).
    static QString signatureCertificate();
};

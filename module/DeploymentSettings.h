#pragma once
// Deployment settings of the module's own database connection: driver, server alias, account,
// passwords. They come from the environment (PLANT_DB_DRIVER, PLANT_DB_SERVER, PLANT_DB_USER,
// PLANT_DB_PASSWORD, PLANT_DB_ROLE_PASSWORD) or from the settings file, section [Database]; never
// from code.
#include <QSettings>
#include <QString>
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
    // The PKCS#12 file documents are signed with: PLANT_SIGN_CERT, or Certificate in section
    // [Signature]; empty when documents are not signed. Its password comes only from the
    // environment (PLANT_SIGN_PASSWORD).
    static QString signatureCertificate();
    // The settings file: PLANT_SETTINGS, else the first "antemortem-module/D83171_EV2103.ini" of
    // ~/.config and /etc/xdg (XDG_CONFIG_HOME, XDG_CONFIG_DIRS), else "D83171_EV2103.ini" beside
    // the host program.
    static QString file();
    // The settings file for reading. One that cannot be read, is not a regular file or is no
    // settings file is named in a warning and read as empty: the environment and the defaults
    // are used.
    static std::unique_ptr<QSettings> open();
};

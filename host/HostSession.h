#pragma once
// What the plant's management system does around the module: open the plant database, leave
// its connection parameters in the session table, load the module and call its exports.
#include <QLibrary>
#include <QString>

struct HostOptions {
    QByteArray databaseFile;   // embedded SQLite plant database (a file system name), or a postgresql:// URI
    int language = 1;          // 1 Portuguese, 2 Spanish, 3 English
    QString modulePath;        // libD83171_EV2103.so
    // Another database through its Qt SQL driver, from the environment: PLANT_HOST_DB_DRIVER
    // (for example QOCI), PLANT_HOST_DB_NAME, PLANT_HOST_DB_USER, PLANT_HOST_DB_PASSWORD.
    QString driver;
    QString databaseName, user, password;
    void readDatabaseSettings();
    // Whether a file is one the database engine writes (see HostSession.cpp).
    bool isDatabaseFile(const QByteArray& file) const;
};

struct HeadlessReport {
    QString date;              // dd/mm/yyyy
    double company = 0;
    int order = 0;             // 0 lot number, 1 slaughter sequence
    bool hideTravelTime = false;
    QByteArray outFile;        // a file system name, byte for byte; empty: none
};

class HostSession {
public:
    explicit HostSession(const HostOptions& options);
    ~HostSession();

    // Each step raises std::runtime_error (or the module's exception) with a message for the user.
    void openDatabase();
    void writeSessionParameters();
    void loadModule();
    void dbSync();
    void showReport(bool modal);
    // The document's path, byte for byte.
    QByteArray produceReport(const HeadlessReport& report);
    void libExit();
    // Throws when a server call of the cycle went unanswered past its deadline without saying so
    // (a call in a destructor, or the release's): the cycle did not end well.
    void requireServerAnswered() const;
    // Unloads the module and makes sure it left the process: a module that stays mapped would not
    // run its start-up again at the next load.
    void unloadModule();

    static constexpr const char* kConnectionName = "plant-host";

private:
    bool onServer() const;
    // The rows the session table gets: the database as the module opens it, the language, the company.
    QList<QPair<QString, QString>> sessionParameters() const;
    QFunctionPointer resolve(const char* exportName);
    QString databaseFileName() const;
    QString sessionUser() const;
    void requireWritableFiles() const;

    HostOptions options_;
    QLibrary module_;
    bool exited_ = true;
};

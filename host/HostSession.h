#pragma once
// What the plant's management system does around the module: open the plant database, leave
// its connection parameters in the session table, load the module and call its exports.
#include <QLibrary>
#include <QString>

struct HostOptions {
    QString databaseFile;      // embedded SQLite plant database
    QString driver;            // Qt SQL driver of another database (from settings)
    int language = 1;          // 1 Portuguese, 2 Spanish, 3 English
    QString modulePath;        // libD83171_EV2103.so
};

class HostSession {
public:
    explicit HostSession(const HostOptions& options);
    ~HostSession();

    // Each step raises std::runtime_error with a message for the user.
    void openDatabase();
    void writeSessionParameters();
    void loadModule();
    void dbSync();
    void libExit();

    QFunctionPointer resolve(const char* exportName);
    static constexpr const char* kConnectionName = "plant-host";

private:
    HostOptions options_;
    QLibrary module_;
    bool exited_ = true;
};

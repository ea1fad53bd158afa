#include "host/HostSession.h"

#include "host/SameFile.h"

#include "platform/db/ServerCall.h"
#include "plantdb/PlantServer.h"
#include "plantdb/SessionParameters.h"
#include "plantdb/postgresql/ServerUri.h"
#include "platform/system/CoreDumps.h"
#include "platform/system/TextForMessages.h"
#include "tools/commandline/ProgramLanguage.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>
#include <stdexcept>
#include <unistd.h>

using commandline::programText;

namespace {

[[noreturn]] void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

}  // namespace

HostSession::HostSession(const HostOptions& options) : options_(options) {}

// Goes backwards through the set-up: LibExit needs the module still loaded, and the module was
// handed the connection, so it leaves before the connection is closed.
HostSession::~HostSession() {
    if (!exited_) libExit();
    if (module_.isLoaded()) module_.unload();
    if (QSqlDatabase::contains(kConnectionName)) {
        // The false keeps Qt from opening the connection just to close it. The handle is a
        // temporary that is gone before removeDatabase(), which expects no handle in use.
        QSqlDatabase::database(kConnectionName, false).close();
        QSqlDatabase::removeDatabase(kConnectionName);
    }
}

void HostOptions::readDatabaseSettings() {
    driver = qEnvironmentVariable("PLANT_HOST_DB_DRIVER");
    databaseName = qEnvironmentVariable("PLANT_HOST_DB_NAME");
    user = qEnvironmentVariable("PLANT_HOST_DB_USER");
    password = qEnvironmentVariable("PLANT_HOST_DB_PASSWORD");
    if (!password.isEmpty()) platform::system::keepOutOfCoreDumps();
}

bool HostSession::onServer() const { return plantdb::ServerUri::isUri(QString::fromUtf8(options_.databaseFile)); }

// The database driver sees names as text: a name that is not valid text would open another file.
QString HostSession::databaseFileName() const {
    const QString name = QFile::decodeName(options_.databaseFile);
    if (QFile::encodeName(name) != options_.databaseFile)
        fail(programText("plant-host", "Plant database %1: the file name is not valid text; rename the database's files").arg(platform::system::shownPath(name)));
    return name;
}

void HostSession::openDatabase() {
    // Refused before anything is opened: a value that the module could not read back as it is.
    try {
        plantdb::sessionParametersText(sessionParameters());
    } catch (const std::invalid_argument& e) {
        fail(programText("plant-host", "Plant database %1: %2; rename the database or choose another address")
                 .arg(platform::system::shownPath(QFile::decodeName(options_.databaseFile)), QString::fromUtf8(e.what())));
    }
    if (onServer()) {
        const QString uri = QString::fromUtf8(options_.databaseFile);
        plantdb::requireServerPlantDatabase(plantdb::openServerConnection(kConnectionName, uri, options_.password, options_.user), uri);
        return;
    }
    const QString driver = options_.driver.isEmpty() ? QStringLiteral("QSQLITE") : options_.driver;
    if (driver == u"QSQLITE") {
        plantdb::useLeanPageCaches();
        const QFileInfo file(databaseFileName());
        if (!file.exists()) fail(programText("plant-host", "Plant database not found: %1").arg(platform::system::shownPath(file.filePath())));
        if (!file.isReadable()) fail(programText("plant-host", "Plant database cannot be read: %1").arg(platform::system::shownPath(file.filePath())));
        requireWritableFiles();
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, kConnectionName);
    if (!db.isValid()) fail(programText("plant-host", "The database driver %1 is not installed").arg(driver));
    db.setDatabaseName(driver == u"QSQLITE" ? databaseFileName() : options_.databaseName);
    db.setUserName(options_.user);
    db.setPassword(options_.password);
    if (!db.open()) fail(programText("plant-host", "Cannot open the plant database: %1").arg(db.lastError().text()));
    if (driver == u"QSQLITE") plantdb::prepareConnection(db);
}

QList<QPair<QString, QString>> HostSession::sessionParameters() const {
    return {
        {QStringLiteral("SERVER NAME"), onServer() ? plantdb::ServerUri::parse(QString::fromUtf8(options_.databaseFile)).display()
                                        : options_.driver.isEmpty() ? databaseFileName()
                                                                    : options_.databaseName},
        {QStringLiteral("LANGUAGE"), QString::number(options_.language)},
        {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")},
        {QStringLiteral("USER NAME"), sessionUser()},
    };
}

// The session's rows are written into the database, and SQLite makes its logs beside each of its
// files at the first statement: a file it cannot write, a folder where it cannot make its logs or
// something else in place of a log is refused before it leaves empty logs behind and answers in
// its own words.
void HostSession::requireWritableFiles() const {
    const QString name = databaseFileName();
    const QString folder = QFileInfo(name).absolutePath();
    const auto refuse = [&](const QString& reason) {
        fail(programText("plant-host", "Plant database %1 cannot be written: %2").arg(platform::system::shownPath(name), reason));
    };
    const auto systemError = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        refuse(programText("plant-host", "SQLite cannot make its logs in the folder %1 (%2)").arg(platform::system::shownPath(folder), systemError()));
    for (const QString& part : plantdb::databaseFiles(name)) {
        // A missing file is the plant database check's to name.
        if (::access(QFile::encodeName(part).constData(), W_OK) != 0 && errno != ENOENT)
            refuse(QStringLiteral("%1: %2").arg(platform::system::shownPath(part), systemError()));
        for (const char* log : {"-wal", "-shm", "-journal"}) {
            const QFileInfo logFile(part + QLatin1String(log));
            if ((logFile.exists() || logFile.isSymLink()) && !logFile.isFile())
                refuse(programText("plant-host", "%1, where SQLite keeps a log, is not a file; remove it")
                           .arg(platform::system::shownPath(logFile.filePath())));
        }
    }
}

void HostSession::writeSessionParameters() {
    QSqlDatabase db = QSqlDatabase::database(kConnectionName, false);
    const QList<QPair<QString, QString>> rows = sessionParameters();
    // The embedded database keeps each connection's rows apart, as the plant's server does.
    const bool embedded = !onServer() && options_.driver.isEmpty();
    const QString columns = embedded ? QStringLiteral("name, c_value, n_value, sessao") : QStringLiteral("name, c_value, n_value");
    const QString row = embedded ? QStringLiteral("(?, ?, ?, vorta_userenv_sessionid())") : QStringLiteral("(?, ?, ?)");
    QStringList values;
    for (int i = 0; i < rows.size(); ++i) values << row;
    // One statement for all rows: a server clears the rows of ended sessions once per statement.
    // Every call waits for the server within the connection's deadline.
    using platform::db::ServerCall;
    QSqlQuery q(db);
    if (!ServerCall::within(db, [&] {
            return q.prepare(QStringLiteral("insert into vorta.vorta_session (%1) values %2").arg(columns, values.join(QStringLiteral(", "))));
        }))
        fail(programText("plant-host", "The plant database has no session table: %1").arg(q.lastError().text()));
    for (int i = 0; i < rows.size(); ++i) {
        q.bindValue(3 * i, QStringLiteral("*BDE*") + rows[i].first);
        q.bindValue(3 * i + 1, rows[i].second);
        q.bindValue(3 * i + 2, i + 1);
    }
    // The rows belong to this session alone and end with it: a server need not wait for its log to
    // reach the disk before going on, since a crash that lost them would have ended the session too.
    if (!ServerCall::within(db, [&] { return db.transaction(); }))
        fail(programText("plant-host", "Cannot write the session parameters: %1").arg(db.lastError().text()));
    QSqlQuery noWait(db);
    if (!ServerCall::within(db, [&] {
            return (!onServer() || noWait.exec(QStringLiteral("SET LOCAL synchronous_commit TO OFF"))) && q.exec();
        })) {
        const QString error = (q.lastError().isValid() ? q.lastError() : noWait.lastError()).text();
        ServerCall::within(db, [&] { db.rollback(); });
        fail(programText("plant-host", "Cannot write the session parameters: %1").arg(error));
    }
    if (!ServerCall::within(db, [&] { return db.commit(); }))
        fail(programText("plant-host", "Cannot write the session parameters: %1").arg(db.lastError().text()));
    // A server lets the prepared statement go when asked.
    ServerCall::within(db, [&] { q.clear(); });
}

// The clerk of the session: the server's account, else the account logged in here.
QString HostSession::sessionUser() const {
    QString user = onServer() ? plantdb::ServerUri::parse(QString::fromUtf8(options_.databaseFile)).user : QString();
    if (user.isEmpty()) user = options_.user;
    if (user.isEmpty())
        if (const passwd* account = ::getpwuid(::getuid())) user = QString::fromLocal8Bit(account->pw_name);
    return user;
}

void HostSession::loadModule() {
    module_.setFileName(options_.modulePath);
    if (module_.load()) return;
    // Qt tries other names as well ("lib" before it, ".so" after it) and tells the last one's
    // fault: the file asked for is named with its own.
    const QByteArray file = QFile::encodeName(options_.modulePath);
    QString reason;
    if (file.contains('/') && ::access(file.constData(), F_OK) != 0) {
        reason = QStringLiteral("%1: %2").arg(platform::system::shownPath(options_.modulePath),
                                              QString::fromLocal8Bit(std::strerror(errno)));
    } else if (void* handle = ::dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL)) {
        ::dlclose(handle);
        reason = module_.errorString();
    } else {
        reason = QString::fromLocal8Bit(::dlerror());
    }
    fail(programText("plant-host", "Cannot load the module: %1").arg(reason));
}

QFunctionPointer HostSession::resolve(const char* exportName) {
    QFunctionPointer f = module_.resolve(exportName);
    if (!f) fail(programText("plant-host", "The module has no export %1").arg(QLatin1String(exportName)));
    return f;
}

void HostSession::dbSync() {
    using DBSyncFn = void (*)(qint32, const char*, qint32);
    reinterpret_cast<DBSyncFn>(resolve("DBSync"))(0, kConnectionName, 0);
    // Set only once DBSync has returned: if it throws, the destructor does not call LibExit.
    exited_ = false;
}

void HostSession::showReport(bool modal) {
    using ReportFn = void (*)(qint32, bool);
    reinterpret_cast<ReportFn>(resolve("Ex_F_RAnteMortemV3"))(0, modal);
}

QByteArray HostSession::produceReport(const HeadlessReport& report) {
    using PdfFn = void (*)(const char*, double, qint32, bool, const char*, char*, qint32);
    char path[4096] = {};
    const QByteArray date = report.date.toUtf8();
    reinterpret_cast<PdfFn>(resolve("Ex_RAnteMortemV3_PDF"))(date.constData(), report.company, report.order,
                                                             report.hideTravelTime, report.outFile.constData(), path,
                                                             sizeof path);
    return QByteArray(path);
}

// Whether the file is one of the database's five files or one of the logs SQLite keeps beside
// each (write-ahead log, its index, rollback journal, a multi-file transaction's super-journal),
// through links or not, whether or not it exists now: the engine deletes and recreates them, so
// a document written there would replace a live log or be deleted by the engine. Whatever the
// driver: the --db file, and the name a driver is given, which some drivers take as a file.
bool HostOptions::isDatabaseFile(const QByteArray& file) const {
    if (plantdb::ServerUri::isUri(QString::fromUtf8(databaseFile))) return false;
    QList<QByteArray> mainFiles{databaseFile};
    if (!databaseName.isEmpty()) mainFiles << QFile::encodeName(databaseName);
    const QByteArray place = placeOf(file);
    for (const QByteArray& mainFile : mainFiles) {
        if (!place.isEmpty() && place.startsWith(placeOf(mainFile) + "-mj")) return true;
        QList<QByteArray> parts{mainFile};
        for (const QString& schema : plantdb::schemaNames()) parts << mainFile + '.' + schema.toLower().toLatin1();
        for (const QByteArray& part : parts)
            for (const char* log : {"", "-wal", "-shm", "-journal"})
                if (sameFile(file, part + log)) return true;
    }
    return false;
}

void HostSession::libExit() {
    using LibExitFn = void (*)();
    // Set before the call, so that if it throws the destructor does not try LibExit a second time.
    exited_ = true;
    reinterpret_cast<LibExitFn>(resolve("LibExit"))();
}

void HostSession::requireServerAnswered() const {
    platform::db::ServerCall(QSqlDatabase::database(kConnectionName, false)).requireAnswered();
}

void HostSession::unloadModule() {
    if (!module_.unload()) fail(programText("plant-host", "Cannot unload the module: %1").arg(module_.errorString()));
    const QByteArray file = QFile::encodeName(options_.modulePath);
    if (void* stillThere = ::dlopen(file.constData(), RTLD_LAZY | RTLD_NOLOAD)) {
        ::dlclose(stillThere);
        fail(programText("plant-host", "The module stayed in memory after its unload; it cannot be loaded again in this process"));
    }
}

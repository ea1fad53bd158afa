#include "platform/db/ServerCall.h"

#include "platform/app/Exceptions.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>
#include <chrono>
#include <condition_variable>
#include <dlfcn.h>
#include <mutex>
#include <sys/socket.h>
#include <thread>

namespace platform::db {
namespace {

// The client library the PostgreSQL driver has loaded, asked for the connection's socket and
// state without linking it.
struct ClientLibrary {
    int (*socket)(const void*) = nullptr;
    int (*status)(const void*) = nullptr;
    ClientLibrary() {
        if (void* library = ::dlopen("libpq.so.5", RTLD_LAZY | RTLD_NOLOAD)) {
            socket = reinterpret_cast<int (*)(const void*)>(::dlsym(library, "PQsocket"));
            status = reinterpret_cast<int (*)(const void*)>(::dlsym(library, "PQstatus"));
            ::dlclose(library);
        }
    }
};
constexpr int kConnectionBad = 1;  // CONNECTION_BAD

const ClientLibrary& clientLibrary() {
    static const ClientLibrary library;
    return library;
}

// Cuts the socket of a call that outlives its deadline. One thread serves the one call that waits
// at a time (everything runs on the host's interface thread); it ends with the module.
class Watchdog {
public:
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    void arm(int socket, std::chrono::seconds limit) {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { watch(); });
        socket_ = socket;
        deadline_ = std::chrono::steady_clock::now() + limit;
        expired_ = false;
        changed_.notify_all();
    }
    // Whether the deadline cut the call.
    bool disarm() {
        std::lock_guard lock(mutex_);
        socket_ = -1;
        changed_.notify_all();
        return expired_;
    }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (socket_ < 0) {
                changed_.wait(lock);
            } else if (changed_.wait_until(lock, deadline_) == std::cv_status::timeout && socket_ >= 0 &&
                       std::chrono::steady_clock::now() >= deadline_) {
                ::shutdown(socket_, SHUT_RDWR);  // the waiting call returns with an error
                expired_ = true;
                socket_ = -1;
            }
        }
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
    int socket_ = -1;
    std::chrono::steady_clock::time_point deadline_;
    bool expired_ = false;
    bool stopping_ = false;
} watchdog;

// The server's own reason in one line: the first line of its message without the severity. The
// lines after it quote the statement (LINE, CONTEXT) or are the client library's explanation.
QString serverReason(const QSqlError& error) {
    static const QRegularExpression severity(QStringLiteral("^(FATAL|PANIC|ERROR):\\s+"));
    const QString reason = error.databaseText().section(u'\n', 0, 0).remove(severity).trimmed();
    return reason.isEmpty() ? error.driverText() : reason;
}

}  // namespace

ServerCall::ServerCall(const QSqlDatabase& connection) {
    const QSqlDriver* driver = connection.driver();
    if (!driver || connection.driverName() != u"QPSQL") return;
    server_ = driver->property(kServerAddressProperty).toString();
    deadline_ = driver->property(kCallDeadlineProperty).toInt();
    const QVariant handle = driver->handle();
    connection_ = handle.isValid() ? *static_cast<void* const*>(handle.constData()) : nullptr;
    const ClientLibrary& library = clientLibrary();
    if (deadline_ > 0 && connection_ && library.socket) socket_ = library.socket(connection_);
    if (socket_ >= 0) watchdog.arm(socket_, std::chrono::seconds(deadline_));
}

ServerCall::~ServerCall() {
    if (socket_ >= 0) watchdog.disarm();
}

void ServerCall::fail(const QSqlError& error) const {
    const QString where = server_.isEmpty() ? QStringLiteral("the PostgreSQL server") : server_;
    if (socket_ >= 0 && watchdog.disarm())
        throw EDatabaseError(QStringLiteral("The PostgreSQL server at %1 did not answer within %2 s (query_deadline); "
                                            "the work was stopped")
                                 .arg(where)
                                 .arg(deadline_));
    const ClientLibrary& library = clientLibrary();
    if (!server_.isEmpty() && connection_ && library.status && library.status(connection_) == kConnectionBad)
        throw EDatabaseError(QStringLiteral("The PostgreSQL server at %1 closed the connection (%2)")
                                 .arg(where, serverReason(error)));
    throw EDatabaseError(error.text());
}

}  // namespace platform::db

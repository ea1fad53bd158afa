#include "platform/db/ServerCall.h"

#include "platform/app/Exceptions.h"
#include "platform/db/CallWatchdog.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>
#include <chrono>
#include <dlfcn.h>
#include <sys/socket.h>

namespace platform::db {
namespace {

// The client library the PostgreSQL driver has loaded, asked for the connection's socket and
// state without linking it.
struct ClientLibrary {
    int (*socket)(const void*) = nullptr;
    int (*status)(const void*) = nullptr;
    ClientLibrary() {
        // RTLD_NOLOAD gives a handle only when the library is already in the process; otherwise
        // both pointers stay null, and no deadline is armed.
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

// Where a connection cut by a deadline keeps the deadline's seconds.
constexpr const char* kCutAfterProperty = "plantCallCutAfterSeconds";

// The client library's connection behind the PostgreSQL driver.
const void* clientConnection(const QSqlDriver& driver) {
    const QVariant handle = driver.handle();
    return handle.isValid() ? *static_cast<void* const*>(handle.constData()) : nullptr;
}

// The server's own reason in one line: the first line of its message without the severity. The
// lines after it quote the statement (LINE, CONTEXT) or are the client library's explanation.
QString serverReason(const QSqlError& error) {
    static const QRegularExpression severity(QStringLiteral("^(FATAL|PANIC|ERROR):\\s+"));
    const QString reason = error.databaseText().section(u'\n', 0, 0).remove(severity).trimmed();
    return reason.isEmpty() ? error.driverText() : reason;
}

}  // namespace

bool connectionLost(const QSqlDatabase& connection) {
    if (!connection.driver() || connection.driverName() != u"QPSQL" || !clientLibrary().status) return false;
    const void* client = clientConnection(*connection.driver());
    return client && clientLibrary().status(client) == kConnectionBad;
}

ServerCall::ServerCall(const QSqlDatabase& connection) {
    QSqlDriver* driver = connection.driver();
    if (!driver || connection.driverName() != u"QPSQL") return;
    driver_ = driver;
    server_ = driver->property(kServerAddressProperty).toString();
    deadline_ = driver->property(kCallDeadlineProperty).toInt();
    connection_ = clientConnection(*driver);
    const ClientLibrary& library = clientLibrary();
    if (deadline_ <= 0 || !connection_ || !library.socket || cutAfter() > 0) return;
    const int socket = library.socket(connection_);
    if (socket < 0) return;
    detail::armWatchdog([socket] { ::shutdown(socket, SHUT_RDWR); }, std::chrono::seconds(deadline_));
    armed_ = true;
}

ServerCall::~ServerCall() { cutAfter(); }

int ServerCall::cutAfter() const {
    if (!driver_) return 0;
    if (armed_) {
        armed_ = false;
        if (detail::disarmWatchdog()) driver_->setProperty(kCutAfterProperty, deadline_);
    }
    return driver_->property(kCutAfterProperty).toInt();
}

// The messages are in the program's language when it gives a translation of them (plant-host's
// and plantdb's do); English otherwise.
void ServerCall::requireAnswered() const {
    if (const int seconds = cutAfter(); seconds > 0)
        throw EDatabaseError(QCoreApplication::translate("ServerCall", "The PostgreSQL server at %1 did not answer within %2 s "
                                                                       "(query_deadline); the work was stopped")
                                 .arg(server_.isEmpty() ? QStringLiteral("the PostgreSQL server") : server_)
                                 .arg(seconds));
}

bool ServerCall::connectionGone() const {
    const ClientLibrary& library = clientLibrary();
    return cutAfter() > 0 || (!server_.isEmpty() && connection_ && library.status && library.status(connection_) == kConnectionBad);
}

void ServerCall::fail(const QSqlError& error) const {
    requireAnswered();
    if (connectionGone())
        throw EDatabaseError(QCoreApplication::translate("ServerCall", "The PostgreSQL server at %1 closed the connection (%2)")
                                 .arg(server_, serverReason(error)));
    throw EDatabaseError(error.text());
}

}  // namespace platform::db

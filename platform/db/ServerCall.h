#pragma once
// One call that waits for a PostgreSQL server (a statement prepared, run or its rows fetched),
// bounded by the connection's deadline: a server that stays silent longer (frozen, or a listener
// that never answers) has its connection cut, and the call fails with a message naming the server
// and the limit instead of waiting for good. Calls on other databases pass through unchanged.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace platform::db {

// What a connection to a server leaves on its driver for the calls made on it: the server's
// address for messages, and the deadline of one call in seconds (0: none).
inline constexpr const char* kServerAddressProperty = "plantServerAddress";
inline constexpr const char* kCallDeadlineProperty = "plantCallDeadlineSeconds";

// Whether the connection is to a server and broken: the server ended the session, or the way to
// it failed (a connection its owner closed is not lost). Calls on it can only fail until the
// host connects again.
bool connectionLost(const QSqlDatabase& connection);

class ServerCall {
public:
    explicit ServerCall(const QSqlDatabase& connection);
    ~ServerCall();
    ServerCall(const ServerCall&) = delete;
    ServerCall& operator=(const ServerCall&) = delete;

    // Throws platform::EDatabaseError for a failed call: the deadline that cut it, a server that
    // closed the connection (both naming the server), or the database's own error.
    [[noreturn]] void fail(const QSqlError& error) const;

private:
    QString server_;   // empty: not a server connection
    int deadline_ = 0;
    int socket_ = -1;
    const void* connection_ = nullptr;
};

}  // namespace platform::db

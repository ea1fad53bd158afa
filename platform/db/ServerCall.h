#pragma once
// One call that waits for a PostgreSQL server (a statement prepared, run or its rows fetched, a
// transaction begun or ended, a prepared statement let go, a result's table names looked up),
// bounded by the connection's deadline: a server that stays silent longer (frozen, or a listener
// that never answers) has its connection cut, and the call fails with a message naming the server
// and the limit instead of waiting for good. A connection once cut stays marked: every later call
// on it fails with the same message, also after a call that could not tell (a destructor's). Calls
// on other databases pass through unchanged.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <type_traits>

class QSqlDriver;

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
    // Whether the call failed because the deadline cut it or the server ended the connection:
    // the error `fail` raises then names the server and says all there is to say.
    bool connectionGone() const;
    // Throws platform::EDatabaseError when a deadline cut this call or an earlier one on the
    // connection: for calls whose failure the driver keeps to itself.
    void requireAnswered() const;

    // Runs `call` as one call to the server; its result, or the deadline's error.
    template <typename Call>
    static decltype(auto) within(const QSqlDatabase& connection, Call&& call) {
        const ServerCall guard(connection);
        if constexpr (std::is_void_v<std::invoke_result_t<Call>>) {
            call();
            guard.requireAnswered();
        } else {
            auto result = call();
            guard.requireAnswered();
            return result;
        }
    }

private:
    // The deadline in seconds that cut the connection; 0 when none did.
    int cutAfter() const;

    QSqlDriver* driver_ = nullptr;  // null: not a server connection
    QString server_;
    int deadline_ = 0;
    mutable bool armed_ = false;
    const void* connection_ = nullptr;
};

}  // namespace platform::db

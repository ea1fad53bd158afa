#pragma once
// The opening of a connection to a PostgreSQL server, bounded by a limit as a whole: the client
// library bounds only its own hand-shake (connect_timeout), while the driver's first statements
// after it (the server's version, the encoding, the date style) would wait for good. The
// connection's socket is known only once the opening has returned, so a limit that passes cuts
// every connection the process made since the opening began (the opening runs on the host's
// interface thread, where nothing else makes one meanwhile).
#include <chrono>

namespace platform::db {

class ServerOpening {
public:
    // No limit for 0 seconds.
    explicit ServerOpening(std::chrono::seconds limit);
    ~ServerOpening();
    ServerOpening(const ServerOpening&) = delete;
    ServerOpening& operator=(const ServerOpening&) = delete;

    // Ends the watch; whether the limit cut the opening.
    bool cut();

private:
    bool armed_ = false;
    bool cut_ = false;
};

}  // namespace platform::db

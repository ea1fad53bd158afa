#pragma once
// A server that falls silent: a proxy on a loopback port in front of the test server's Unix
// socket that forwards the first N packets (what one read gave, either way) of its connections
// and then none, keeping the connections open, as a frozen server or a cut network path does.
#include <QString>

#include <atomic>
#include <thread>

namespace plantdb::test {

class SilentProxy {
public:
    // Forwards to the server's socket file; silent after `packets` packets (-1: never).
    SilentProxy(const QString& serverSocket, int packets);
    ~SilentProxy();
    SilentProxy(const SilentProxy&) = delete;
    SilentProxy& operator=(const SilentProxy&) = delete;

    int port() const { return port_; }
    // The packets it saw so far, forwarded or not.
    int packets() const { return seen_; }

private:
    void serve();

    QByteArray serverSocket_;
    int limit_;
    int listener_ = -1;
    int port_ = 0;
    int stop_[2] = {-1, -1};
    std::atomic<int> seen_{0};
    std::thread thread_;
};

// The test server's Unix socket file for a database address of it.
QString serverSocketOf(const QString& uri);

}  // namespace plantdb::test

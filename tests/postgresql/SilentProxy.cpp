/*
 * Relays bytes between TCP clients on the loopback address and a server's Unix socket, counting
 * each successful read, and discards what it reads once the count passes the limit. The
 * constructor opens the listener and a stop pipe before it starts the one thread, which alone
 * accepts, reads and closes connections in a poll loop. The destructor ends that loop through the
 * pipe and joins the thread. While the thread runs, the atomic packet count is the state that
 * changes under both it and the callers.
 */
#include "tests/postgresql/SilentProxy.h"

#include "plantdb/postgresql/ServerUri.h"

#include <QFile>

#include <algorithm>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace plantdb::test {
namespace {

// The two ends of one relayed connection; both become -1 once closed, until the poll pass ends.
struct Pair {
    int client, server;
};

int connectToServer(const QByteArray& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || size_t(path.size()) >= sizeof address.sun_path) return -1;
    // The structure was zeroed and the path is shorter than sun_path, so a zero byte still ends
    // it.
    std::copy(path.begin(), path.end(), address.sun_path);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One send may take only part of the data: of 10000 bytes with 4000 taken, the loop goes on with
// the other 6000. MSG_NOSIGNAL turns a closed peer into an error result instead of a SIGPIPE that
// would end the test process.
bool sendAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= sent;
    }
    return true;
}

}  // namespace

QString serverSocketOf(const QString& uri) {
    const ServerUri server = ServerUri::parse(uri);
    // PostgreSQL names its socket file after the port, inside the directory given as host:
    // "/tmp/pg" without a port gives "/tmp/pg/.s.PGSQL.5432".
    return server.host + QStringLiteral("/.s.PGSQL.%1").arg(server.port < 0 ? 5432 : server.port);
}

// The port is left at 0 for bind, so the system picks a free one and getsockname reads it back.
// The thread starts last because it uses the descriptors set up here.
SilentProxy::SilentProxy(const QString& serverSocket, int packets)
    : serverSocket_(QFile::encodeName(serverSocket)), limit_(packets) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(stop_, O_CLOEXEC) != 0)
        throw std::runtime_error("the proxy cannot listen on the loopback address");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

// Closing the write end makes poll report a hang-up on the read end, though nothing was ever
// written. The other descriptors are closed only after the join, since the thread polls them until
// then.
SilentProxy::~SilentProxy() {
    ::close(stop_[1]);
    thread_.join();
    ::close(stop_[0]);
    ::close(listener_);
}

void SilentProxy::serve() {
    std::vector<Pair> pairs;
    char buffer[64 * 1024];
    for (;;) {
        // Rebuilt on each pass: stop pipe, listener, then client and server of each pair. Entry i
        // thus belongs to pair (i - 2) / 2, so entries 4 and 5 are pair 1. A pair accepted in this
        // pass is first polled in the next.
        std::vector<pollfd> waits{{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const Pair& pair : pairs) {
            waits.push_back({pair.client, POLLIN, 0});
            waits.push_back({pair.server, POLLIN, 0});
        }
        if (::poll(waits.data(), waits.size(), -1) < 0) continue;
        if (waits[0].revents) break;
        if (waits[1].revents & POLLIN) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = client < 0 ? -1 : connectToServer(serverSocket_);
            if (server >= 0) pairs.push_back({client, server});
            else if (client >= 0) ::close(client);
        }
        for (std::size_t i = 2; i < waits.size(); ++i) {
            if (!waits[i].revents) continue;
            Pair& pair = pairs[(i - 2) / 2];
            // The other side may have ended this pair earlier in the same pass.
            if (pair.client < 0) continue;
            const bool fromClient = waits[i].fd == pair.client;
            const ssize_t got = ::recv(waits[i].fd, buffer, sizeof buffer, 0);
            // A side that ends ends the pair: the server's session goes with its client.
            bool ended = got <= 0;
            if (!ended) {
                // The count runs over all connections and both directions. With a limit of 2 the
                // third read is taken and dropped, so its sender sees no error and the connection
                // stays open.
                const int packet = ++seen_;
                if (limit_ < 0 || packet <= limit_) ended = !sendAll(fromClient ? pair.server : pair.client, buffer, got);
            }
            if (ended) {
                ::close(pair.client);
                ::close(pair.server);
                pair = {-1, -1};
            }
        }
        // Erased only after the loop, as the index arithmetic needs the pairs to keep their
        // places.
        std::erase_if(pairs, [](const Pair& pair) { return pair.client < 0; });
    }
    for (const Pair& pair : pairs) {
        ::close(pair.client);
        ::close(pair.server);
    }
}

}  // namespace plantdb::test

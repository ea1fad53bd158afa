#pragma once
// One HTTP/1.1 connection of the SOAP client to one scheme, host and port, kept open between
// calls while the server allows it. It is read in the caller's thread as the bytes arrive, so
// the answer limit, the framing rules and the call's deadline apply to every byte before the
// next is read: a body without end, an answer that unpacks without end or a trickle of bytes
// ends within the limits, with memory bounded by the answer limit.
#include "platform/soap/client/HttpTransport.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QNetworkProxy>
#include <QUrl>

#include <memory>
#include <optional>

class QSslSocket;

namespace platform::soap {

int defaultPort(const QUrl& url);  // 443 for https, else 80
// Same scheme, host and port.
bool sameOrigin(const QUrl& a, const QUrl& b);

class HttpConnection {
public:
    HttpConnection(const QUrl& origin, const TransportOptions& options, const std::optional<QSslConfiguration>& tls,
                   const QNetworkProxy& proxy);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // Whether a request to url may go on this connection (same origin, still open).
    bool serves(const QUrl& url) const;
    // Plain http through an HTTP proxy: the connection goes to the proxy, and each request names
    // its whole address (with the proxy's credentials, when it has them).
    bool throughProxy() const { return throughProxy_; }
    const QNetworkProxy& proxy() const { return proxy_; }

    // Sends the request (head and body as written on the wire) and reads the whole answer by the
    // deadline; the answer's redirect is its Location as written. Throws ESoapTransportError.
    HttpAnswer exchange(const QByteArray& request, const QDeadlineTimer& deadline);

    // A kept connection that the server closed before any byte of the answer came: the request
    // may be sent again on a fresh one.
    bool droppedBeforeAnswer() const { return dropped_; }

private:
    bool isOpen() const;
    void open(const QDeadlineTimer& deadline);
    bool wait(const QDeadlineTimer& deadline);
    QByteArray line(const QDeadlineTimer& deadline, const char* what);
    void readBody(HttpAnswer& answer, const QByteArray& contentEncoding, qint64 length, bool chunked,
                  const QDeadlineTimer& deadline);
    [[noreturn]] void fail(const QString& message);
    [[noreturn]] void failSocket(bool connecting);
    [[noreturn]] void tooLarge();
    [[noreturn]] void timedOut();
    QString authority() const;

    const QUrl origin_;
    const TransportOptions& options_;
    const std::optional<QSslConfiguration> tls_;
    const QNetworkProxy proxy_;
    const bool throughProxy_;
    std::unique_ptr<QSslSocket> socket_;
    QByteArray pending_;  // bytes read from the socket and not yet taken
    bool keepOpen_ = false;
    bool answered_ = false;        // an earlier answer came on this connection
    bool gotAnswerByte_ = false;   // a byte of the current answer came
    bool dropped_ = false;
};

}  // namespace platform::soap

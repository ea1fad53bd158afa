#pragma once
// HTTP/1.1 transport of the SOAP client on Qt Network: one connection pool per transport, so
// the calls of one binding keep their connection alive. Answers compressed with gzip or deflate
// are accepted, redirects are followed only to http(s) and at most five times (with the same
// method and body), TLS is checked
// against the system's certificate store (plus one optional CA file) and never ignored, and an
// answer over the size limit is refused. Calls are synchronous: the caller's thread runs a local
// event loop until the answer is complete or a time limit passes.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QSslConfiguration>
#include <QUrl>

#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkRequest;

namespace platform::soap {

struct TransportOptions {
    int connectTimeoutMs = 60'000;  // until the request is on its way
    int callTimeoutMs = 60'000;     // the whole call
    qint64 maxAnswerBytes = 64 * 1024 * 1024;
    QString user;      // HTTP basic authentication, when not empty
    QString password;  // from a setting or the environment, never from code or logs
    QString caFile;    // one more trusted CA certificate (PEM), beside the system's store
    QList<QPair<QByteArray, QByteArray>> headers;  // extra request headers
};

struct HttpAnswer {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    QUrl redirect;  // a 3xx answer's target
};

class HttpTransport {
public:
    // Throws platform::Exception when the CA file cannot be read. The proxy comes from the
    // usual environment variables (http_proxy, https_proxy, no_proxy).
    explicit HttpTransport(TransportOptions options);
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // body null: GET. Throws ESoapTransportError when no complete answer arrives; an HTTP error
    // status is returned with its body (it may hold a SOAP Fault).
    HttpAnswer send(const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body);

private:
    void prepare(QNetworkRequest& request, const QList<QPair<QByteArray, QByteArray>>& headers) const;

    TransportOptions options_;
    std::optional<QSslConfiguration> tlsConfiguration_;  // set when a CA file is named
    std::unique_ptr<QNetworkAccessManager> manager_;
};

// Throws platform::Exception unless the address is an absolute http or https URL.
QUrl checkedServiceUrl(const QString& address);

}  // namespace platform::soap

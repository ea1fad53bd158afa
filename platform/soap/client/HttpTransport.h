#pragma once
// HTTP/1.1 transport of the SOAP client: one kept-alive connection per transport, so the calls
// of one binding to one address share it. Answers compressed with gzip or deflate are accepted,
// redirects are followed only to http(s), never from https to http, and at most five times (with
// the same method and body; the credentials and the caller's extra headers only while the
// scheme, host and port stay those of the address called), TLS is checked against the system's
// certificate store (plus one optional CA file) and never ignored, and an answer over the size
// limit or with an ambiguous length is refused. Calls are synchronous: the caller's thread reads
// the answer as it arrives until it is complete or the deadline passes.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QPair>
#include <QString>
#include <QSslConfiguration>
#include <QUrl>

#include <memory>
#include <optional>

namespace platform::soap {

class HttpConnection;

struct TransportOptions {
    int connectTimeoutMs = 60'000;  // until the request is on its way
    int callTimeoutMs = 60'000;     // the whole call: sending, receiving and reading the answer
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

    // body null: GET. Throws ESoapTransportError when no complete answer arrives by the deadline
    // (and within callTimeoutMs); an HTTP error status is returned with its body (it may hold a
    // SOAP Fault).
    HttpAnswer send(const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body,
                    const QDeadlineTimer& deadline);

private:
    // The request as written on the wire, for the current connection. toCaller: it goes where
    // the caller sent it (else no credentials and no extra headers).
    QByteArray request(const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body,
                       bool toCaller) const;
    // One request and its answer, on the kept connection when it serves url.
    HttpAnswer exchange(const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body,
                        bool toCaller, const QDeadlineTimer& deadline);

    TransportOptions options_;
    std::optional<QSslConfiguration> tlsConfiguration_;  // set when a CA file is named
    std::unique_ptr<HttpConnection> connection_;
};

// Throws platform::Exception unless the address is an absolute http or https URL.
QUrl checkedServiceUrl(const QString& address);

}  // namespace platform::soap

/*
 * Sends a request and follows its redirects over one kept connection. For each hop send calls
 * exchange, which reuses or replaces the connection, has request write the bytes for it, and
 * repeats them once if a kept connection turns out to be closed. The connection must exist before
 * the bytes are built, because their form depends on whether it goes through a proxy.
 */
#include "platform/soap/client/HttpTransport.h"

#include "platform/soap/SoapErrors.h"
#include "platform/soap/client/HttpConnection.h"

#include <QHostAddress>
#include <QNetworkProxyFactory>
#include <QSslConfiguration>

namespace platform::soap {

namespace {

// The proxy the usual environment variables name, for each request; never for this machine.
class EnvironmentProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        const QString host = query.peerHostName();
        // A host given as a name does not parse as an address and so is no loopback; no lookup
        // takes place, and only the name localhost is matched by text.
        if (host == u"localhost" || QHostAddress(host).isLoopback()) return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

constexpr int kMaxRedirects = 5;

bool isHttp(const QUrl& url) { return url.scheme() == u"http" || url.scheme() == u"https"; }

// The factory is asked directly and not installed, so the proxy settings of the application stay
// untouched. An empty list means no proxy.
QNetworkProxy proxyFor(const QUrl& url) {
    EnvironmentProxyFactory factory;
    return factory.queryProxy(QNetworkProxyQuery(url)).value(0, QNetworkProxy(QNetworkProxy::NoProxy));
}

void addHeader(QByteArray& head, const QByteArray& name, const QByteArray& value) {
    // A line break would start another header, and a colon would end the name early. The check
    // precedes the append, so head is unchanged when it throws.
    if (name.contains('\r') || name.contains('\n') || name.contains(':') || value.contains('\r') || value.contains('\n'))
        throw Exception(QStringLiteral("The request header %1 holds a line break or a colon").arg(QString::fromLatin1(name)));
    head += name + ": " + value + "\r\n";
}

}  // namespace

QUrl checkedServiceUrl(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || !isHttp(url) || url.host().isEmpty())
        throw Exception(QStringLiteral("\"%1\" is not an http or https address").arg(address));
    return url;
}

HttpTransport::HttpTransport(TransportOptions options) : options_(std::move(options)) {
    if (!options_.caFile.isEmpty()) {
        // The certificates are added to a copy of the default configuration, so the system's stay
        // in force and other sockets are not affected.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        if (!tls.addCaCertificates(options_.caFile))
            throw Exception(QStringLiteral("The CA file %1 holds no readable certificate").arg(options_.caFile));
        tlsConfiguration_ = tls;
    }
}

// Defined here, where HttpConnection is a complete type that can be deleted.
HttpTransport::~HttpTransport() = default;

QByteArray HttpTransport::request(const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& headers,
                                  const QByteArray& body, bool toCaller) const {
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty()) target = "/";
    if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // An IPv6 address comes without its brackets; without them its colons would run into the port.
    if (host.contains(':')) host = '[' + host + ']';
    // Only an unusual port is named: "h:8080", but "h" for port 80 over http.
    if (url.port(defaultPort(url)) != defaultPort(url)) host += ':' + QByteArray::number(url.port());
    const bool proxied = connection_->throughProxy();
    if (proxied) target = "http://" + host + target;
    // Null and empty differ: an empty body that is not null makes a POST with Content-Length 0.
    QByteArray head = (body.isNull() ? "GET " : "POST ") + target + " HTTP/1.1\r\n";
    addHeader(head, "Host", host);
    if (proxied && !connection_->proxy().user().isEmpty())
        addHeader(head, "Proxy-Authorization",
                  "Basic " + (connection_->proxy().user() + u':' + connection_->proxy().password()).toUtf8().toBase64());
    addHeader(head, "Accept-Encoding", "gzip, deflate");
    if (!body.isNull()) addHeader(head, "Content-Length", QByteArray::number(body.size()));
    if (toCaller && !options_.user.isEmpty())
        addHeader(head, "Authorization", "Basic " + (options_.user + u':' + options_.password).toUtf8().toBase64());
    if (toCaller)
        for (const auto& [name, value] : options_.headers) addHeader(head, name, value);
    for (const auto& [name, value] : headers) addHeader(head, name, value);
    return head + "\r\n" + body;
}

HttpAnswer HttpTransport::exchange(const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& headers,
                                   const QByteArray& body, bool toCaller, const QDeadlineTimer& deadline) {
    const auto connect = [&] { connection_ = std::make_unique<HttpConnection>(url, options_, tlsConfiguration_, proxyFor(url)); };
    if (!connection_ || !connection_->serves(url)) connect();
    // Built after connect, since request reads the proxy from connection_. The same bytes serve
    // the second attempt, which goes to the same address.
    const QByteArray bytes = request(url, headers, body, toCaller);
    try {
        return connection_->exchange(bytes, deadline);
    } catch (const ESoapTransportError&) {
        // Any other failure may have reached the service, and repeating the call could carry it
        // out twice.
        if (!connection_->droppedBeforeAnswer()) throw;
    }
    connect();  // the server had closed the kept connection meanwhile
    // Runs under the same deadline, so it has only the time left; a failure here goes to the
    // caller.
    return connection_->exchange(bytes, deadline);
}

// Each hop is compared with the address first called, not with the hop before, so credentials are
// left out on a foreign host and return if a redirect leads back.
HttpAnswer HttpTransport::send(const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& headers,
                               const QByteArray& body, const QDeadlineTimer& deadline) {
    QUrl target = url;
    for (int redirects = 0;; ++redirects) {
        // Credentials and the caller's headers go only where the caller sent them.
        HttpAnswer answer = exchange(target, headers, body, sameOrigin(target, url), deadline);
        // A 3xx answer without a Location also ends here and is returned as it is.
        if (answer.redirect.isEmpty()) return answer;
        answer.redirect = target.resolved(answer.redirect);
        if (!isHttp(answer.redirect))
            throw ESoapTransportError(QStringLiteral("The service redirected the call to %1, which is not an http(s) address")
                                          .arg(answer.redirect.toString()),
                                      answer.status);
        if (target.scheme() == u"https" && answer.redirect.scheme() == u"http")
            throw ESoapTransportError(QStringLiteral("%1 redirected the call to %2, which is not encrypted; refused")
                                          .arg(target.authority(), answer.redirect.toString()),
                                      answer.status);
        // redirects counts those already followed: five are, and a sixth redirect answer throws.
        if (redirects == kMaxRedirects)
            throw ESoapTransportError(
                QStringLiteral("%1 redirected the call more than %2 times").arg(url.authority()).arg(kMaxRedirects),
                answer.status);
        target = answer.redirect;
    }
}

}  // namespace platform::soap

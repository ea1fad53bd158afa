/*
 * Sends a request over HTTP and waits for the complete answer, so callers see a blocking call
 * although the network classes work by signals. HttpTransport prepares each request and follows
 * redirects in a loop; an Exchange runs a nested event loop for one reply, gathers the body and
 * enforces the time and size limits. Failures of the transfer become ESoapTransportError, while an
 * HTTP error status is returned with its body for the caller to judge.
 */
#include "platform/soap/client/HttpTransport.h"

#include "platform/soap/SoapErrors.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>

namespace platform::soap {

namespace {

// The proxy the usual environment variables name, for each request; never for this machine.
class EnvironmentProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        const QString host = query.peerHostName();
        // A host given by name makes a null address, which is not a loopback, so names other than
        // localhost go on to the system's choice of proxy.
        if (host == u"localhost" || QHostAddress(host).isLoopback()) return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

// Five redirects are followed, so one call sends at most six requests.
constexpr int kMaxRedirects = 5;

bool isHttp(const QUrl& url) { return url.scheme() == u"http" || url.scheme() == u"https"; }

// Four significant digits without trailing zeros: 1500 ms gives "1.5" and 30000 ms gives "30".
QString seconds(int ms) { return QString::number(ms / 1000.0, 'g', 4); }

// Follows one reply to its end and says why it failed, if it did.
class Exchange {
public:
    // Doesn't own the reply, which must outlive this object. The loop is the context of the
    // handlers, so they are disconnected when it is destroyed.
    Exchange(QNetworkReply* reply, const TransportOptions& options) : reply_(reply), options_(options) {
        QObject::connect(reply, &QNetworkReply::finished, &loop_, &QEventLoop::quit);
        QObject::connect(reply, &QNetworkReply::readyRead, &loop_, [this] { take(); });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop_, [this] { checkLength(); });
        // The errors are noted but not ignored, so the handshake still fails; networkFailure then
        // uses this text in its message.
        QObject::connect(reply, &QNetworkReply::sslErrors, &loop_, [this](const QList<QSslError>& errors) {
            QStringList texts;
            for (const QSslError& e : errors) texts << e.errorString();
            tlsFailure_ = texts.join(QStringLiteral("; "));
        });
        // From here only the call timer runs. The connect timer thus covers everything up to the
        // sending of the request, the call timer the whole exchange.
        QObject::connect(reply, &QNetworkReply::requestSent, &connectTimer_, &QTimer::stop);
        connectTimer_.setSingleShot(true);
        callTimer_.setSingleShot(true);
        QObject::connect(&connectTimer_, &QTimer::timeout, &loop_, [this] {
            stop(QStringLiteral("No connection to %1 within %2 s").arg(reply_->url().authority(), seconds(options_.connectTimeoutMs)));
        });
        QObject::connect(&callTimer_, &QTimer::timeout, &loop_, [this] {
            stop(QStringLiteral("%1 did not answer within %2 s").arg(reply_->url().authority(), seconds(options_.callTimeoutMs)));
        });
    }

    HttpAnswer run() {
        connectTimer_.start(options_.connectTimeoutMs);
        callTimer_.start(options_.callTimeoutMs);
        // A reply that has already finished won't signal again, so the loop is not entered for it.
        // While it runs, timers and network events are handled but clicks and keys are held back.
        if (!reply_->isFinished()) loop_.exec(QEventLoop::ExcludeUserInputEvents);
        take();
        // Comes before the reply's own error, because abort leaves a mere "canceled" there and the
        // real reason is in failure_.
        if (!failure_.isEmpty()) throw ESoapTransportError(failure_);
        HttpAnswer answer;
        answer.status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Errors from ContentAccessDenied upward stem from the HTTP status, those below it from
        // the network or the proxy. A status 500 therefore passes with its body, while a
        // connection lost after a status 200 is thrown.
        const QNetworkReply::NetworkError error = reply_->error();
        // An HTTP error status still brings its body, which may hold a SOAP Fault.
        if (error != QNetworkReply::NoError && (answer.status == 0 || error < QNetworkReply::ContentAccessDenied))
            throw ESoapTransportError(networkFailure(error), answer.status);
        if (answer.status < 200) throw ESoapTransportError(QStringLiteral("%1 sent no complete answer").arg(reply_->url().authority()));
        if (answer.status >= 300 && answer.status < 400)
            answer.redirect = reply_->url().resolved(QUrl(QString::fromUtf8(reply_->rawHeader("Location"))));
        answer.contentType = reply_->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        answer.body = std::move(body_);
        return answer;
    }

private:
    void take() {
        if (!failure_.isEmpty()) return;
        body_ += reply_->readAll();
        // Checked on each portion, since an answer may state no length at all; checkLength can
        // stop one that does before its body is read.
        if (body_.size() > options_.maxAnswerBytes) tooLarge();
    }

    void checkLength() {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > options_.maxAnswerBytes) tooLarge();
    }

    void tooLarge() {
        stop(QStringLiteral("The answer of %1 is larger than the limit of %2 bytes")
                 .arg(reply_->url().authority())
                 .arg(options_.maxAnswerBytes));
    }

    void stop(const QString& why) {
        // The first reason is kept. It is set before abort, which signals finished and so ends the
        // loop, and from then on take adds nothing more.
        if (!failure_.isEmpty()) return;
        failure_ = why;
        body_.clear();
        reply_->abort();
    }

    QString networkFailure(QNetworkReply::NetworkError error) const {
        const QString host = reply_->url().authority();
        switch (error) {
        case QNetworkReply::ConnectionRefusedError: return QStringLiteral("%1 refused the connection").arg(host);
        case QNetworkReply::RemoteHostClosedError:
            return QStringLiteral("%1 closed the connection before the answer was complete").arg(host);
        case QNetworkReply::HostNotFoundError: return QStringLiteral("The host %1 was not found").arg(reply_->url().host());
        case QNetworkReply::SslHandshakeFailedError:
            return QStringLiteral("The TLS certificate of %1 is not trusted (%2); name the CA that issued it to trust it")
                .arg(host, tlsFailure_.isEmpty() ? reply_->errorString() : tlsFailure_);
        default: return QStringLiteral("The call to %1 failed: %2").arg(host, reply_->errorString());
        }
    }

    QNetworkReply* reply_;
    // Refers to the transport's options, which outlive the exchange because it exists only within
    // send.
    const TransportOptions& options_;
    QEventLoop loop_;
    QTimer connectTimer_;
    QTimer callTimer_;
    QByteArray body_;
    QString failure_;
    QString tlsFailure_;
};

}  // namespace

QUrl checkedServiceUrl(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || !isHttp(url) || url.host().isEmpty())
        throw Exception(QStringLiteral("\"%1\" is not an http or https address").arg(address));
    return url;
}

HttpTransport::HttpTransport(TransportOptions options)
    : options_(std::move(options)), manager_(std::make_unique<QNetworkAccessManager>()) {
    if (!options_.caFile.isEmpty()) {
        // Starts from the default configuration, so the CAs in the file are added to the usual
        // ones. An unreadable file fails here, not at the first call.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        if (!tls.addCaCertificates(options_.caFile))
            throw Exception(QStringLiteral("The CA file %1 holds no readable certificate").arg(options_.caFile));
        tlsConfiguration_ = tls;
    }
    // The manager takes ownership of the factory and deletes it.
    manager_->setProxyFactory(new EnvironmentProxyFactory);
    // Redirects are followed here, keeping the method and body (a SOAP call stays a POST).
    manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HttpTransport::~HttpTransport() = default;

// Setting a header again replaces its value, so the order decides: headers of the call override
// those of the options, and either can replace the Authorization made from user and password.
void HttpTransport::prepare(QNetworkRequest& request, const QList<QPair<QByteArray, QByteArray>>& headers) const {
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (tlsConfiguration_) request.setSslConfiguration(*tlsConfiguration_);
    if (!options_.user.isEmpty())
        request.setRawHeader("Authorization", "Basic " + (options_.user + u':' + options_.password).toUtf8().toBase64());
    for (const auto& [name, value] : options_.headers) request.setRawHeader(name, value);
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
}

HttpAnswer HttpTransport::send(const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& headers,
                               const QByteArray& body) {
    // The event loop in Exchange can't run without an application object.
    if (!QCoreApplication::instance())
        throw Exception(QStringLiteral("A SOAP call needs the application object of the program"));
    QUrl target = url;
    for (int redirects = 0;; ++redirects) {
        QNetworkRequest request(target);
        prepare(request, headers);
        // A null body means GET; an empty one that is not null is still a POST. The reply is
        // deleted at the end of each round, after its Exchange is gone.
        std::unique_ptr<QNetworkReply> reply(body.isNull() ? manager_->get(request) : manager_->post(request, body));
        // Each request gets a new Exchange, so the time limits start again after a redirect.
        HttpAnswer answer = Exchange(reply.get(), options_).run();
        if (answer.redirect.isEmpty()) return answer;
        if (!isHttp(answer.redirect))
            throw ESoapTransportError(QStringLiteral("The service redirected the call to %1, which is not an http(s) address")
                                          .arg(answer.redirect.toString()),
                                      answer.status);
        if (redirects == kMaxRedirects)
            throw ESoapTransportError(
                QStringLiteral("%1 redirected the call more than %2 times").arg(url.authority()).arg(kMaxRedirects),
                answer.status);
        target = answer.redirect;
    }
}

}  // namespace platform::soap

/*
 * Carries one request and its answer over a blocking socket that may serve several calls. exchange
 * opens the socket when needed, writes the request, reads the status and header lines, settles how
 * the body is delimited and lets readBody unpack it. Incoming bytes pass through wait into
 * pending_, and line and readBody take them from its front. Errors found on the way end in fail,
 * which drops the socket and throws, so the next exchange starts on a new connection.
 */
#include "platform/soap/client/HttpConnection.h"

#include "platform/soap/SoapErrors.h"
#include "platform/soap/client/BodyDecoder.h"

#include <QSslSocket>

#include <algorithm>
#include <cctype>
#include <climits>

namespace platform::soap {

namespace {

// What is read from the socket at once; the socket itself holds no more than this either.
constexpr qint64 kReadAheadBytes = 64 * 1024;
constexpr qsizetype kMaxLineBytes = 16 * 1024;  // a status, header or chunk-size line
constexpr int kMaxHeaderLines = 200;

// Qt's blocking waits take an int. A deadline without end reports -1 as its remaining time, hence
// the separate case.
int milliseconds(const QDeadlineTimer& deadline) {
    return deadline.isForever() ? INT_MAX : int(std::min<qint64>(deadline.remainingTime(), INT_MAX));
}

QString seconds(int ms) { return QString::number(ms / 1000.0, 'g', 4); }

// toLongLong alone would also take a sign or surrounding space, which a Content-Length may not
// have. Empty text is no number.
bool isDigits(const QByteArray& value) {
    return !value.isEmpty() && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The size of a chunk: hexadecimal digits, then perhaps extensions after ';'.
qint64 chunkSize(const QByteArray& line, bool& ok) {
    const qsizetype extensions = line.indexOf(';');
    const QByteArray digits = (extensions < 0 ? line : line.left(extensions)).trimmed();
    // Fifteen hexadecimal digits are 60 bits and fit a qint64. "1a;x=y" gives 26. ok tells a
    // broken line from the size 0 that ends the body.
    ok = !digits.isEmpty() && digits.size() <= 15 &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    return ok ? digits.toLongLong(nullptr, 16) : 0;
}

}  // namespace

int defaultPort(const QUrl& url) { return url.scheme() == u"https" ? 443 : 80; }

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort(a)) == b.port(defaultPort(b));
}

// options is kept as a reference and must outlive the connection.
HttpConnection::HttpConnection(const QUrl& origin, const TransportOptions& options,
                               const std::optional<QSslConfiguration>& tls, const QNetworkProxy& proxy)
    : origin_(origin), options_(options), tls_(tls), proxy_(proxy),
      throughProxy_(proxy.type() == QNetworkProxy::HttpProxy && origin.scheme() == u"http") {}

// Defined here because the header only declares QSslSocket, and deleting it needs the whole type.
HttpConnection::~HttpConnection() = default;

// The state is what the socket last noticed. A close by the server may show only during the next
// exchange, which is what dropped_ is for.
bool HttpConnection::isOpen() const { return keepOpen_ && socket_ && socket_->state() == QAbstractSocket::ConnectedState; }

bool HttpConnection::serves(const QUrl& url) const { return isOpen() && sameOrigin(url, origin_); }

QString HttpConnection::authority() const { return origin_.authority(); }

// A half-read connection cannot serve again: the rest of the old answer would be read as the start
// of the next. The message is complete before the socket goes, so callers may build it from the
// socket's own error text.
void HttpConnection::fail(const QString& message) {
    socket_.reset();
    keepOpen_ = false;
    throw ESoapTransportError(message);
}

void HttpConnection::tooLarge() {
    fail(QStringLiteral("The answer of %1 is larger than the limit of %2 bytes").arg(authority()).arg(options_.maxAnswerBytes));
}

void HttpConnection::timedOut() {
    fail(QStringLiteral("%1 did not answer within %2 s").arg(authority(), seconds(options_.callTimeoutMs)));
}

// The cases need no break, since fail and timedOut do not return. connecting decides which of the
// two time limits a timeout is reported against.
void HttpConnection::failSocket(bool connecting) {
    switch (socket_->error()) {
    case QAbstractSocket::ConnectionRefusedError: fail(QStringLiteral("%1 refused the connection").arg(authority()));
    case QAbstractSocket::HostNotFoundError: fail(QStringLiteral("The host %1 was not found").arg(origin_.host()));
    case QAbstractSocket::SocketTimeoutError:
        if (connecting) fail(QStringLiteral("No connection to %1 within %2 s").arg(authority(), seconds(options_.connectTimeoutMs)));
        timedOut();
    case QAbstractSocket::RemoteHostClosedError:
        fail(QStringLiteral("%1 closed the connection before the answer was complete").arg(authority()));
    case QAbstractSocket::SslHandshakeFailedError: {
        QStringList texts;
        for (const QSslError& e : socket_->sslHandshakeErrors()) texts << e.errorString();
        fail(QStringLiteral("The TLS certificate of %1 is not trusted (%2); name the CA that issued it to trust it")
                 .arg(authority(), texts.isEmpty() ? socket_->errorString() : texts.join(QStringLiteral("; "))));
    }
    default: fail(QStringLiteral("The call to %1 failed: %2").arg(authority(), socket_->errorString()));
    }
}

void HttpConnection::open(const QDeadlineTimer& deadline) {
    // Nothing of a former connection may carry over: its bytes would be taken for this server's
    // answer, and answered_ would make a failure on a fresh connection look like the loss of a
    // kept one.
    pending_.clear();
    answered_ = false;
    socket_ = std::make_unique<QSslSocket>();
    // https goes through a proxy in a tunnel that the socket opens (CONNECT).
    socket_->setProxy(throughProxy_ ? QNetworkProxy(QNetworkProxy::NoProxy) : proxy_);
    socket_->setReadBufferSize(kReadAheadBytes);
    if (tls_) socket_->setSslConfiguration(*tls_);
    // Connecting may not outlast the call: with 60000 ms allowed but 5000 ms left to the deadline,
    // it waits 5000 ms.
    const int connectMs = std::min(options_.connectTimeoutMs, milliseconds(deadline));
    const quint16 port = quint16(origin_.port(defaultPort(origin_)));
    if (origin_.scheme() == u"https") {
        socket_->connectToHostEncrypted(origin_.host(), port);
        if (!socket_->waitForEncrypted(connectMs)) failSocket(true);
    } else {
        if (throughProxy_) socket_->connectToHost(proxy_.hostName(), proxy_.port());
        else socket_->connectToHost(origin_.host(), port);
        if (!socket_->waitForConnected(connectMs)) failSocket(true);
    }
    keepOpen_ = true;
}

// Returns true once bytes were moved to pending_ and false when the connection has ended; a
// timeout or another error throws. The caller decides whether an end is legitimate here.
bool HttpConnection::wait(const QDeadlineTimer& deadline) {
    for (;;) {
        // Buffered bytes come before the state check, so what arrived just ahead of a close is
        // still delivered.
        if (socket_->bytesAvailable() > 0) {
            pending_ += socket_->read(kReadAheadBytes);
            return true;
        }
        if (socket_->state() != QAbstractSocket::ConnectedState) return false;
        if (deadline.hasExpired()) timedOut();
        // The time left may have shrunk to 0 since the check above; the wait then lasts 1 ms and
        // the next round reports the timeout.
        if (socket_->waitForReadyRead(std::max(1, milliseconds(deadline))) || socket_->bytesAvailable() > 0) continue;
        if (socket_->error() == QAbstractSocket::SocketTimeoutError) continue;  // the deadline says
        if (socket_->error() == QAbstractSocket::RemoteHostClosedError || socket_->state() != QAbstractSocket::ConnectedState)
            return false;
        failSocket(false);
    }
}

// Takes one line off the front of pending_ and returns it without its line end, CR LF or a bare
// LF. What follows stays in pending_ for the next reader; what names the line in error messages.
QByteArray HttpConnection::line(const QDeadlineTimer& deadline, const char* what) {
    qsizetype end;
    while ((end = pending_.indexOf('\n')) < 0) {
        if (pending_.size() > kMaxLineBytes)
            fail(QStringLiteral("The answer of %1 has a %2 longer than %3 bytes").arg(authority(), QLatin1String(what)).arg(kMaxLineBytes));
        if (!wait(deadline)) {
            // Set before fail throws. All three conditions matter: the connection had served
            // before, and not one byte of this answer has come, neither waiting in pending_ nor
            // taken earlier. Otherwise the server may have begun to answer, and the request is not
            // offered for sending again.
            dropped_ = answered_ && pending_.isEmpty() && !gotAnswerByte_;
            fail(QStringLiteral("%1 closed the connection before the answer was complete").arg(authority()));
        }
        gotAnswerByte_ = true;
    }
    QByteArray text = pending_.left(end);
    pending_.remove(0, end + 1);
    if (text.endsWith('\r')) text.chop(1);
    return text;
}

HttpAnswer HttpConnection::exchange(const QByteArray& request, const QDeadlineTimer& deadline) {
    // Both flags describe this exchange only; answered_ belongs to the connection and stays.
    dropped_ = gotAnswerByte_ = false;
    if (!isOpen()) open(deadline);
    socket_->write(request);
    while (socket_->bytesToWrite() > 0)
        if (!socket_->waitForBytesWritten(std::max(1, milliseconds(deadline)))) {
            // No answer has been read at this point, so a failure to write on a kept connection
            // counts as dropped. On a fresh one answered_ is false and the error is final.
            dropped_ = answered_;
            failSocket(false);
        }

    HttpAnswer answer;
    QByteArray version;
    QMultiHash<QByteArray, QByteArray> headers;  // names in lower case
    do {  // informational answers (100 Continue) come before the answer itself
        const QByteArray status = line(deadline, "status line");
        // "HTTP/1.1 200 OK" gives the version and "200". value() yields empty text for a missing
        // part, so a short line fails the check below instead of reading past the list.
        const QList<QByteArray> parts = status.split(' ');
        version = parts.value(0);
        bool ok = false;
        answer.status = parts.value(1).toInt(&ok);
        if (!version.startsWith("HTTP/1.") || !ok || parts.value(1).size() != 3)
            fail(QStringLiteral("%1 did not answer in HTTP/1.1 (%2)").arg(authority(), QString::fromLatin1(status.left(80))));
        // Headers of an informational answer must not mix with those of the final one.
        headers.clear();
        for (int count = 0;; ++count) {
            const QByteArray header = line(deadline, "header");
            if (header.isEmpty()) break;
            // No space may stand before the colon, nor begin a line (folding): both are ways to smuggle.
            const qsizetype colon = header.indexOf(':');
            const QByteArray name = header.left(std::max<qsizetype>(colon, 0));
            // A line without a colon gives -1 and one that starts with it 0; both are refused.
            // count starts at 0, so 200 headers pass and the next one fails.
            if (colon <= 0 || name != name.trimmed() || name.contains(' ') || count == kMaxHeaderLines)
                fail(QStringLiteral("The answer of %1 has a malformed or excessive header").arg(authority()));
            headers.insert(name.toLower(), header.mid(colon + 1).trimmed());
        }
    } while (answer.status < 200);

    const QList<QByteArray> lengths = headers.values("content-length");
    const QByteArray coding = headers.value("transfer-encoding").toLower();
    // Even two equal Content-Length headers are refused. If the end of the body can be read in two
    // ways, bytes of one answer could pass for the next on a kept connection.
    if (lengths.size() > 1 || (lengths.size() == 1 && !isDigits(lengths[0])) || (!lengths.isEmpty() && headers.contains("transfer-encoding")) ||
        headers.count("transfer-encoding") > 1)
        fail(QStringLiteral("The answer of %1 gives its length ambiguously (Content-Length: %2, Transfer-Encoding: %3), which is refused")
                 .arg(authority(), QString::fromLatin1(lengths.join(", ").left(60)), QString::fromLatin1(coding.left(60))));
    const bool chunked = coding == "chunked";
    if (!coding.isEmpty() && !chunked)
        fail(QStringLiteral("The answer of %1 comes in the transfer coding \"%2\", which this client does not read")
                 .arg(authority(), QString::fromLatin1(coding.left(60))));
    const QByteArray connection = headers.value("connection").toLower();
    // HTTP/1.1 keeps the connection unless told to close it; older versions close it unless told
    // to keep it.
    keepOpen_ = version == "HTTP/1.1" ? !connection.contains("close") : connection.contains("keep-alive");
    if (!lengths.isEmpty() && lengths[0].size() > 18) tooLarge();  // beyond what a 64-bit count holds
    // -1 stands for a length not given.
    qint64 length = lengths.isEmpty() ? -1 : lengths[0].toLongLong();
    // These statuses have no body whatever the headers say. Left at -1, the length would mean
    // reading until the server closes.
    if (answer.status == 204 || answer.status == 304) length = 0;
    // Refused on the announced length, before any of the body is read.
    if (length > options_.maxAnswerBytes) tooLarge();
    readBody(answer, headers.value("content-encoding"), length, chunked, deadline);

    // Set only after a complete answer: from now on a silent close of this connection allows the
    // next request to be repeated.
    answered_ = true;
    if (!pending_.isEmpty()) keepOpen_ = false;  // bytes beyond the answer: nothing more can be trusted on it
    if (!keepOpen_) socket_.reset();
    answer.contentType = headers.value("content-type");
    // Kept as written, perhaps relative; the caller resolves it against the address it asked.
    if (answer.status >= 300 && answer.status < 400) answer.redirect = QUrl(QString::fromUtf8(headers.value("location")));
    return answer;
}

// Reads the body by one of three framings: chunks, a known length, or everything until the
// connection ends. Each uses pass, so the limit and the decoder work the same in all of them.
// Errors of the decoder are turned into transport errors through fail, which also drops the
// connection.
void HttpConnection::readBody(HttpAnswer& answer, const QByteArray& contentEncoding, qint64 length, bool chunked,
                              const QDeadlineTimer& deadline) {
    std::optional<BodyDecoder> decoder;
    try {
        decoder.emplace(BodyDecoder::codingOf(contentEncoding), options_.maxAnswerBytes);
    } catch (const Exception& error) {
        fail(QStringLiteral("%1: %2").arg(authority(), error.message()));
    }
    qint64 wire = 0;  // the bytes on the wire count too: a packed stream may yield nothing for ever
    // Passes `size` bytes of the body (all that comes, for -1) on to the decoder as they arrive.
    const auto pass = [&](qint64 size) {
        while (size != 0) {
            if (pending_.isEmpty() && !wait(deadline)) {
                if (size < 0) return;
                fail(QStringLiteral("%1 closed the connection before the answer was complete").arg(authority()));
            }
            // Takes no more than the current chunk or body, since the bytes after it are framing.
            // With size 10 and 4 bytes pending, n is 4 and 6 remain for the next round; a size of
            // -1 stays and ends only with the connection.
            const qint64 n = size < 0 ? pending_.size() : std::min<qint64>(size, pending_.size());
            wire += n;
            try {
                if (wire > options_.maxAnswerBytes || !decoder->add(pending_.constData(), n, answer.body)) tooLarge();
            } catch (const ESoapTransportError&) {
                throw;
            } catch (const Exception& error) {
                fail(QStringLiteral("%1: %2").arg(authority(), error.message()));
            }
            pending_.remove(0, n);
            if (size > 0) size -= n;
        }
    };
    if (chunked) {
        for (;;) {
            bool ok = false;
            const qint64 size = chunkSize(line(deadline, "chunk size line"), ok);
            if (!ok) fail(QStringLiteral("The answer of %1 breaks its chunked framing").arg(authority()));
            if (size == 0) break;
            // An oversized chunk is refused on its announced size. The sum cannot overflow: wire
            // is within the limit and size below 2^60.
            if (wire + size > options_.maxAnswerBytes) tooLarge();
            pass(size);
            // The line break after the chunk's data reads as an empty line; anything else means
            // the size was wrong.
            if (!line(deadline, "chunk end").isEmpty()) fail(QStringLiteral("The answer of %1 breaks its chunked framing").arg(authority()));
        }
        // Trailer headers are read and dropped up to the empty line, so that a kept connection
        // stands at the start of the next answer.
        while (!line(deadline, "trailer").isEmpty()) {
        }
    } else if (length >= 0) {
        // Without a coding the length is also the size of the result, and exchange has already
        // held it to the limit.
        if (decoder && contentEncoding.isEmpty()) answer.body.reserve(length);
        pass(length);
    } else {
        keepOpen_ = false;  // the end of the connection is the end of the answer
        pass(-1);
    }
    try {
        // The framing can be complete while the packed stream inside is cut short; only the
        // decoder knows.
        decoder->finish();
    } catch (const Exception& error) {
        fail(QStringLiteral("%1: %2").arg(authority(), error.message()));
    }
}

}  // namespace platform::soap

#include "platform/soap/client/SoapBinding.h"

#include "platform/soap/Deserializer.h"
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/Serializer.h"
#include "platform/soap/SoapErrors.h"

#include <QUrlQuery>

namespace platform::soap {

namespace {

// The text of a parameter in a query string or form; only plain values travel that way.
QString plainText(const ElementInfo& e, const TRemotable::Value& value) {
    if (const auto* s = std::get_if<QString>(&value)) return *s;
    if (const auto* i = std::get_if<qint64>(&value)) return QString::number(*i);
    if (const auto* b = std::get_if<bool>(&value)) return *b ? QStringLiteral("true") : QStringLiteral("false");
    if (const auto* d = std::get_if<TXSDecimal>(&value)) return d->toString();
    if (const auto* t = std::get_if<TXSDateTime>(&value)) return t->toString();
    // An unset value still travels, as its name with empty text.
    if (std::holds_alternative<std::monostate>(value)) return {};
    throw Exception(QStringLiteral("The parameter %1 cannot travel in a query string").arg(e.name));
}

QUrlQuery plainParameters(const TRemotable& parameters) {
    QUrlQuery query;
    const auto& fields = parameters.classInfo().fields();
    // Fields flagged Out belong to the answer, so the request leaves them out.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!fields[i].has(Out)) query.addQueryItem(fields[i].name, plainText(fields[i], parameters.field(i).value));
    return query;
}

// The start of an answer's body, for messages.
QString bodyStart(const QByteArray& body) {
    // The cut counts bytes, so a multi-byte character may be split at the end. Line breaks and
    // runs of blanks become single spaces, which keeps the message on one line.
    QString text = QString::fromUtf8(body.left(200)).simplified();
    if (body.size() > 200) text += QStringLiteral("...");
    return text;
}

// A substring test: text/xml with a charset and application/soap+xml both pass.
bool isXml(const QByteArray& contentType) { return contentType.contains("xml"); }

// The charset parameter of a Content-Type header, or empty.
QByteArray charsetOf(const QByteArray& contentType) {
    for (const QByteArray& parameter : contentType.split(';')) {
        const QByteArray p = parameter.trimmed();
        if (p.size() > 8 && p.left(8).toLower() == "charset=") {
            QByteArray value = p.mid(8).trimmed();
            if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2) value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

}  // namespace

TSoapBinding::TSoapBinding(const TInvokableClassRegistry& interfaces, const TRemotableClassRegistry& classes,
                           const QString& intf, const QString& address, TransportOptions options)
    : intf_(interfaces.interfaceInfo(intf)),
      classes_(classes),
      address_(checkedServiceUrl(address)),
      variant_(intf.endsWith(u"HttpGet")    ? Variant::HttpGet
               : intf.endsWith(u"HttpPost") ? Variant::HttpPost
                                            : Variant::Soap),
      callTimeoutMs_(options.callTimeoutMs),
      transport_(std::move(options)) {}

std::unique_ptr<TRemotable> TSoapBinding::call(const QString& operation, const TRemotable& parameters) {
    const OperationInfo& op = intf_.operation(operation);
    if (&parameters.classInfo() != &op.parameters)
        throw Exception(QStringLiteral("The parameters given are not those of %1").arg(operation));
    const bool soap = variant_ == Variant::Soap;
    const QDeadlineTimer deadline(callTimeoutMs_);
    const HttpAnswer answer = soap ? sendSoap(op, parameters, deadline) : sendPlain(op, parameters, deadline);
    if (answer.status >= 300) {
        // A fault comes with an error status; any other answer with one is a failure, never a result.
        if (soap && isXml(answer.contentType)) {
            try {
                readResponse(intf_, op, answer.body, classes_, charsetOf(answer.contentType), deadline);
            } catch (const ESoapFault&) {
                throw;
            } catch (const Exception&) {
                // not an envelope that can be read: the status says it all
            }
        }
        throw ESoapTransportError(QStringLiteral("%1 answered HTTP %2: %3")
                                      .arg(address_.authority())
                                      .arg(answer.status)
                                      .arg(bodyStart(answer.body)),
                                  answer.status);
    }
    const QByteArray charset = charsetOf(answer.contentType);
    return soap ? readResponse(intf_, op, answer.body, classes_, charset, deadline)
                : readPlainResponse(intf_, op, answer.body, classes_, charset, deadline);
}

HttpAnswer TSoapBinding::sendSoap(const OperationInfo& op, const TRemotable& parameters, const QDeadlineTimer& deadline) {
    const QByteArray action = '"' + intf_.soapActionOf(op.name).toUtf8() + '"';
    return transport_.send(address_, {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", action}},
                           requestEnvelope(intf_, op, parameters, classes_), deadline);
}

HttpAnswer TSoapBinding::sendPlain(const OperationInfo& op, const TRemotable& parameters, const QDeadlineTimer& deadline) {
    QUrl url = address_;
    url.setPath(url.path() + u'/' + op.name);
    const QUrlQuery query = plainParameters(parameters);
    if (variant_ == Variant::HttpGet) {
        url.setQuery(query);
        return transport_.send(url, {}, QByteArray(), deadline);
    }
    return transport_.send(url, {{"Content-Type", "application/x-www-form-urlencoded"}},
                           query.toString(QUrl::FullyEncoded).toUtf8(), deadline);
}

// The result element is field 0. The record stays owned by the response, so the pointer must not
// outlive it.
const TRemotable* resultRecord(const TRemotable& response) {
    if (response.classInfo().fields().empty()) return nullptr;
    const auto* record = std::get_if<std::unique_ptr<TRemotable>>(&response.field(0).value);
    return record ? record->get() : nullptr;
}

}  // namespace platform::soap

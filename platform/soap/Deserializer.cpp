#include "platform/soap/Deserializer.h"

#include "platform/soap/InvRegistry.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/RemClassRegistry.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/SoapErrors.h"

#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <limits>

// Debug messages (skipped elements) show with QT_LOGGING_RULES="plant.soap.reader.debug=true".
Q_LOGGING_CATEGORY(lcSoapReader, "plant.soap.reader", QtInfoMsg)

namespace platform::soap {

namespace {

QString soap12Envelope() { return QStringLiteral("http://www.w3.org/2003/05/soap-envelope"); }

bool isEnvelopeNs(QStringView ns) { return ns == ns::Envelope() || ns == soap12Envelope(); }

// A pending href="#id": the record or element that the multi-reference with that id fills.
struct Reference {
    TRemotable* record = nullptr;        // a record already created, whose content comes later
    TRemotable* owner = nullptr;         // otherwise the record whose element the target is
    const ElementInfo* element = nullptr;
};

// A failure of the reading itself, as opposed to a value that a record refuses.
class ReadError : public Exception {
    using Exception::Exception;
};

class Reader {
public:
    // strict: an unknown element is an error instead of being skipped (parameters a caller wrote).
    explicit Reader(const QByteArray& xml, bool strict = false, QDeadlineTimer deadline = QDeadlineTimer::Forever)
        : r_(xml), strict_(strict), deadline_(deadline) {}

    [[noreturn]] void fail(const QString& what) const {
        throw ReadError(QStringLiteral("The XML cannot be read: %1 (line %2)").arg(what).arg(r_.lineNumber()));
    }

    // The next token, refusing DTDs (and so entity declarations) and excessive nesting.
    QXmlStreamReader::TokenType next() {
        const QXmlStreamReader::TokenType t = r_.readNext();
        if (++tokens_ % 4096 == 0 && deadline_.hasExpired())
            throw ReadError(QStringLiteral("The time limit of the call passed while its answer was read (line %1)").arg(r_.lineNumber()));
        switch (t) {
        case QXmlStreamReader::DTD: fail(QStringLiteral("it declares a DTD, which is refused"));
        case QXmlStreamReader::EntityReference: fail(QStringLiteral("it refers to an undeclared entity"));
        case QXmlStreamReader::Invalid: fail(QStringLiteral("it is not well-formed XML: %1").arg(r_.errorString()));
        case QXmlStreamReader::StartElement:
            if (++depth_ > kMaxXmlDepth) fail(QStringLiteral("elements are nested deeper than %1").arg(kMaxXmlDepth));
            break;
        case QXmlStreamReader::EndElement: --depth_; break;
        default: break;
        }
        return t;
    }

    // Moves to the next child element of the current one; false at the current element's end.
    bool nextChild() {
        for (;;) {
            switch (next()) {
            case QXmlStreamReader::StartElement: return true;
            case QXmlStreamReader::EndElement: return false;
            case QXmlStreamReader::EndDocument: fail(QStringLiteral("the document ends early"));
            default: break;
            }
        }
    }

    // The root element.
    void start() {
        while (next() != QXmlStreamReader::StartElement)
            if (r_.atEnd()) fail(QStringLiteral("it holds no element"));
    }

    // Moves to the first child of the envelope's body; false when the root is no envelope.
    bool enterBody() {
        if (r_.name() != u"Envelope" || !isEnvelopeNs(r_.namespaceUri())) return false;
        const QString envelopeNs = r_.namespaceUri().toString();
        bool body = false;
        while (!body && nextChild()) {
            body = r_.name() == u"Body";
            if (r_.name() == u"Header" && r_.namespaceUri() == envelopeNs) checkHeaderEntries(envelopeNs);
            else if (!body) skip();
        }
        if (!body) fail(QStringLiteral("the envelope has no body"));
        if (!nextChild()) fail(QStringLiteral("the body is empty"));
        return true;
    }

    // This runtime understands no header entry: one addressed to it (no actor or role, or the
    // next or final receiver) that must be understood is an error (SOAP 1.1 section 4.2.3,
    // SOAP 1.2 section 5.2.3); the others are skipped.
    void checkHeaderEntries(const QString& envelopeNs) {
        while (nextChild()) {
            const QStringView must = attribute(envelopeNs, QStringLiteral("mustUnderstand"));
            const QStringView target = attribute(envelopeNs, envelopeNs == ns::Envelope() ? QStringLiteral("actor") : QStringLiteral("role"));
            const bool forUs = target.isEmpty() || target.endsWith(u"/next") || target.endsWith(u"/ultimateReceiver");
            if ((must == u"1" || must == u"true") && forUs)
                fail(QStringLiteral("the header entry {%1}%2 must be understood, and this client understands no header entry")
                         .arg(r_.namespaceUri(), r_.name()));
            skip();
        }
    }

    void skip() {
        const int level = depth_;
        while (depth_ >= level) next();
    }

    // The text content of the current element (child elements are skipped).
    QString text() {
        QString out;
        for (;;) {
            switch (next()) {
            case QXmlStreamReader::Characters: out += r_.text(); break;
            case QXmlStreamReader::StartElement: skip(); break;
            case QXmlStreamReader::EndElement: return out;
            default: break;
            }
        }
    }

    // The content of the current element as an XML text of its own (fault details, embedded
    // documents), copied as written: names keep their prefixes and the declarations they carry.
    QString innerXml() {
        QString out;
        QXmlStreamWriter w(&out);
        const int level = depth_;
        for (;;) {
            switch (next()) {
            case QXmlStreamReader::StartElement:
                w.writeStartElement(r_.qualifiedName().toString());
                for (const QXmlStreamNamespaceDeclaration& d : r_.namespaceDeclarations())
                    w.writeAttribute(d.prefix().isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + d.prefix().toString(),
                                     d.namespaceUri().toString());
                for (const QXmlStreamAttribute& a : r_.attributes()) w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
                break;
            case QXmlStreamReader::EndElement:
                if (depth_ < level) return out;
                w.writeEndElement();
                break;
            case QXmlStreamReader::Characters: w.writeCharacters(r_.text().toString()); break;
            default: break;
            }
        }
    }

    QStringView name() const { return r_.name(); }
    QStringView namespaceUri() const { return r_.namespaceUri(); }
    QStringView attribute(const QString& ns, const QString& name) const { return r_.attributes().value(ns, name); }
    QStringView attribute(const QString& name) const { return r_.attributes().value(name); }
    bool isNil() const {
        const QStringView nil = attribute(ns::XmlSchemaInstance(), QStringLiteral("nil"));
        return nil == u"true" || nil == u"1";
    }
    // The local part of xsi:type.
    QString xsiType() const {
        const QStringView type = attribute(ns::XmlSchemaInstance(), QStringLiteral("type"));
        return type.mid(type.indexOf(u':') + 1).toString();
    }

    // Reads the elements of a record. In an rpc answer the result accessor may carry any name:
    // resultByPosition takes the first unknown element for the record's first element.
    void readContent(TRemotable& record, bool resultByPosition = false) {
        const TypeInfo& cls = record.classInfo();
        while (nextChild()) {
            int i = cls.indexOf(r_.name().toString());
            if (i < 0 && resultByPosition && !record.field(0).specified) i = 0;
            resultByPosition = false;
            if (i < 0 && strict_) fail(QStringLiteral("%1 has no element %2").arg(cls.xmlName, r_.name()));
            if (i < 0) {
                qCDebug(lcSoapReader) << "skipping the unknown element" << r_.name() << "of" << cls.xmlName;
                skip();
                continue;
            }
            readElement(record, cls.fields()[static_cast<std::size_t>(i)]);
        }
    }

    void readElement(TRemotable& record, const ElementInfo& e) {
        if (const QStringView href = attribute(QStringLiteral("href")); !href.isEmpty()) {
            Reference ref{nullptr, &record, &e};
            if (e.kind == XSKind::Record) ref = {&record.setRecord(e.name), nullptr, nullptr};
            references_.insert(href.mid(1).toString(), ref);
            return skip();
        }
        if (isNil()) {
            // A nil the element does not allow leaves it unassigned, as if absent.
            if (e.has(Nillable)) record.setNil(e.name);
            return skip();
        }
        switch (e.kind) {
        case XSKind::List:
            if (e.has(Unbounded)) return readItem(record, e);
            record.setList(e.name);
            while (nextChild()) readItem(record, e);
            return;
        case XSKind::Record: return readContent(record.setRecord(e.name));
        case XSKind::XmlDocument: {
            // An empty element carries no document: the element stays unassigned.
            const QString document = innerXml();
            if (!document.trimmed().isEmpty()) record.setXml(e.name, document);
            return;
        }
        case XSKind::AnyType: {
            const QString type = xsiType();
            return record.setVariant(e.name, variant(type, text()));
        }
        default: return setValue(record, e, text());
        }
    }

    void readItem(TRemotable& record, const ElementInfo& e) {
        if (e.itemKind == XSKind::Record) {
            TRemotable& item = record.appendRecord(e.name);
            if (const QStringView href = attribute(QStringLiteral("href")); !href.isEmpty()) {
                references_.insert(href.mid(1).toString(), {&item, nullptr, nullptr});
                return skip();
            }
            return readContent(item);
        }
        if (e.itemKind == XSKind::AnyType) {
            const bool nil = isNil();
            const QString type = xsiType();
            const QString value = text();
            return record.appendVariant(e.name, nil ? QVariant() : variant(type, value));
        }
        const QString value = text();
        switch (e.itemKind) {
        case XSKind::String: return record.appendString(e.name, value);
        case XSKind::Int:
        case XSKind::Long: return record.appendInteger(e.name, integer(e, value));
        case XSKind::Enumeration: return record.appendEnum(e.name, value);
        default: fail(QStringLiteral("the items of %1 are of a kind this runtime does not read").arg(e.name));
        }
    }

    // The multi-references of an rpc/encoded body that follow its operation element.
    void readReferences() {
        while (nextChild()) {
            const QString id = attribute(QStringLiteral("id")).toString();
            const auto found = references_.find(id);
            if (found == references_.end()) {
                skip();
                continue;
            }
            const Reference ref = found.value();
            references_.erase(found);
            if (ref.record) readContent(*ref.record);
            else readElement(*ref.owner, *ref.element);
        }
        if (!references_.isEmpty()) fail(QStringLiteral("the reference #%1 is not resolved").arg(references_.begin().key()));
    }

    // Throws ESoapFault with the fields of the current Fault element.
    [[noreturn]] void readFault() {
        QString code, string, actor, detail;
        while (nextChild()) {
            const QStringView n = r_.name();
            if (n == u"faultcode") code = text();
            else if (n == u"faultstring") string = text();
            else if (n == u"faultactor" || n == u"Role") actor = text();
            else if (n == u"detail" || n == u"Detail") detail = innerXml();
            else if (n == u"Code") code = firstChildText(u"Value");
            else if (n == u"Reason") string = firstChildText(u"Text");
            else skip();
        }
        throw ESoapFault(code.trimmed(), string.trimmed(), actor.trimmed(), detail);
    }

private:
    QString firstChildText(QStringView childName) {
        QString out;
        while (nextChild()) {
            if (out.isEmpty() && r_.name() == childName) out = text();
            else skip();
        }
        return out;
    }

    [[noreturn]] void badValue(const ElementInfo& e, const QString& value) const {
        fail(QStringLiteral("\"%1\" is not a valid %2 for the element %3").arg(value, xsTypeName(e.kind, e.type), e.name));
    }

    qint64 integer(const ElementInfo& e, const QString& value) const {
        bool ok = false;
        const qint64 v = value.trimmed().toLongLong(&ok);
        if (!ok) badValue(e, value);
        return v;
    }

    void setValue(TRemotable& record, const ElementInfo& e, const QString& value) {
        try {
            switch (e.kind) {
            case XSKind::String:
            case XSKind::Text: return record.setString(e.name, value);
            case XSKind::Int:
            case XSKind::Long:
            case XSKind::SmallInt:
            case XSKind::Byte: return record.setInteger(e.name, integer(e, value));
            case XSKind::Double: return record.setDouble(e.name, floating(e, value));
            case XSKind::Boolean: return record.setBoolean(e.name, boolean(e, value));
            case XSKind::Decimal: return record.setDecimal(e.name, TXSDecimal::fromString(value));
            case XSKind::DateTime: return record.setDateTime(e.name, TXSDateTime::fromString(value));
            case XSKind::Enumeration: return record.setEnum(e.name, value);
            case XSKind::ByteStream: return record.setBytes(e.name, bytes(e, value));
            default: badValue(e, value);
            }
        } catch (const ReadError&) {
            throw;
        } catch (const Exception& error) {
            fail(QStringLiteral("element %1: %2").arg(e.name, error.message()));
        }
    }

    double floating(const ElementInfo& e, const QString& value) const {
        const QString v = value.trimmed();
        if (v == u"NaN") return std::numeric_limits<double>::quiet_NaN();
        if (v == u"INF") return std::numeric_limits<double>::infinity();
        if (v == u"-INF") return -std::numeric_limits<double>::infinity();
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok) badValue(e, value);
        return d;
    }

    bool boolean(const ElementInfo& e, const QString& value) const {
        const QString v = value.trimmed();
        if (v == u"true" || v == u"1") return true;
        if (v == u"false" || v == u"0") return false;
        badValue(e, value);
    }

    QByteArray bytes(const ElementInfo& e, const QString& value) const {
        // Line breaks and spaces may break up the text (as base64 and MIME write it).
        QString packed = value;
        packed.removeIf([](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; });
        auto decoded = QByteArray::fromBase64Encoding(packed.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) badValue(e, value);
        return *decoded;
    }

    // A variant from its xsi:type and text; text when the type says nothing better.
    QVariant variant(const QString& type, const QString& value) const {
        bool ok = true;
        QVariant v;
        if (type == u"int" || type == u"short" || type == u"unsignedByte") v = value.toInt(&ok);
        else if (type == u"long") v = value.toLongLong(&ok);
        else if (type == u"double") v = value.toDouble(&ok);
        else if (type == u"boolean") v = value == u"true" || value == u"1";
        else if (type == u"dateTime") v = TXSDateTime::fromString(value).asDateTime();
        else v = value;
        if (!ok) fail(QStringLiteral("\"%1\" is not a valid %2").arg(value, type));
        return v;
    }

    QXmlStreamReader r_;
    const bool strict_;
    const QDeadlineTimer deadline_;
    qint64 tokens_ = 0;
    int depth_ = 0;
    QMultiHash<QString, Reference> references_;
};

}  // namespace

const TypeInfo& responseType(const InterfaceInfo& intf, const OperationInfo& operation) {
    static QMutex mutex;
    static QHash<const OperationInfo*, std::shared_ptr<TypeInfo>> types;
    const QMutexLocker lock(&mutex);
    std::shared_ptr<TypeInfo>& type = types[&operation];
    if (!type) {
        type = std::make_shared<TypeInfo>();
        type->unit = intf.unit;
        type->className = type->xmlName = operation.name + QStringLiteral("Response");
        type->ns = intf.ns;
        if (operation.hasResult) type->elements.push_back(operation.result);
        for (const ElementInfo& p : operation.parameters.elements)
            if (p.has(Out)) {
                type->elements.push_back(p);
                type->elements.back().attributes &= ~unsigned(Out);
            }
    }
    return *type;
}

std::unique_ptr<TRemotable> readResponse(const InterfaceInfo& intf, const OperationInfo& operation,
                                         const QByteArray& xml, const TRemotableClassRegistry&, QDeadlineTimer deadline) {
    Reader reader(xml, false, deadline);
    reader.start();
    if (!reader.enterBody()) reader.fail(QStringLiteral("it is not a SOAP envelope (its root is %1)").arg(reader.name()));
    if (reader.name() == u"Fault" && isEnvelopeNs(reader.namespaceUri())) reader.readFault();
    const QString expected = operation.name + QStringLiteral("Response");
    if (reader.name() != expected)
        reader.fail(QStringLiteral("the body holds %1 instead of %2").arg(reader.name(), expected));
    auto response = std::make_unique<TRemotable>(responseType(intf, operation));
    reader.readContent(*response, !intf.document() && operation.hasResult);
    reader.readReferences();
    return response;
}

std::unique_ptr<TRemotable> readPlainResponse(const InterfaceInfo& intf, const OperationInfo& operation,
                                              const QByteArray& xml, const TRemotableClassRegistry&,
                                              QDeadlineTimer deadline) {
    auto response = std::make_unique<TRemotable>(responseType(intf, operation));
    if (!operation.hasResult) return response;
    Reader reader(xml, false, deadline);
    reader.start();
    reader.readElement(*response, response->classInfo().fields().front());
    return response;
}

std::unique_ptr<TRemotable> readRecordDocument(const QByteArray& xml, const TRemotableClassRegistry& classes,
                                               const TypeInfo* cls) {
    Reader reader(xml);
    reader.start();
    if (!cls) cls = &classes.classOf(reader.name().toString(), reader.namespaceUri().toString());
    auto record = std::make_unique<TRemotable>(*cls);
    reader.readContent(*record);
    return record;
}

void readRequestParameters(const InterfaceInfo&, const OperationInfo& operation, const QByteArray& xml,
                           TRemotable& parameters) {
    Reader reader(xml, true);
    reader.start();
    reader.enterBody();
    if (reader.name() != operation.name)
        reader.fail(QStringLiteral("it holds %1 instead of %2").arg(reader.name(), operation.name));
    reader.readContent(parameters);
}

}  // namespace platform::soap

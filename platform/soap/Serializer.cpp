/*
 * Turns records into XML bytes: a request envelope, a whole record, or one element of it. The
 * functions at the end create the output buffer and a Writer over it, queue the namespace prefixes
 * for the root, and pass the record on. For each element the Writer decides whether it goes out,
 * in which namespace and under which item name, then picks the form by kind and value, coming back
 * to the same steps for nested records. A stack of default namespaces is shared by all these
 * steps, so each start needs its matching end.
 */
#include "platform/soap/Serializer.h"

#include "platform/soap/InvRegistry.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/RemClassRegistry.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/XSAnyContent.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace platform::soap {

namespace {

// XML Schema spells the special values NaN, INF and -INF, unlike QString::number, so they are
// handled first. Other values get the fewest digits that read back as the same double: 0.1 gives
// 0.1.
QString formatDouble(double v) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// XML Schema type of a variant's value, for its xsi:type.
QString variantType(const QVariant& v) {
    // The ids of these two types are not compile-time constants, so they cannot be case labels and
    // are compared before the switch.
    if (v.metaType() == QMetaType::fromType<TXSDecimal>()) return QStringLiteral("xsd:decimal");
    if (v.metaType() == QMetaType::fromType<TXSDateTime>()) return QStringLiteral("xsd:dateTime");
    switch (v.typeId()) {
    case QMetaType::Int: return QStringLiteral("xsd:int");
    case QMetaType::LongLong: return QStringLiteral("xsd:long");
    case QMetaType::Double: return QStringLiteral("xsd:double");
    case QMetaType::Bool: return QStringLiteral("xsd:boolean");
    case QMetaType::QDateTime: return QStringLiteral("xsd:dateTime");
    default: return QStringLiteral("xsd:string");
    }
}

// Must stay in step with variantType: the text written here has to be valid for the type named
// there. Int and LongLong reach the default branch, where toString gives plain digits.
QString variantText(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<TXSDecimal>()) return v.value<TXSDecimal>().toString();
    if (v.metaType() == QMetaType::fromType<TXSDateTime>()) return v.value<TXSDateTime>().toString();
    switch (v.typeId()) {
    case QMetaType::Double: return formatDouble(v.toDouble());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QDateTime: return TXSDateTime::fromDateTime(v.toDateTime()).toString();
    default: return v.toString();
    }
}

// Text of a plain value; empty for values that are objects (records, variants).
QString valueText(const TRemotable::Value& value) {
    // The branch is chosen at compile time for each alternative. Base64 is pure ASCII, so
    // fromLatin1 loses nothing. The last branch also takes monostate, which callers must write as
    // nil beforehand if it is not to look like an empty string.
    return std::visit(
        [](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>) return v;
            else if constexpr (std::is_same_v<T, qint64>) return QString::number(v);
            else if constexpr (std::is_same_v<T, double>) return formatDouble(v);
            else if constexpr (std::is_same_v<T, bool>) return v ? QStringLiteral("true") : QStringLiteral("false");
            else if constexpr (std::is_same_v<T, TXSDecimal> || std::is_same_v<T, TXSDateTime>) return v.toString();
            else if constexpr (std::is_same_v<T, QByteArray>) return QString::fromLatin1(v.toBase64());
            else return QString();
        },
        value);
}

// The value a required element that was never assigned carries; monostate where it is nil.
TRemotable::Value defaultValue(const ElementInfo& e) {
    switch (e.kind) {
    case XSKind::String:
    case XSKind::Text: return QString();
    case XSKind::Int:
    case XSKind::Long:
    case XSKind::SmallInt:
    case XSKind::Byte: return qint64(0);
    case XSKind::Double: return 0.0;
    case XSKind::Boolean: return false;
    case XSKind::Enumeration: return e.type->values.value(0);
    case XSKind::ByteStream: return QByteArray();
    // Decimals, date-times, records and anyType end here and are written as nil. Lists never ask
    // for a default, and writeElement handles an XML document before it tests for monostate.
    default: return std::monostate();
    }
}

// The prefixes every document the writer makes declares on its root (where a declaration of
// one more time would be a duplicate attribute).
bool isRootPrefix(QStringView prefix, QStringView ns) {
    // Prefix and namespace must both match: content that binds xsd to another namespace still
    // needs its own declaration, or its names would resolve to the root's binding.
    return (prefix == u"SOAP-ENV" && ns == ns::Envelope()) || (prefix == u"xsd" && ns == ns::XmlSchema()) ||
           (prefix == u"xsi" && ns == ns::XmlSchemaInstance());
}

// Tracks the default namespace itself, because declarations written as plain attributes are
// unknown to QXmlStreamWriter. The buffer and the class registry are not owned and must outlive
// the writer.
class Writer {
public:
    Writer(QByteArray* out, const TRemotableClassRegistry& classes, bool encoded)
        : w_(out), classes_(classes), encoded_(encoded) {
        w_.setAutoFormatting(true);
    }

    QXmlStreamWriter& xml() { return w_; }

    // Namespace declarations go out as attributes: the writer escapes attribute values, not the
    // namespaces it declares itself, and a namespace holds a host from the settings.
    void declareNamespace(const QString& ns, const QString& prefix = {}) {
        // Works only while the start tag is open, so it has to be called before any text or child
        // is written.
        w_.writeAttribute(prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix, ns);
    }

    void start(const QString& name, const QString& ns) {
        w_.writeStartElement(name);
        // Under a parent in urn:a, a child in urn:a gets no declaration, while a child with an
        // empty namespace gets an empty xmlns that cancels the inherited one. The push happens
        // either way, so that end can always pop.
        if (ns != defaultNs_.back()) declareNamespace(ns);
        defaultNs_.push_back(ns);
    }
    void end() {
        w_.writeEndElement();
        defaultNs_.pop_back();
    }

    // The elements of a record (or the parameters of an operation, whose list item names come
    // from its parameter registrations).
    void writeContent(const TRemotable& record, const OperationInfo* operation = nullptr) {
        for (std::size_t i = 0; i < record.classInfo().fields().size(); ++i) writeField(record, i, operation);
    }

    void writeField(const TRemotable& record, std::size_t i, const OperationInfo* operation = nullptr) {
        const TypeInfo& cls = record.classInfo();
        const ElementInfo& e = cls.fields()[i];
        const TRemotable::Field& f = record.field(i);
        // A required element that was never assigned passes this test and is written with its
        // default value or as nil.
        if (e.has(Out) || (e.has(Optional) && !f.specified)) return;
        const QString ns = encoded_ || e.has(Unqualified) ? QString() : cls.ns;
        QString itemName = classes_.arrayItemName(cls, e.name);
        // For parameters the registration wins even when its item name is empty; writeList then
        // derives a name from the item type.
        if (operation)
            if (const ParamRegistration* r = operation->registration(e.name)) itemName = r->arrayItemName;
        writeElement(e, f, ns, itemName);
    }

private:
    void writeNil(const QString& name, const QString& ns) {
        start(name, ns);
        w_.writeAttribute(ns::XmlSchemaInstance(), QStringLiteral("nil"), QStringLiteral("true"));
        end();
    }

    void writeText(const QString& text) {
        // A carriage return must travel as a reference, or the reader turns it into a line feed.
        const QStringList parts = text.split(u'\r');
        // Each gap between two parts stands for one carriage return: a, CR, LF, b splits into "a"
        // and LF plus "b", with one reference written between them. Empty parts write nothing, so
        // leading, trailing and doubled returns survive.
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) w_.writeEntityReference(QStringLiteral("#13"));
            if (!parts[i].isEmpty()) w_.writeCharacters(parts[i]);
        }
    }

    void writeTypeAttribute(const QString& type) {
        w_.writeAttribute(ns::XmlSchemaInstance(), QStringLiteral("type"), type);
    }

    void writeTypeAttribute(const ElementInfo& e) {
        if (isPrimitive(e.kind)) {
            writeTypeAttribute(QStringLiteral("xsd:") + xsTypeName(e.kind, e.type));
        } else {
            // NS2 is declared on the very element that uses it, so a nested element can bind the
            // same prefix to another namespace.
            declareNamespace(e.type->ns, QStringLiteral("NS2"));
            writeTypeAttribute(QStringLiteral("NS2:") + e.type->xmlName);
        }
    }

    void writeElement(const ElementInfo& e, const TRemotable::Field& f, const QString& ns, const QString& itemName) {
        if (f.nil) return writeNil(e.name, ns);
        if (e.kind == XSKind::List) return writeList(e, f, ns, itemName);
        // A Value may hold a unique_ptr and cannot be copied, so value below refers either to the
        // field or to this local, which has to live until the element is written.
        const TRemotable::Value fallback = f.specified ? TRemotable::Value() : defaultValue(e);
        const TRemotable::Value& value = f.specified ? f.value : fallback;
        if (const auto* record = std::get_if<std::unique_ptr<TRemotable>>(&value)) {
            start(e.name, ns);
            if (encoded_) writeTypeAttribute(e);
            writeContent(**record);
            return end();
        }
        // A variant takes its own path because it names its actual type in both message styles,
        // not only in the encoded one.
        if (const auto* variant = std::get_if<QVariant>(&value)) return writeVariant(e.name, ns, *variant);
        // Has to come before the monostate test, so that an unassigned document becomes an empty
        // element instead of nil, and before writeText, which would escape the markup.
        if (e.kind == XSKind::XmlDocument) return writeDocument(e, std::get_if<QString>(&value), ns);
        if (std::holds_alternative<std::monostate>(value)) return writeNil(e.name, ns);
        start(e.name, ns);
        if (encoded_) writeTypeAttribute(e);
        writeText(valueText(value));
        end();
    }

    void writeVariant(const QString& name, const QString& ns, const QVariant& v) {
        if (v.isNull()) return writeNil(name, ns);
        start(name, ns);
        // This content brings along the attributes it was read with, including any xsi:type, so
        // adding one here could duplicate it.
        if (v.metaType() == QMetaType::fromType<TXSAnyContent>()) {
            writeAnyContent(v.value<TXSAnyContent>());
            return end();
        }
        writeTypeAttribute(variantType(v));
        writeText(variantText(v));
        end();
    }

    // A list Ids holding the ints 1 and 2, with no item name registered, becomes an Ids element
    // around two int elements. Unbounded, it becomes two Ids elements with nothing around them,
    // and an empty list then writes nothing at all.
    void writeList(const ElementInfo& e, const TRemotable::Field& f, const QString& ns, QString itemName) {
        const bool unbounded = e.has(Unbounded);
        if (itemName.isEmpty())
            itemName = unbounded ? e.name : e.itemType ? e.itemType->xmlName : xsTypeName(e.itemKind, nullptr);
        // Wrapped items take the namespace of the list's type, which may differ from that of the
        // wrapper; start then declares it on each item.
        const QString itemNs = unbounded || encoded_ ? ns : e.type ? e.type->ns : ns;
        if (!unbounded) {
            start(e.name, ns);
            if (encoded_) writeTypeAttribute(e);
        }
        for (const TRemotable::Value& item : f.items) {
            if (const auto* record = std::get_if<std::unique_ptr<TRemotable>>(&item)) {
                start(itemName, itemNs);
                writeContent(**record);
                end();
            } else if (const auto* variant = std::get_if<QVariant>(&item)) {
                writeVariant(itemName, itemNs, *variant);
            } else if (std::holds_alternative<std::monostate>(item)) {
                writeNil(itemName, itemNs);
            } else {
                start(itemName, itemNs);
                writeText(valueText(item));
                end();
            }
        }
        if (!unbounded) end();
    }

    // anyType content as it was read, inside the element being written: the namespaces it was read
    // with and its attributes go on that element, then its children as they came, each top one
    // with its default namespace stated (the element written may have another).
    void writeAnyContent(const TXSAnyContent& content) {
        QXmlStreamReader reader(content.xml);
        while (!reader.isStartElement() && !reader.atEnd()) reader.readNext();
        // Attributes and text may use these prefixes, so they are declared first. The default
        // namespace is left out because start may already have written an xmlns on this element.
        for (const QXmlStreamNamespaceDeclaration& d : reader.namespaceDeclarations())
            if (!d.prefix().isEmpty() && !isRootPrefix(d.prefix(), d.namespaceUri()))
                declareNamespace(d.namespaceUri().toString(), d.prefix().toString());
        for (const QXmlStreamAttribute& a : reader.attributes())
            if (a.qualifiedName() != u"id") w_.writeAttribute(a.qualifiedName().toString(), a.value().toString());
        // The depth counts the outer element as 1, so its children open at 2. Its own end tag
        // brings the depth to 0 and is not copied, since the caller's end closes that element.
        for (int depth = 1; depth > 0 && reader.readNext() != QXmlStreamReader::EndDocument && !reader.hasError();) {
            if (reader.isEndElement() && --depth == 0) break;
            w_.writeCurrentToken(reader);
            if (!reader.isStartElement()) continue;
            const auto ownDefault = [&] {
                const auto& declared = reader.namespaceDeclarations();
                return std::any_of(declared.begin(), declared.end(), [](const auto& d) { return d.prefix().isEmpty(); });
            };
            // A top child with neither a prefix nor its own xmlns inherited its namespace from a
            // declaration that was not copied, so it is stated here, while the child's start tag
            // is still open.
            if (++depth == 2 && reader.prefix().isEmpty() && !ownDefault()) declareNamespace(reader.namespaceUri().toString());
        }
    }

    // The embedded document, inside the element that refers to the XML Schema element.
    void writeDocument(const ElementInfo& e, const QString* document, const QString& ns) {
        start(e.name, e.has(Reference) ? ns::XmlSchema() : ns);
        if (document) {
            QXmlStreamReader reader(*document);
            // An XML declaration or DTD may not stand inside an element. The end-of-document token
            // must not be forwarded either, as it would close every element still open in the
            // envelope.
            while (reader.readNext() != QXmlStreamReader::EndDocument && !reader.hasError())
                if (!reader.isStartDocument() && !reader.isDTD()) w_.writeCurrentToken(reader);
        }
        end();
    }

    QXmlStreamWriter w_;
    const TRemotableClassRegistry& classes_;
    const bool encoded_;
    // The bottom entry means no default namespace and is never popped while start and end are
    // paired, so back() always has an entry.
    std::vector<QString> defaultNs_{QString()};
};

}  // namespace

QByteArray requestEnvelope(const InterfaceInfo& intf, const OperationInfo& operation, const TRemotable& parameters,
                           const TRemotableClassRegistry& classes) {
    QByteArray out;
    const bool encoded = !intf.document();
    Writer writer(&out, classes, encoded);
    QXmlStreamWriter& w = writer.xml();
    w.writeStartDocument();
    // Declarations made before the first start element are held back and written on it, here the
    // Envelope.
    w.writeNamespace(ns::Envelope(), QStringLiteral("SOAP-ENV"));
    w.writeNamespace(ns::XmlSchema(), QStringLiteral("xsd"));
    w.writeNamespace(ns::XmlSchemaInstance(), QStringLiteral("xsi"));
    w.writeStartElement(ns::Envelope(), QStringLiteral("Envelope"));
    w.writeStartElement(ns::Envelope(), QStringLiteral("Body"));
    if (encoded) {
        w.writeAttribute(ns::Envelope(), QStringLiteral("encodingStyle"), ns::Encoding());
        // Opened without start, so the default namespace stays empty and the unqualified
        // parameters need no xmlns. For the same reason it is closed with writeEndElement: end
        // would pop the stack's bottom entry.
        w.writeStartElement(QStringLiteral("NS1:") + operation.name);
        writer.declareNamespace(intf.ns, QStringLiteral("NS1"));
        writer.writeContent(parameters, &operation);
        w.writeEndElement();
    } else {
        // Makes the interface's namespace the default, so parameters in that namespace carry no
        // declaration of their own.
        writer.start(operation.name, intf.ns);
        writer.writeContent(parameters, &operation);
        writer.end();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

namespace {

// A document of one root element that write() adds.
template <typename Write>
QByteArray document(const TRemotableClassRegistry& classes, Write write) {
    QByteArray out;
    Writer writer(&out, classes, false);
    QXmlStreamWriter& w = writer.xml();
    w.writeStartDocument();
    w.writeNamespace(ns::XmlSchema(), QStringLiteral("xsd"));
    w.writeNamespace(ns::XmlSchemaInstance(), QStringLiteral("xsi"));
    // The callback may open only one top element, which becomes the root and receives the prefixes
    // queued above.
    write(writer);
    w.writeEndDocument();
    return out;
}

}  // namespace

QByteArray recordDocument(const TRemotable& record, const TRemotableClassRegistry& classes) {
    return document(classes, [&](Writer& writer) {
        writer.start(record.classInfo().xmlName, record.classInfo().ns);
        writer.writeContent(record);
        writer.end();
    });
}

// The index must be below the number of the record's fields; writeField uses it unchecked.
QByteArray elementDocument(const TRemotable& record, std::size_t index, const TRemotableClassRegistry& classes) {
    return document(classes, [&](Writer& writer) { writer.writeField(record, index); });
}

QByteArray responseDocument(const TRemotable& response, const TRemotableClassRegistry& classes) {
    // One field that is assigned is written alone. Two fields, or a single unassigned one, give
    // the whole record, so the document still has a root element when no result came.
    const bool resultAlone = response.classInfo().fields().size() == 1 && response.field(0).specified;
    return resultAlone ? elementDocument(response, 0, classes) : recordDocument(response, classes);
}

}  // namespace platform::soap

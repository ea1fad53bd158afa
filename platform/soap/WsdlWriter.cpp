/*
 * Builds a WSDL 1.1 document from a registered interface in two phases. The first walks the
 * operations and gathers schema text and a prefix for each namespace in two maps; asking for a
 * type's name is also what defines the type. The second writes the root with the gathered
 * prefixes, then types, messages, port type, binding and service, which refer to one another by
 * names composed alike on both sides. Two properties of the interface steer both phases: encoded_
 * picks rpc/encoded over document/literal, and a suffix of the name picks the plain HTTP GET or
 * POST form.
 */
#include "platform/soap/WsdlWriter.h"

#include "platform/soap/Deserializer.h"
#include "platform/soap/InvRegistry.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/RemClassRegistry.h"

#include <QMap>
#include <QSet>
#include <QXmlStreamWriter>

namespace platform::soap {

namespace {

QString wsdlNs() { return QStringLiteral("http://schemas.xmlsoap.org/wsdl/"); }
QString soapBindingNs() { return QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/"); }
QString httpBindingNs() { return QStringLiteral("http://schemas.xmlsoap.org/wsdl/http/"); }
// WSDL names a transport by URI; this one is the identifier of SOAP over HTTP, not an address to
// fetch.
QString soapHttpTransport() { return QStringLiteral("http://schemas.xmlsoap.org/soap/http"); }

// The XML Schema of one namespace: its named types and global elements, as written text.
struct Schema {
    // Declarations in the order writeTypes joins them. An entry is empty while recordType is still
    // defining that record.
    QStringList types;
    // Keeps a name from being defined twice. Global elements enter as "element " plus their name,
    // because XML Schema lets a type and an element share a name.
    QSet<QString> typeNames;
};

// Good for one document: the maps only grow, and a second write would append the operation
// elements again. It keeps references, so the interface and the registry must outlive it.
class WsdlBuilder {
public:
    WsdlBuilder(const InterfaceInfo& intf, const TRemotableClassRegistry& classes)
        : intf_(intf), classes_(classes), encoded_(!intf.document()) {
        // Reserves ns0 for the interface's own namespace before a type can claim it.
        prefix(intf.ns);
    }

    QByteArray write(const QString& address) {
        for (const OperationInfo& op : intf_.operations) {
            // Called for its side effect: the returned name is dropped, but the type, the types
            // nested in it and their prefixes are now registered. Out parameters are included,
            // since the answer carries them.
            for (const ElementInfo& p : op.parameters.elements) typeOf(p, registeredItemName(op, p));
            if (op.hasResult) typeOf(op.result, registeredItemName(op, op.result));
            // The plain HTTP forms answer with the record as the root of the document, so the
            // message part needs a global element to point at.
            if (plain() && op.hasResult && op.result.type && op.result.type->isComplex()) globalElement(*op.result.type);
            // A document/literal message is one wrapper element named after the operation: GetRate
            // for the request, GetRateResponse for the answer. writeMessages composes the same two
            // names.
            if (!encoded_ && !plain()) {
                addOperationElement(op.name, op, false);
                addOperationElement(op.name + QStringLiteral("Response"), op, true);
            }
        }
        QByteArray out;
        QXmlStreamWriter w(&out);
        w.setAutoFormatting(true);
        w.writeStartDocument();
        // Namespaces written before the first element are declared on that element, and the writer
        // then uses these prefixes for the names below it.
        w.writeNamespace(wsdlNs(), QStringLiteral("wsdl"));
        w.writeNamespace(soapBindingNs(), QStringLiteral("soap"));
        w.writeNamespace(httpBindingNs(), QStringLiteral("http"));
        w.writeNamespace(ns::XmlSchema(), QStringLiteral("xsd"));
        w.writeStartElement(wsdlNs(), QStringLiteral("definitions"));
        w.writeAttribute(QStringLiteral("name"), intf_.name);
        w.writeAttribute(QStringLiteral("targetNamespace"), intf_.ns);
        // These prefixes occur inside attribute values such as type="ns0:Rate", where the writer
        // does not look for namespaces, so they are declared by hand. A prefix first handed out
        // after this loop would not be declared on the root.
        for (auto p = prefixes_.cbegin(); p != prefixes_.cend(); ++p)
            w.writeAttribute(QStringLiteral("xmlns:") + p.value(), p.key());
        writeTypes(w);
        writeMessages(w);
        writePortType(w);
        writeBinding(w);
        writeService(w, address);
        w.writeEndElement();
        w.writeEndDocument();
        return out;
    }

private:
    // Only the end of the interface name decides, so renaming an interface can change its binding
    // and the shape of its messages.
    bool plain() const { return intf_.name.endsWith(u"HttpGet") || intf_.name.endsWith(u"HttpPost"); }

    QString prefix(const QString& ns) {
        QString& p = prefixes_[ns];
        // The lookup above has already inserted the entry, hence the minus one: the first
        // namespace makes the size 1 and gets ns0, the second ns1. A prefix never changes
        // afterwards, so names already placed in schema text stay valid.
        if (p.isEmpty()) p = QStringLiteral("ns%1").arg(prefixes_.size() - 1);
        return p;
    }

    QString qname(const QString& ns, const QString& name) { return prefix(ns) + u':' + name; }

    // An empty result means that no item name was registered, and itemNameOf then falls back to
    // its own rules.
    static QString registeredItemName(const OperationInfo& op, const ElementInfo& e) {
        const ParamRegistration* r = op.registration(e.name);
        return r ? r->arrayItemName : QString();
    }

    // The item element name of a list as the serializer writes it.
    static QString itemNameOf(const ElementInfo& e, const QString& registered) {
        // The most specific name wins: a registered one, then the list's own element name if items
        // repeat without a wrapper, then the name of the item type, such as "string".
        if (!registered.isEmpty()) return registered;
        if (e.has(Unbounded)) return e.name;
        return e.itemType ? e.itemType->xmlName : xsTypeName(e.itemKind, nullptr);
    }

    QString primitiveType(XSKind kind) {
        // A byte stream refers to a named type over base64Binary, which is added to the schema of
        // the message namespace on first use.
        if (kind == XSKind::ByteStream) {
            addSimpleType(ns::Message(), QStringLiteral("StreamBody"),
                          QStringLiteral("<xsd:restriction base=\"xsd:base64Binary\"/>"));
            return qname(ns::Message(), QStringLiteral("StreamBody"));
        }
        return QStringLiteral("xsd:") + xsTypeName(kind, nullptr);
    }

    // The qualified XML Schema type of an element's content, defining it where needed.
    QString typeOf(const ElementInfo& e, const QString& registeredItem = {}) {
        switch (e.kind) {
        case XSKind::Record: return recordType(*e.type);
        case XSKind::Enumeration:
        case XSKind::Text: return simpleType(*e.type);
        case XSKind::List: return listType(e, registeredItem);
        // There is no name to return: elementDecl handles this kind before it asks for a type and
        // declares the content inline.
        case XSKind::XmlDocument: return {};
        default: return primitiveType(e.kind);
        }
    }

    QString itemTypeOf(const ElementInfo& e) {
        if (e.itemType) return e.itemType->isComplex() ? recordType(*e.itemType) : simpleType(*e.itemType);
        return primitiveType(e.itemKind);
    }

    QString simpleType(const TypeInfo& type) {
        // A type without values ends as a bare restriction of string. Enumeration values are
        // escaped because writeTypes later parses this text as XML.
        QString body = QStringLiteral("<xsd:restriction base=\"xsd:string\">");
        for (const QString& v : type.values) body += QStringLiteral("<xsd:enumeration value=\"%1\"/>").arg(v.toHtmlEscaped());
        addSimpleType(type.ns, type.xmlName, body + QStringLiteral("</xsd:restriction>"));
        return qname(type.ns, type.xmlName);
    }

    // The first definition of a name in a namespace stays and later ones are dropped. The body
    // goes in as markup, so the caller has to escape its values.
    void addSimpleType(const QString& ns, const QString& name, const QString& body) {
        Schema& s = schemas_[ns];
        if (s.typeNames.contains(name)) return;
        s.typeNames.insert(name);
        // Passing both arguments in one call replaces both markers in a single pass; with chained
        // calls, a "%1" inside the body would be replaced too.
        s.types << QStringLiteral("<xsd:simpleType name=\"%1\">%2</xsd:simpleType>").arg(name, body);
    }

    QString recordType(const TypeInfo& type) {
        // An element twin has no type of its own in the schema; it resolves to its data class, in
        // the namespace of that class.
        const TypeInfo& data = type.dataClass ? *type.dataClass : type;
        const QString name = qname(data.ns, data.xmlName);
        Schema& s = schemas_[data.ns];
        if (s.typeNames.contains(data.xmlName)) return name;
        // Entered before the fields are visited, so a record that contains itself, directly or
        // through others, finds its name here and the recursion ends.
        s.typeNames.insert(data.xmlName);
        const qsizetype at = s.types.size();
        s.types << QString();  // its place, kept while nested types are defined
        QString body;
        for (const ElementInfo& e : data.fields()) body += elementDecl(e, classes_.arrayItemName(data, e.name));
        // Filled in by index because nested types were appended meanwhile. For Order holding Item
        // in the same namespace, the list goes from one empty entry to empty, Item and then to
        // Order, Item.
        schemas_[data.ns].types[at] =
            QStringLiteral("<xsd:complexType name=\"%1\"><xsd:sequence>%2</xsd:sequence></xsd:complexType>")
                .arg(data.xmlName, body);
        return name;
    }

    // The global element of a record type (the element twin's element); its name.
    QString globalElement(const TypeInfo& type) {
        const QString key = QStringLiteral("element ") + type.xmlName;
        Schema& s = schemas_[type.ns];
        if (!s.typeNames.contains(key)) {
            s.typeNames.insert(key);
            // The element takes the name and namespace of the type passed in, while its type
            // attribute names the data class.
            s.types << QStringLiteral("<xsd:element name=\"%1\" type=\"%2\"/>").arg(type.xmlName, recordType(type));
        }
        return type.xmlName;
    }

    // A list type: the registered list type when its items carry the type's usual name, else a
    // type of its own named after the item element.
    QString listType(const ElementInfo& e, const QString& registeredItem) {
        const QString item = itemNameOf(e, registeredItem);
        // Without a wrapping element there is no list type to define; elementDecl puts maxOccurs
        // on the element and needs only the item's type.
        if (e.has(Unbounded)) return itemTypeOf(e);
        const QString ns = e.type ? e.type->ns : ns::Arrays();
        const QString usual = e.itemType ? e.itemType->xmlName : xsTypeName(e.itemKind, nullptr);
        QString name = e.type ? e.type->xmlName : QStringLiteral("ArrayOf") + usual;
        // The item element's name is part of the type, so lists that differ in it need separate
        // types: an unregistered list of strings is ArrayOfstring, and with items named Id it is
        // ArrayOfstring_Id.
        if (item != usual) name += u'_' + item;
        // Resolved before the name is checked: an item record that holds this same list defines
        // the list on the way, and the check below then finds it.
        const QString itemType = itemTypeOf(e);
        Schema& s = schemas_[ns];
        if (!s.typeNames.contains(name)) {
            s.typeNames.insert(name);
            const QString nillable = isNillableItem(e.itemKind) ? QStringLiteral(" nillable=\"true\"") : QString();
            // Also in rpc/encoded messages: a sequence describes the items as they travel, and
            // a reader of the description needs no copy of the SOAP-encoding schema.
            s.types << QStringLiteral("<xsd:complexType name=\"%1\"><xsd:sequence><xsd:element name=\"%2\" type=\"%3\" "
                                          "minOccurs=\"0\" maxOccurs=\"unbounded\"%4/></xsd:sequence></xsd:complexType>")
                               .arg(name, item, itemType, nillable);
        }
        return qname(ns, name);
    }

    QString elementDecl(const ElementInfo& e, const QString& registeredItem) {
        if (e.kind == XSKind::XmlDocument)
            return QStringLiteral("<xsd:element name=\"%1\" minOccurs=\"0\"><xsd:complexType><xsd:sequence>"
                                  "<xsd:any processContents=\"lax\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>"
                                  "</xsd:sequence></xsd:complexType></xsd:element>")
                .arg(e.name);
        QString attrs;
        if (e.has(Optional) || e.has(Unbounded)) attrs += QStringLiteral(" minOccurs=\"0\"");
        if (e.has(Unbounded)) attrs += QStringLiteral(" maxOccurs=\"unbounded\"");
        // Beyond the explicit flag, a required element whose unassigned value has no plain form
        // must admit nil. A required date-time is therefore nillable, while an optional one is
        // simply left out.
        if (e.has(Nillable) || (!e.has(Optional) && !isPlainValue(e))) attrs += QStringLiteral(" nillable=\"true\"");
        // Not needed for encoded interfaces, whose schemas already default to unqualified
        // elements.
        if (e.has(Unqualified) && !encoded_) attrs += QStringLiteral(" form=\"unqualified\"");
        return QStringLiteral("<xsd:element name=\"%1\" type=\"%2\"%3/>").arg(e.name, typeOf(e, registeredItem), attrs);
    }

    // Whether a never-assigned required element has a plain value (else the serializer writes nil).
    static bool isPlainValue(const ElementInfo& e) {
        switch (e.kind) {
        case XSKind::Record:
        case XSKind::Decimal:
        case XSKind::DateTime:
        case XSKind::AnyType:
        case XSKind::XmlDocument: return false;
        // Strings, lists, streams and enumerations land here along with the numbers, so they are
        // nillable only when flagged.
        default: return true;
        }
    }

    // Appends without a check for duplicates, so it must run once per operation and direction. The
    // body is complete before the append, which puts newly defined types of this namespace ahead
    // of the element.
    void addOperationElement(const QString& name, const OperationInfo& op, bool response) {
        QString body;
        if (response) {
            for (const ElementInfo& e : responseElements(intf_, op)) body += elementDecl(e, registeredItemName(op, e));
        } else {
            for (const ElementInfo& p : op.parameters.elements)
                if (!p.has(Out)) body += elementDecl(p, registeredItemName(op, p));
        }
        schemas_[intf_.ns].types << QStringLiteral("<xsd:element name=\"%1\"><xsd:complexType><xsd:sequence>%2"
                                                   "</xsd:sequence></xsd:complexType></xsd:element>")
                                        .arg(name, body);
    }

    void writeTypes(QXmlStreamWriter& w) {
        // The schemas are written as text into a document of their own first, so that the
        // prefixes they use are declared on the root.
        w.writeStartElement(wsdlNs(), QStringLiteral("types"));
        for (auto s = schemas_.cbegin(); s != schemas_.cend(); ++s) {
            // The reader below parses this text on its own, without the WSDL root around it, so
            // the xsd prefix has to be declared here as well.
            QString text = QStringLiteral("<xsd:schema xmlns:xsd=\"%1\"").arg(ns::XmlSchema());
            for (auto p = prefixes_.cbegin(); p != prefixes_.cend(); ++p)
                text += QStringLiteral(" xmlns:%1=\"%2\"").arg(p.value(), p.key().toHtmlEscaped());
            text += QStringLiteral(" targetNamespace=\"%1\" elementFormDefault=\"%2\">")
                        .arg(s.key().toHtmlEscaped(), encoded_ ? QStringLiteral("unqualified") : QStringLiteral("qualified"));
            // A reference into another namespace is valid only with an import. Every other schema
            // is imported, whether used or not; the schema's own namespace is left out because XML
            // Schema forbids importing it.
            for (auto other = schemas_.cbegin(); other != schemas_.cend(); ++other)
                if (other.key() != s.key())
                    text += QStringLiteral("<xsd:import namespace=\"%1\"/>").arg(other.key().toHtmlEscaped());
            text += s.value().types.join(QString()) + QStringLiteral("</xsd:schema>");
            QXmlStreamReader r(text);
            while (r.readNext() != QXmlStreamReader::EndDocument && !r.hasError())
                if (!r.isStartDocument()) w.writeCurrentToken(r);
        }
        w.writeEndElement();
    }

    void writeMessages(QXmlStreamWriter& w) {
        for (const OperationInfo& op : intf_.operations) {
            for (const bool response : {false, true}) {
                w.writeStartElement(wsdlNs(), QStringLiteral("message"));
                w.writeAttribute(QStringLiteral("name"), messageName(op, response));
                // Document/literal has one part that names the wrapper element. The other forms
                // list typed parts: the result alone for a plain HTTP answer, and otherwise one
                // part per value.
                if (!encoded_ && !plain()) {
                    writePart(w, QStringLiteral("parameters"), QStringLiteral("element"),
                              qname(intf_.ns, op.name + (response ? QStringLiteral("Response") : QString())));
                } else if (response && plain()) {
                    // An operation without a result still gets its message, with no part in it,
                    // because the port type refers to it.
                    if (op.hasResult) writePart(w, QStringLiteral("Body"), op.result);
                } else if (response) {
                    // The result first, then the out parameters (SOAP 1.1 rpc accessors).
                    for (const ElementInfo& e : responseElements(intf_, op)) writePart(w, e.name, e);
                } else {
                    for (const ElementInfo& p : op.parameters.elements)
                        if (!p.has(Out)) writePart(w, p.name, p);
                }
                w.writeEndElement();
            }
        }
    }

    void writePart(QXmlStreamWriter& w, const QString& name, const ElementInfo& e) {
        // The plain-HTTP variants answer with the result element as a document's root.
        if (plain() && e.type && e.type->isComplex())
            return writePart(w, name, QStringLiteral("element"), qname(e.type->ns, globalElement(*e.type)));
        // Other values have no global element, so the part names their type instead.
        writePart(w, name, QStringLiteral("type"), typeOf(e));
    }

    static void writePart(QXmlStreamWriter& w, const QString& name, const QString& kind, const QString& value) {
        // The writer leaves an empty element's tag open until the next item, so the attributes
        // that follow still belong to it.
        w.writeEmptyElement(wsdlNs(), QStringLiteral("part"));
        w.writeAttribute(QStringLiteral("name"), name);
        w.writeAttribute(kind, value);
    }

    // Shared by the messages and the port type, so that their references match.
    static QString messageName(const OperationInfo& op, bool response) {
        return op.name + (response ? QStringLiteral("Out") : QStringLiteral("In"));
    }

    void writePortType(QXmlStreamWriter& w) {
        w.writeStartElement(wsdlNs(), QStringLiteral("portType"));
        w.writeAttribute(QStringLiteral("name"), intf_.name);
        for (const OperationInfo& op : intf_.operations) {
            w.writeStartElement(wsdlNs(), QStringLiteral("operation"));
            w.writeAttribute(QStringLiteral("name"), op.name);
            // In WSDL 1.1 the order carries meaning: input before output declares a request with a
            // response, the reverse a solicited one.
            w.writeEmptyElement(wsdlNs(), QStringLiteral("input"));
            w.writeAttribute(QStringLiteral("message"), qname(intf_.ns, messageName(op, false)));
            w.writeEmptyElement(wsdlNs(), QStringLiteral("output"));
            w.writeAttribute(QStringLiteral("message"), qname(intf_.ns, messageName(op, true)));
            w.writeEndElement();
        }
        w.writeEndElement();
    }

    void writeBinding(QXmlStreamWriter& w) {
        w.writeStartElement(wsdlNs(), QStringLiteral("binding"));
        w.writeAttribute(QStringLiteral("name"), intf_.name + QStringLiteral("Binding"));
        w.writeAttribute(QStringLiteral("type"), qname(intf_.ns, intf_.name));
        if (plain()) {
            w.writeEmptyElement(httpBindingNs(), QStringLiteral("binding"));
            w.writeAttribute(QStringLiteral("verb"), intf_.name.endsWith(u"HttpGet") ? QStringLiteral("GET") : QStringLiteral("POST"));
        } else {
            w.writeEmptyElement(soapBindingNs(), QStringLiteral("binding"));
            w.writeAttribute(QStringLiteral("transport"), soapHttpTransport());
            w.writeAttribute(QStringLiteral("style"), encoded_ ? QStringLiteral("rpc") : QStringLiteral("document"));
        }
        for (const OperationInfo& op : intf_.operations) {
            w.writeStartElement(wsdlNs(), QStringLiteral("operation"));
            w.writeAttribute(QStringLiteral("name"), op.name);
            if (plain()) {
                w.writeEmptyElement(httpBindingNs(), QStringLiteral("operation"));
                // Relative to the address that writeService puts on the port.
                w.writeAttribute(QStringLiteral("location"), u'/' + op.name);
            } else {
                w.writeEmptyElement(soapBindingNs(), QStringLiteral("operation"));
                w.writeAttribute(QStringLiteral("soapAction"), intf_.soapActionOf(op.name));
                w.writeAttribute(QStringLiteral("style"), encoded_ ? QStringLiteral("rpc") : QStringLiteral("document"));
            }
            for (const bool response : {false, true}) {
                w.writeStartElement(wsdlNs(), response ? QStringLiteral("output") : QStringLiteral("input"));
                writeBody(w, response);
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }

    void writeBody(QXmlStreamWriter& w, bool response) {
        if (plain()) {
            if (response) {
                // This namespace is not declared on the root; the writer adds a declaration by
                // itself where it is used.
                w.writeEmptyElement(QStringLiteral("http://schemas.xmlsoap.org/wsdl/mime/"), QStringLiteral("mimeXml"));
                // Must equal the part name that writeMessages gives the plain HTTP answer.
                w.writeAttribute(QStringLiteral("part"), QStringLiteral("Body"));
            } else if (intf_.name.endsWith(u"HttpGet")) {
                w.writeEmptyElement(httpBindingNs(), QStringLiteral("urlEncoded"));
            } else {
                w.writeEmptyElement(QStringLiteral("http://schemas.xmlsoap.org/wsdl/mime/"), QStringLiteral("content"));
                w.writeAttribute(QStringLiteral("type"), QStringLiteral("application/x-www-form-urlencoded"));
            }
            return;
        }
        w.writeEmptyElement(soapBindingNs(), QStringLiteral("body"));
        if (encoded_) {
            w.writeAttribute(QStringLiteral("use"), QStringLiteral("encoded"));
            // An rpc message wraps its values in an element named after the operation, and this
            // attribute supplies that element's namespace. In the literal form the global element
            // already carries its own.
            w.writeAttribute(QStringLiteral("namespace"), intf_.ns);
            w.writeAttribute(QStringLiteral("encodingStyle"), ns::Encoding());
        } else {
            w.writeAttribute(QStringLiteral("use"), QStringLiteral("literal"));
        }
    }

    void writeService(QXmlStreamWriter& w, const QString& address) {
        w.writeStartElement(wsdlNs(), QStringLiteral("service"));
        w.writeAttribute(QStringLiteral("name"), intf_.name + QStringLiteral("Service"));
        w.writeStartElement(wsdlNs(), QStringLiteral("port"));
        w.writeAttribute(QStringLiteral("name"), intf_.name + QStringLiteral("Port"));
        // Has to match the name that writeBinding composes.
        w.writeAttribute(QStringLiteral("binding"), qname(intf_.ns, intf_.name + QStringLiteral("Binding")));
        // The address extension must come from the same family as the binding, HTTP or SOAP.
        w.writeEmptyElement(plain() ? httpBindingNs() : soapBindingNs(), QStringLiteral("address"));
        w.writeAttribute(QStringLiteral("location"), address);
        w.writeEndElement();
        w.writeEndElement();
    }

    const InterfaceInfo& intf_;
    const TRemotableClassRegistry& classes_;
    const bool encoded_;
    // Sorted by namespace, so declarations come out in that order and not by prefix number.
    QMap<QString, QString> prefixes_;  // namespace -> prefix
    // globalElement holds a reference into this map while nested types may add namespaces. QMap
    // leaves its entries in place on insertion; a QHash would not promise that.
    QMap<QString, Schema> schemas_;    // namespace -> schema
};

}  // namespace

QByteArray wsdlDocument(const InterfaceInfo& intf, const TRemotableClassRegistry& classes, const QString& address) {
    // The builder lives only for this expression, so its references cannot outlast the arguments.
    return WsdlBuilder(intf, classes).write(address);
}

}  // namespace platform::soap

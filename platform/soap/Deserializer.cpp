#include "platform/soap/Deserializer.h"

#include "platform/soap/InvRegistry.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/RemClassRegistry.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/SoapErrors.h"
#include "platform/soap/ValueQuote.h"
#include "platform/soap/XSAnyContent.h"

#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QDeadlineTimer>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

// Debug messages (skipped elements) show with QT_LOGGING_RULES="plant.soap.reader.debug=true".
Q_LOGGING_CATEGORY(lcSoapReader, "plant.soap.reader", QtInfoMsg)

namespace platform::soap {

namespace {

QString soap12Envelope() { return QStringLiteral("http://www.w3.org/2003/05/soap-envelope"); }

bool isEnvelopeNs(QStringView ns) { return ns == ns::Envelope() || ns == soap12Envelope(); }

// A failure of the reading itself, as opposed to a value that a record refuses.
class ReadError : public Exception {
    using Exception::Exception;
};

// An href="#id" of an rpc/encoded body: the element of owner (or, for item >= 0, that item of
// the list element) that the multi-reference with that id fills.
struct Reference {
    QString id;
    TRemotable* owner = nullptr;
    const ElementInfo* element = nullptr;
    qsizetype item = -1;
};

// The multi-references of an rpc/encoded body. Every element with an id is kept as a document
// of its own and read where an href names it, once per href: a record shared by several
// references is read into each. The characters read that way are bounded, and a reference
// that leads back to itself is refused.
struct Graph {
    QHash<QString, QString> fragments;  // id -> the element, with the namespaces in scope
    qint64 budget = 0;                  // characters of fragments that may still be read
    QStringList resolving;              // the ids being read, outermost first
};

// Elements deeper than the XML depth limit cannot nest references deeper than this either.
constexpr int kMaxReferenceDepth = 64;

// Attributes (namespace declarations included) one element may carry: far more than any
// contract's, far fewer than what makes a parser's duplicate check quadratic.
constexpr int kMaxAttributes = 1000;

// The first c from p on, or end.
template <typename Char>
const Char* findChar(const Char* p, const Char* end, Char c) {
    const Char* at = std::char_traits<Char>::find(p, std::size_t(end - p), c);  // memchr for bytes
    return at ? at : end;
}

// Refuses an element with more attributes than kMaxAttributes, before the XML parser sees it.
// A plain scan of the text: inside a tag, every '=' outside quotes is one attribute; comments,
// processing instructions and CDATA sections are passed over.
template <typename Char>
void checkAttributeCounts(const Char* p, const Char* end) {
    const auto find = [&](const char* what) {
        const qsizetype n = qsizetype(std::strlen(what));
        for (; p + n <= end; ++p)
            if (std::equal(what, what + n, p, [](char a, Char b) { return Char(a) == b; })) return void(p += n);
        p = end;
    };
    while (p < end) {
        p = findChar(p, end, Char('<'));
        if (p == end) return;
        ++p;
        if (p < end && *p == Char('?')) { find("?>"); continue; }
        if (end - p >= 3 && p[0] == Char('!') && p[1] == Char('-') && p[2] == Char('-')) { find("-->"); continue; }
        if (end - p >= 8 && p[0] == Char('!') && p[1] == Char('[')) { find("]]>"); continue; }
        if (p < end && *p == Char('/')) {  // an end tag: a name, no attributes
            p = findChar(p, end, Char('>'));
            continue;
        }
        int count = 0;
        for (; p < end && *p != Char('>'); ++p) {
            if (*p == Char('"') || *p == Char('\'')) {
                p = findChar(p + 1, end, *p);  // the closing quote
                if (p == end) return;
            } else if (*p == Char('=') && ++count > kMaxAttributes)
                throw ReadError(QStringLiteral("The XML cannot be read: an element carries more than %1 attributes").arg(kMaxAttributes));
        }
    }
}

// Whether the document's XML declaration names an encoding.
bool declaresEncoding(const QByteArray& xml) {
    return xml.startsWith("<?xml") && xml.left(xml.indexOf("?>")).contains("encoding");
}

bool hasByteOrderMark(const QByteArray& xml) {
    return xml.startsWith("\xEF\xBB\xBF") || xml.startsWith("\xFE\xFF") || xml.startsWith("\xFF\xFE");
}

class Reader {
public:
    // strict: an unknown element is an error instead of being skipped (parameters a caller wrote).
    // encoded: href/id multi-references are resolved (rpc/encoded messages only: in literal XML
    // "id" and "href" are names like any other).
    // deadline: what is left of the call's time limit, checked as the tokens are read.
    Reader(const QByteArray& xml, const QByteArray& charset, bool strict, bool encoded,
           const TRemotableClassRegistry* classes, QDeadlineTimer deadline = QDeadlineTimer::Forever)
        : strict_(strict), encoded_(encoded), classes_(classes), graph_(&ownGraph_), deadline_(deadline) {
        ownGraph_.budget = std::max<qint64>(8 * xml.size(), 16 << 20);
        const bool utf8 = charset.isEmpty() || charset.compare("utf-8", Qt::CaseInsensitive) == 0;
        if (!utf8 && !hasByteOrderMark(xml) && !declaresEncoding(xml)) {
            // Named only by the HTTP charset: decoded here, since the parser takes UTF-8 otherwise.
            QStringDecoder decode(charset.constData());
            if (!decode.isValid()) fail(QStringLiteral("its character set %1 is unknown").arg(quotedValue(QString::fromLatin1(charset))));
            decoded_ = decode(xml);
            if (decode.hasError()) fail(QStringLiteral("it holds bytes that are not %1 text").arg(QString::fromLatin1(charset)));
            const auto* text = reinterpret_cast<const char16_t*>(decoded_.utf16());
            checkAttributeCounts(text, text + decoded_.size());
            r_.addData(decoded_);
        } else {
            checkAttributeCounts(xml.constData(), xml.constData() + xml.size());
            input_ = xml;
            feed();
        }
    }

    // A reader of one multi-reference, sharing the graph of the body it belongs to.
    Reader(const QString& fragment, const Reader& body)
        : strict_(body.strict_), encoded_(true), classes_(body.classes_), operation_(body.operation_),
          operationRecords_(body.operationRecords_), graph_(body.graph_), deadline_(body.deadline_) {
        r_.addData(fragment);
    }

    void setOperation(const OperationInfo& operation, std::initializer_list<const TypeInfo*> records) {
        operation_ = &operation;
        operationRecords_.assign(records.begin(), records.end());
    }

    [[noreturn]] void fail(const QString& what) const {
        throw ReadError(QStringLiteral("The XML cannot be read: %1 (line %2)").arg(what).arg(r_.lineNumber()));
    }

    // The next token, refusing DTDs (and so entity declarations) and excessive nesting.
    QXmlStreamReader::TokenType next() {
        QXmlStreamReader::TokenType t = r_.readNext();
        while (t == QXmlStreamReader::Invalid && r_.error() == QXmlStreamReader::PrematureEndOfDocumentError &&
               fed_ < input_.size()) {
            feed();
            t = r_.readNext();
        }
        if (++tokens_ % 4096 == 0 && deadline_.hasExpired())
            throw ReadError(QStringLiteral("The time limit of the call passed while its answer was read (line %1)").arg(r_.lineNumber()));
        switch (t) {
        case QXmlStreamReader::DTD: fail(QStringLiteral("it declares a DTD, which is refused"));
        case QXmlStreamReader::EntityReference: fail(QStringLiteral("it refers to an undeclared entity"));
        case QXmlStreamReader::Invalid: fail(QStringLiteral("it is not well-formed XML: %1").arg(r_.errorString()));
        case QXmlStreamReader::StartElement:
            if (++depth_ > kMaxXmlDepth) fail(QStringLiteral("elements are nested deeper than %1").arg(kMaxXmlDepth));
            if (QXmlStreamNamespaceDeclarations declared = r_.namespaceDeclarations(); !declared.isEmpty())
                scope_.push_back({depth_, std::move(declared)});
            break;
        case QXmlStreamReader::EndElement:
            if (!scope_.empty() && scope_.back().depth == depth_) scope_.pop_back();
            --depth_;
            break;
        default: break;
        }
        return t;
    }

    // Moves to the next child element of the current one; false at the current element's end.
    bool nextChild() {
        // Text, comments and processing instructions between children are passed over. The
        // previous child must have been consumed up to its end tag, otherwise its end would be
        // taken for the parent's.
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

    // Moves to the first child of the envelope's body that is not a multi-reference (those are
    // kept for later); false when the root is no envelope.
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
        for (;;) {
            if (!nextChild()) fail(QStringLiteral("the body is empty"));
            if (!encoded_ || multiRefId().isEmpty()) return true;
            keepFragment();
        }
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
        // Must be called on a start tag. The loop runs until the level falls below that of this
        // element, so nested elements of the same name do not end it early.
        const int level = depth_;
        while (depth_ >= level) next();
    }

    // The text content of the current element (child elements are skipped).
    QString text() {
        QString out;
        for (;;) {
            switch (next()) {
            case QXmlStreamReader::Characters:
                // Mostly one piece: copied as it is, without the slack of a growing string.
                if (out.isEmpty()) out = r_.text().toString();
                else out += r_.text();
                break;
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
        copyUntilEnd(w, depth_);
        return out;
    }

    // The current element as a document of its own: the namespaces in scope declared on it, its
    // attributes and its content as written.
    QString elementXml() {
        QString out;
        QXmlStreamWriter w(&out);
        w.writeStartElement(r_.qualifiedName().toString());
        declareScope(w, 0);
        copyAttributes(w, r_.attributes());
        copyUntilEnd(w, depth_);
        w.writeEndElement();
        return out;
    }

    QStringView name() const { return r_.name(); }
    QStringView namespaceUri() const { return r_.namespaceUri(); }
    QStringView attribute(const QString& ns, const QString& name) const { return r_.attributes().value(ns, name); }
    QStringView attribute(const QString& name) const { return r_.attributes().value(name); }
    bool isNil() const {
        if (r_.attributes().isEmpty()) return false;
        const QStringView nil = attribute(ns::XmlSchemaInstance(), QStringLiteral("nil")).trimmed();
        return nil == u"true" || nil == u"1";
    }
    // The local part of xsi:type.
    QString xsiType() const {
        const QStringView type = attribute(ns::XmlSchemaInstance(), QStringLiteral("type")).trimmed();
        return type.mid(type.indexOf(u':') + 1).toString();
    }

    // Reads the elements of a record.
    void readContent(TRemotable& record) {
        const TypeInfo& cls = record.classInfo();
        int from = 0;  // elements come in wire order: the next one is looked for first
        while (nextChild()) {
            const int i = cls.indexOf(r_.name(), from);
            if (i >= 0) {
                from = i + 1;
                readElement(record, cls.fields()[static_cast<std::size_t>(i)]);
                continue;
            }
            if (strict_) fail(QStringLiteral("%1 has no element %2").arg(cls.xmlName, r_.name()));
            qCDebug(lcSoapReader) << "skipping the unknown element" << r_.name() << "of" << cls.xmlName;
            skip();
        }
        record.squeeze();
    }

    // Reads the elements of an operation's answer (responseType()): the result first found by
    // one of its names, otherwise (the way services name it differs) the one element of the
    // answer that is no out parameter; in an rpc answer, by SOAP 1.1 rules, the first accessor.
    void readResponseContent(TRemotable& response, const OperationInfo& operation, bool document) {
        const TypeInfo& cls = response.classInfo();
        const QStringList names = operation.resultNames(document);
        QStringList found, unknown;
        bool byName = false;
        while (nextChild()) {
            const QString name = r_.name().toString();
            if (found.size() < 5) found << name;
            const int i = cls.indexOf(name);
            const bool isResult = operation.hasResult && (i == 0 || (i < 0 && names.contains(name)));
            if (isResult && byName) fail(QStringLiteral("the answer holds the result element %1 twice").arg(name));
            if (isResult) {
                byName = true;
                readElement(response, cls.fields().front());
            } else if (i > 0) {
                readElement(response, cls.fields()[static_cast<std::size_t>(i)]);
            } else if (operation.hasResult && !byName && (document || (unknown.isEmpty() && found.size() == 1))) {
                unknown << name;
                if (unknown.size() == 1) readElement(response, cls.fields().front());
                else skip();
            } else {
                qCDebug(lcSoapReader) << "skipping the unknown element" << name << "of" << cls.xmlName;
                skip();
            }
        }
        if (!byName && unknown.size() > 1)
            fail(QStringLiteral("its result cannot be told apart: expected %1, found %2")
                     .arg(names.join(QStringLiteral(" or ")), unknown.join(u", ")));
        found_ = found;
    }

    // After the references are resolved: a required result that did not come is an error.
    void checkResult(const TRemotable& response, const OperationInfo& operation, bool document) const {
        if (!operation.hasResult || response.field(0).specified || response.classInfo().fields().front().has(Optional)) return;
        fail(QStringLiteral("the answer holds no result element: expected %1, found %2")
                 .arg(operation.resultNames(document).join(QStringLiteral(" or ")),
                      found_.isEmpty() ? QStringLiteral("nothing") : found_.join(u", ")));
    }

    void readElement(TRemotable& record, const ElementInfo& e) {
        if (encoded_ && isReference(record, e)) return;
        readValue(record, e);
    }

    // The element's value, where the current element holds it (not by reference).
    void readValue(TRemotable& record, const ElementInfo& e) {
        if (isNil()) {
            // A nil the element does not allow leaves it unassigned, as if absent.
            if (e.has(Nillable)) record.setNil(e.name);
            return skip();
        }
        switch (e.kind) {
        case XSKind::List:
            if (e.has(Unbounded)) return readItem(record, e);
            record.setList(e.name);
            readItems(record, e);
            return;
        case XSKind::Record: return readContent(record.setRecord(e.name));
        case XSKind::XmlDocument: {
            // An empty element carries no document: the element stays unassigned.
            const QString document = innerXml();
            if (!document.trimmed().isEmpty()) record.setXml(e.name, document);
            return;
        }
        case XSKind::AnyType: return record.setVariant(e.name, anyValue());
        default: return setValue(record, e, text());
        }
    }

    // The items of a list element. Where the contracts register an item name, other elements
    // are a service's additions and are skipped; an encoded array's items may carry any name.
    void readItems(TRemotable& record, const ElementInfo& e) {
        const QString itemName = encoded_ ? QString() : registeredItemName(record, e);
        while (nextChild()) {
            if (itemName.isEmpty() || r_.name() == itemName) {
                readItem(record, e);
                continue;
            }
            if (strict_) fail(QStringLiteral("the list %1 holds %2 instead of items %3").arg(e.name, r_.name(), itemName));
            qCDebug(lcSoapReader) << "skipping the element" << r_.name() << "among the items of" << e.name;
            skip();
        }
    }

    void readItem(TRemotable& record, const ElementInfo& e) {
        if (encoded_ && isItemReference(record, e)) return;
        if (isNil()) {
            record.appendNil(e.name);
            return skip();
        }
        if (e.itemKind == XSKind::Record) return readContent(record.appendRecord(e.name));
        if (e.itemKind == XSKind::AnyType) return record.appendVariant(e.name, anyValue());
        const QString value = text();
        try {
            switch (e.itemKind) {
            case XSKind::String: return record.appendString(e.name, value);
            case XSKind::Int:
            case XSKind::Long: return record.appendInteger(e.name, integer(e, value));
            case XSKind::Enumeration: return record.appendEnum(e.name, value);
            default: fail(QStringLiteral("the items of %1 are of a kind this runtime does not read").arg(e.name));
            }
        } catch (const ReadError&) {
            throw;
        } catch (const Exception& error) {
            fail(QStringLiteral("element %1: %2").arg(e.name, error.message()));
        }
    }

    // The rest of an rpc/encoded body after its operation element: the multi-references, kept;
    // then every reference is resolved.
    void readReferences() {
        while (nextChild()) {
            if (!encoded_ || multiRefId().isEmpty()) skip();
            else keepFragment();
        }
        resolveReferences();
    }

    // Throws ESoapFault with the fields of the current Fault element.
    [[noreturn]] void readFault() {
        // The field names alone select the form: faultcode and its siblings hold text directly, as
        // in SOAP 1.1, while Code and Reason nest it in Value and Text, as in SOAP 1.2. The detail
        // is kept as XML and is the one part left untrimmed.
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
    // Gives the parser the next piece of the answer. It decodes what it is given into UTF-16 at
    // once: the whole answer would cost twice its size again while it is read.
    void feed() {
        constexpr qsizetype kPiece = 64 * 1024;
        const qsizetype size = std::min(kPiece, input_.size() - fed_);
        r_.addData(QByteArray::fromRawData(input_.constData() + fed_, size));
        fed_ += size;
    }

    void copyUntilEnd(QXmlStreamWriter& w, int level) {
        for (;;) {
            switch (next()) {
            case QXmlStreamReader::StartElement:
                w.writeStartElement(r_.qualifiedName().toString());
                for (const QXmlStreamNamespaceDeclaration& d : r_.namespaceDeclarations()) declare(w, d);
                copyAttributes(w, r_.attributes());
                break;
            case QXmlStreamReader::EndElement:
                if (depth_ < level) return;
                w.writeEndElement();
                break;
            case QXmlStreamReader::Characters: w.writeCharacters(r_.text().toString()); break;
            default: break;
            }
        }
    }

    static void declare(QXmlStreamWriter& w, const QXmlStreamNamespaceDeclaration& d) {
        w.writeAttribute(d.prefix().isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + d.prefix().toString(),
                         d.namespaceUri().toString());
    }

    static void copyAttributes(QXmlStreamWriter& w, const QXmlStreamAttributes& attributes) {
        for (const QXmlStreamAttribute& a : attributes) w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
    }

    // Declares the namespaces in scope from the level given (0: the current element's) outwards.
    void declareScope(QXmlStreamWriter& w, int fromLevel) const {
        QSet<QStringView> declared;
        for (auto level = scope_.crbegin(); level != scope_.crend(); ++level)
            if (level->depth <= depth_ - fromLevel)
                for (const QXmlStreamNamespaceDeclaration& d : level->declarations)
                    if (!declared.contains(d.prefix())) {
                        declared.insert(d.prefix());
                        declare(w, d);
                    }
    }

    QString firstChildText(QStringView childName) {
        QString out;
        while (nextChild()) {
            // The first non-empty match wins, and the others are still consumed. Only direct
            // children count, so the Value inside a Subcode does not replace that of Code.
            if (out.isEmpty() && r_.name() == childName) out = text();
            else skip();
        }
        return out;
    }

    QString registeredItemName(const TRemotable& record, const ElementInfo& e) const {
        if (operation_ && std::find(operationRecords_.begin(), operationRecords_.end(), &record.classInfo()) != operationRecords_.end()) {
            const ParamRegistration* r = operation_->registration(e.name);
            return r ? r->arrayItemName : QString();
        }
        return classes_ ? classes_->arrayItemName(record.classInfo(), e.name) : QString();
    }

    // The id of a multi-reference (an element of an encoded body that others refer to).
    QString multiRefId() const { return attribute(QStringLiteral("id")).toString(); }

    // The current element kept as the multi-reference of its id.
    void keepFragment() {
        const QString id = multiRefId();
        if (graph_->fragments.contains(id)) fail(QStringLiteral("the id %1 is given twice").arg(quotedValue(id)));
        graph_->fragments.insert(id, elementXml());
    }

    // An element that refers to a multi-reference, or that is one itself (an id on an element
    // in place: other references may name it too): its content is read when the body is read.
    bool isReference(TRemotable& record, const ElementInfo& e) {
        const QString id = referenceOf();
        if (id.isEmpty()) return false;
        references_.push_back({id, &record, &e, -1});
        return true;
    }

    bool isItemReference(TRemotable& record, const ElementInfo& e) {
        const QString id = referenceOf();
        if (id.isEmpty()) return false;
        if (e.itemKind != XSKind::Record) fail(QStringLiteral("the items of %1 cannot be references").arg(e.name));
        record.appendNil(e.name);
        references_.push_back({id, &record, &e, qsizetype(record.items(e.name).size()) - 1});
        return true;
    }

    // The id the current element refers to (its href, or its own id, kept), else empty.
    QString referenceOf() {
        const QStringView href = attribute(QStringLiteral("href"));
        if (!href.isEmpty()) {
            if (!href.startsWith(u'#')) fail(QStringLiteral("the reference %1 is not within the message").arg(quotedValue(href)));
            skip();
            return href.mid(1).toString();
        }
        const QString id = multiRefId();
        if (!id.isEmpty()) keepFragment();
        return id;
    }

    void resolveReferences() {
        // References found while resolving (inside a fragment) are resolved by that fragment's reader.
        for (const Reference& ref : std::exchange(references_, {})) resolve(ref);
    }

    void resolve(const Reference& ref) {
        const auto fragment = graph_->fragments.constFind(ref.id);
        if (fragment == graph_->fragments.cend()) fail(QStringLiteral("the reference #%1 is not resolved").arg(quotedValue(ref.id)));
        if (graph_->resolving.contains(ref.id))
            fail(QStringLiteral("the reference #%1 leads back to itself (%2), a cycle that is refused")
                     .arg(ref.id, (graph_->resolving + QStringList{ref.id}).join(QStringLiteral(" -> "))));
        if (graph_->resolving.size() >= kMaxReferenceDepth)
            fail(QStringLiteral("references are nested deeper than %1").arg(kMaxReferenceDepth));
        graph_->budget -= fragment->size();
        if (graph_->budget < 0)
            fail(QStringLiteral("its references repeat more content than the answer itself could hold"));
        graph_->resolving << ref.id;
        Reader reader(*fragment, *this);
        reader.start();
        if (const QStringView href = reader.attribute(QStringLiteral("href")); href.startsWith(u'#')) {
            // A multi-reference that is itself a reference to another.
            resolve({href.mid(1).toString(), ref.owner, ref.element, ref.item});
        } else if (ref.item < 0) {
            reader.readValue(*ref.owner, *ref.element);
        } else if (!reader.isNil()) {
            reader.readContent(ref.owner->setItemRecord(ref.element->name, std::size_t(ref.item)));
        }
        reader.resolveReferences();
        graph_->resolving.removeLast();
    }

    [[noreturn]] void badValue(const ElementInfo& e, const QString& value) const {
        fail(QStringLiteral("%1 is not a valid %2 for the element %3").arg(quotedValue(value), xsTypeName(e.kind, e.type), e.name));
    }

    // XML Schema's white-space collapse of a value that is not a string, before it is judged.
    static QString collapsed(const QString& value) { return value.simplified(); }

    qint64 integer(const ElementInfo& e, const QString& value) const {
        bool ok = false;
        const qint64 v = collapsed(value).toLongLong(&ok);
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
            // A ReadError is an Exception too, so without this clause the one below would wrap its
            // message a second time. Other exceptions, such as a record refusing a value, gain the
            // element name and line there.
            throw;
        } catch (const Exception& error) {
            fail(QStringLiteral("element %1: %2").arg(e.name, error.message()));
        }
    }

    std::optional<double> floating(const QString& value) const {
        const QString v = collapsed(value);
        if (v == u"NaN") return std::numeric_limits<double>::quiet_NaN();
        if (v == u"INF") return std::numeric_limits<double>::infinity();
        if (v == u"-INF") return -std::numeric_limits<double>::infinity();
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? std::optional(d) : std::nullopt;
    }

    double floating(const ElementInfo& e, const QString& value) const {
        const std::optional<double> d = floating(value);
        if (!d) badValue(e, value);
        return *d;
    }

    static std::optional<bool> boolean(const QString& value) {
        const QString v = collapsed(value);
        if (v == u"true" || v == u"1") return true;
        if (v == u"false" || v == u"0") return false;
        return std::nullopt;
    }

    bool boolean(const ElementInfo& e, const QString& value) const {
        const std::optional<bool> b = boolean(value);
        if (!b) badValue(e, value);
        return *b;
    }

    QByteArray bytes(const ElementInfo& e, const QString& value) const {
        auto decoded = QByteArray::fromBase64Encoding(collapsed(value).remove(u' ').toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) badValue(e, value);
        return *decoded;
    }

    // The value of an anyType element: the XML it holds when it holds elements, otherwise a
    // variant from its xsi:type and text (text when the type says nothing better).
    QVariant anyValue() {
        const QString type = xsiType();
        const QXmlStreamAttributes attributes = r_.attributes();
        QString value;
        for (;;) {
            switch (next()) {
            case QXmlStreamReader::Characters: value += r_.text(); break;
            case QXmlStreamReader::StartElement: return anyContent(attributes, value);
            case QXmlStreamReader::EndElement: return variant(type, value);
            default: break;
            }
        }
    }

    // The anyType element whose first child element the reader is at, as TXSAnyContent: a root
    // with the anyType element's attributes and the namespaces in scope there, then the content.
    QVariant anyContent(const QXmlStreamAttributes& attributes, const QString& textBefore) {
        QString out;
        QXmlStreamWriter w(&out);
        w.writeStartElement(QStringLiteral("anyType"));
        declareScope(w, 1);
        copyAttributes(w, attributes);
        if (!textBefore.trimmed().isEmpty()) w.writeCharacters(textBefore);
        const int level = depth_;
        w.writeStartElement(r_.qualifiedName().toString());
        for (const QXmlStreamNamespaceDeclaration& d : r_.namespaceDeclarations()) declare(w, d);
        copyAttributes(w, r_.attributes());
        copyUntilEnd(w, level);
        w.writeEndElement();
        copyUntilEnd(w, level - 1);
        w.writeEndElement();
        return QVariant::fromValue(TXSAnyContent{out});
    }

    QVariant variant(const QString& type, const QString& value) const {
        const auto refuse = [&]() -> QVariant { fail(QStringLiteral("%1 is not a valid %2").arg(quotedValue(value), type)); };
        bool ok = true;
        QVariant v;
        try {
            if (type == u"int" || type == u"short" || type == u"unsignedByte" || type == u"byte") v = collapsed(value).toInt(&ok);
            else if (type == u"long") v = collapsed(value).toLongLong(&ok);
            else if (type == u"double" || type == u"float") {
                const std::optional<double> d = floating(value);
                if (!d) return refuse();
                v = *d;
            } else if (type == u"boolean") {
                const std::optional<bool> b = boolean(value);
                if (!b) return refuse();
                v = *b;
            } else if (type == u"decimal") v = QVariant::fromValue(TXSDecimal::fromString(value));
            else if (type == u"dateTime") v = QVariant::fromValue(TXSDateTime::fromString(value));
            else v = value;
        } catch (const Exception& error) {
            fail(error.message());
        }
        if (!ok) return refuse();
        return v;
    }

    QXmlStreamReader r_;
    QByteArray input_;  // the answer's bytes, given to r_ piece by piece
    qsizetype fed_ = 0;
    QString decoded_;
    const bool strict_;
    const bool encoded_;
    const TRemotableClassRegistry* classes_;
    const OperationInfo* operation_ = nullptr;
    std::vector<const TypeInfo*> operationRecords_;  // whose list item names the operation registers
    Graph ownGraph_;
    Graph* graph_;
    const QDeadlineTimer deadline_;
    qint64 tokens_ = 0;
    int depth_ = 0;
    // The namespace declarations of the open elements that carry any, outermost first.
    struct Declarations {
        int depth;
        QXmlStreamNamespaceDeclarations declarations;
    };
    std::vector<Declarations> scope_;
    std::vector<Reference> references_;
    QStringList found_;  // the first elements of an operation's answer, for messages
};

}  // namespace

std::vector<ElementInfo> responseElements(const InterfaceInfo& intf, const OperationInfo& operation) {
    std::vector<ElementInfo> elements;
    if (operation.hasResult) {
        elements.push_back(operation.result);
        elements.back().name = operation.resultNames(intf.document()).front();
    }
    for (const ElementInfo& p : operation.parameters.elements)
        if (p.has(Out)) {
            elements.push_back(p);
            elements.back().attributes &= ~unsigned(Out);
        }
    return elements;
}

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
        type->elements = responseElements(intf, operation);
    }
    return *type;
}

std::unique_ptr<TRemotable> readResponse(const InterfaceInfo& intf, const OperationInfo& operation,
                                         const QByteArray& xml, const TRemotableClassRegistry& classes,
                                         const QByteArray& charset, QDeadlineTimer deadline) {
    const TypeInfo& type = responseType(intf, operation);
    Reader reader(xml, charset, false, !intf.document(), &classes, deadline);
    reader.setOperation(operation, {&type});
    reader.start();
    if (!reader.enterBody()) reader.fail(QStringLiteral("it is not a SOAP envelope (its root is %1)").arg(reader.name()));
    if (reader.name() == u"Fault" && isEnvelopeNs(reader.namespaceUri())) reader.readFault();
    const QString expected = operation.name + QStringLiteral("Response");
    if (reader.name() != expected)
        reader.fail(QStringLiteral("the body holds %1 instead of %2").arg(reader.name(), expected));
    auto response = std::make_unique<TRemotable>(type);
    reader.readResponseContent(*response, operation, intf.document());
    reader.readReferences();
    reader.checkResult(*response, operation, intf.document());
    return response;
}

std::unique_ptr<TRemotable> readPlainResponse(const InterfaceInfo& intf, const OperationInfo& operation,
                                              const QByteArray& xml, const TRemotableClassRegistry& classes,
                                              const QByteArray& charset, QDeadlineTimer deadline) {
    const TypeInfo& type = responseType(intf, operation);
    auto response = std::make_unique<TRemotable>(type);
    if (!operation.hasResult) return response;
    Reader reader(xml, charset, false, false, &classes, deadline);
    reader.setOperation(operation, {&type});
    reader.start();
    reader.readElement(*response, type.fields().front());
    return response;
}

std::unique_ptr<TRemotable> readRecordDocument(const QByteArray& xml, const TRemotableClassRegistry& classes,
                                               const TypeInfo* cls) {
    Reader reader(xml, {}, false, false, &classes);
    reader.start();
    if (!cls) cls = &classes.classOf(reader.name().toString(), reader.namespaceUri().toString());
    auto record = std::make_unique<TRemotable>(*cls);
    reader.readContent(*record);
    return record;
}

void readRequestParameters(const InterfaceInfo& intf, const OperationInfo& operation, const QByteArray& xml,
                           TRemotable& parameters) {
    Reader reader(xml, {}, true, !intf.document(), nullptr);
    reader.setOperation(operation, {&operation.parameters});
    reader.start();
    const bool envelope = reader.enterBody();
    if (reader.name() != operation.name)
        reader.fail(QStringLiteral("it holds %1 instead of %2").arg(reader.name(), operation.name));
    reader.readContent(parameters);
    if (envelope) reader.readReferences();
}

}  // namespace platform::soap

/*
 * Turns XML text into a tree of nodes and finds elements in it, reporting failures as
 * std::runtime_error. parseXml moves to the document element and hands the reader to readElement,
 * which calls itself for each nested element. bodyElement returns a reference into the envelope it
 * was given, so that tree must outlive the result.
 */
#include "tests/soap_logistics/XmlTree.h"

#include "platform/soap/Namespaces.h"

#include <QXmlStreamReader>

#include <stdexcept>

namespace soap_logistics {
namespace {

XmlNode readElement(QXmlStreamReader& xml) {
    XmlNode node;
    node.ns = xml.namespaceUri().toString();
    node.name = xml.name().toString();
    node.nil = xml.attributes().value(platform::soap::ns::XmlSchemaInstance(), QStringLiteral("nil")) == u"true";
    // Each nested call consumes its child's end tag, so the end tag seen here is this element's
    // own. Malformed input may never deliver one; the error test then ends the loop at each level,
    // and parseXml reports the error.
    while (xml.readNext() != QXmlStreamReader::EndElement && !xml.hasError()) {
        if (xml.isStartElement()) node.children.push_back(readElement(xml));
        else if (xml.isCharacters()) node.text += xml.text();
    }
    node.text = node.text.trimmed();
    return node;
}

}  // namespace

const XmlNode& XmlNode::child(const QString& childName) const {
    const XmlNode* found = nullptr;
    for (const auto& c : children) {
        if (c.name != childName) continue;
        if (found) throw std::runtime_error(("more than one " + childName + " under " + name).toStdString());
        found = &c;
    }
    if (!found) throw std::runtime_error(("no " + childName + " under " + name).toStdString());
    return *found;
}

std::vector<QString> XmlNode::childNames() const {
    std::vector<QString> names;
    for (const auto& c : children) names.push_back(c.name);
    return names;
}

XmlNode parseXml(const QByteArray& text) {
    QXmlStreamReader xml(text);
    while (!xml.atEnd() && !xml.isStartElement()) xml.readNext();
    if (xml.hasError() || !xml.isStartElement()) throw std::runtime_error("no document element");
    XmlNode root = readElement(xml);
    if (xml.hasError()) throw std::runtime_error(xml.errorString().toStdString());
    return root;
}

const XmlNode& bodyElement(const XmlNode& envelope) {
    const XmlNode& body = envelope.child(QStringLiteral("Body"));
    if (body.children.size() != 1) throw std::runtime_error("the body must hold exactly one element");
    return body.children.front();
}

}  // namespace soap_logistics

#pragma once
// A parsed XML document as a tree of elements, for comparing what the serializer wrote.
#include <QByteArray>
#include <QString>

#include <vector>

namespace soap_logistics {

struct XmlNode {
    QString ns;
    QString name;
    QString text;  // the element's own text, trimmed
    bool nil = false;  // xsi:nil="true"
    std::vector<XmlNode> children;

    // The only child of that name; fails the calling test when there is none or more than one.
    const XmlNode& child(const QString& childName) const;
    std::vector<QString> childNames() const;
};

// The document element; throws std::runtime_error when the text is not well-formed XML.
XmlNode parseXml(const QByteArray& xml);
// The first element of the SOAP body of a request envelope.
const XmlNode& bodyElement(const XmlNode& envelope);

}  // namespace soap_logistics

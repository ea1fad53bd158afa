#pragma once
// anyType content made of elements (an encoded array with its typed items, a struct, an
// embedded data packet), kept as the XML it is. xml is a document whose root stands for the
// anyType element: its attributes (xsi:type, SOAP-ENC:arrayType), the namespace declarations in
// scope where it was read and its children are the value; the root's own name is not.
#include <QMetaType>
#include <QString>

namespace platform::soap {

struct TXSAnyContent {
    QString xml;
    bool operator==(const TXSAnyContent&) const = default;
};

}  // namespace platform::soap

Q_DECLARE_METATYPE(platform::soap::TXSAnyContent)

#pragma once
// Reads what comes back on the wire, the mirror of the serializer: the SOAP envelope of an
// answer (document/literal and rpc/encoded, with encoded arrays and href/id multi-references),
// the plain XML document of a plain-HTTP answer, and a record written as its global element.
// Unknown elements are skipped (a service may add fields). Values stay exactly as written (see
// TXSDateTime, TXSDecimal); anyType content made of elements is kept as its XML (TXSAnyContent).
// The XML is read safely: a DTD or an entity declaration is refused before anything is expanded,
// the nesting depth and the attributes of an element are bounded, multi-references may not
// form a cycle and may not repeat more content than a few times the answer.
// A SOAP Fault throws ESoapFault; anything that cannot be read throws platform::Exception.
#include "platform/soap/TypeInfo.h"

#include <QByteArray>
#include <QDeadlineTimer>

#include <memory>
#include <vector>

namespace platform::soap {

struct InterfaceInfo;
struct OperationInfo;
class TRemotable;
class TRemotableClassRegistry;

// Deepest element nesting an answer may have.
inline constexpr int kMaxXmlDepth = 256;

// The record class of an operation's answer: the result element (when the operation has one,
// named as OperationInfo::resultNames() names it first) followed by the out parameters. Made
// once per operation and kept for the life of the process.
const TypeInfo& responseType(const InterfaceInfo& intf, const OperationInfo& operation);
// Its elements, made anew.
std::vector<ElementInfo> responseElements(const InterfaceInfo& intf, const OperationInfo& operation);

// The answer of the operation: a record of responseType(intf, operation). charset: the one the
// HTTP answer names, used when the document has neither a byte-order mark nor an encoding in
// its XML declaration (otherwise those decide, UTF-8 by default). Reading stops with an error once
// the deadline (what is left of the call's time limit) passes.
std::unique_ptr<TRemotable> readResponse(const InterfaceInfo& intf, const OperationInfo& operation,
                                         const QByteArray& xml, const TRemotableClassRegistry& classes,
                                         const QByteArray& charset = {},
                                         QDeadlineTimer deadline = QDeadlineTimer::Forever);
// The answer of a plain-HTTP call: the result element is the document's root.
std::unique_ptr<TRemotable> readPlainResponse(const InterfaceInfo& intf, const OperationInfo& operation,
                                              const QByteArray& xml, const TRemotableClassRegistry& classes,
                                              const QByteArray& charset = {},
                                              QDeadlineTimer deadline = QDeadlineTimer::Forever);
// A record written by recordDocument(): its class is the first one registered for the root's
// XML name and namespace, unless cls is given.
std::unique_ptr<TRemotable> readRecordDocument(const QByteArray& xml, const TRemotableClassRegistry& classes,
                                               const TypeInfo* cls = nullptr);
// Reads the elements of a SOAP body's operation element (a request as the serializer writes it,
// or only that element) into the operation's parameters.
void readRequestParameters(const InterfaceInfo& intf, const OperationInfo& operation, const QByteArray& xml,
                           TRemotable& parameters);

}  // namespace platform::soap

#pragma once
// Writes what travels on the wire: the SOAP envelope of a request (document/literal: one body
// element named after the operation in the interface's namespace, the parameters in order;
// rpc/encoded: the same with unqualified, typed parameters), and a record as its global element.
#include <QByteArray>

#include <cstddef>

namespace platform::soap {

struct InterfaceInfo;
struct OperationInfo;
class TRemotable;
class TRemotableClassRegistry;

// parameters: an instance of operation.parameters.
QByteArray requestEnvelope(const InterfaceInfo& intf, const OperationInfo& operation, const TRemotable& parameters,
                           const TRemotableClassRegistry& classes);
// The record as the element of its XML name in its namespace, with its elements by the rules
// of document/literal messages.
QByteArray recordDocument(const TRemotable& record, const TRemotableClassRegistry& classes);
// One element of the record (by its index) as the root of a document; only the XML declaration
// when the element is optional and unassigned.
QByteArray elementDocument(const TRemotable& record, std::size_t index, const TRemotableClassRegistry& classes);
// An operation's answer (a record of responseType()) as one document: its result element alone,
// or the whole answer, OPERATIONResponse, when out parameters come beside the result or no
// result came.
QByteArray responseDocument(const TRemotable& response, const TRemotableClassRegistry& classes);

}  // namespace platform::soap

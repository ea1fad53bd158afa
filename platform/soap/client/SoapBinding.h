#pragma once
// A registered interface bound to an address: the SOAP runtime's client. Made only when a caller
// asks for it (the module binds nothing at load). call() sends the request the serializer writes
// (SOAP 1.1, or for the plain-HTTP variants of an interface a GET with the parameters in the
// query string or a form POST) and returns the answer read into a record, or throws: ESoapFault
// for a SOAP Fault, ESoapTransportError when no answer arrived, platform::Exception when the
// answer cannot be read. A binding belongs to the thread that made it; a call blocks that thread
// until the answer is complete and read, within the call's time limit.
#include "platform/soap/client/HttpTransport.h"

#include <memory>

namespace platform::soap {

struct InterfaceInfo;
struct OperationInfo;
class TInvokableClassRegistry;
class TRemotable;
class TRemotableClassRegistry;

class TSoapBinding {
public:
    // Throws platform::Exception for an interface that is not registered or an address that is
    // not http(s).
    TSoapBinding(const TInvokableClassRegistry& interfaces, const TRemotableClassRegistry& classes,
                 const QString& intf, const QString& address, TransportOptions options = {});

    const InterfaceInfo& interfaceInfo() const { return intf_; }

    // parameters: an instance of the operation's parameter record. The answer is a record of
    // responseType(): the result element first, then the out parameters.
    std::unique_ptr<TRemotable> call(const QString& operation, const TRemotable& parameters);

private:
    enum class Variant { Soap, HttpGet, HttpPost };

    HttpAnswer sendSoap(const OperationInfo& op, const TRemotable& parameters, const QDeadlineTimer& deadline);
    HttpAnswer sendPlain(const OperationInfo& op, const TRemotable& parameters, const QDeadlineTimer& deadline);

    const InterfaceInfo& intf_;
    const TRemotableClassRegistry& classes_;
    const QUrl address_;
    const Variant variant_;
    const int callTimeoutMs_;  // sending, receiving and reading the answer
    HttpTransport transport_;
};

// The record a result element holds, when it holds one (nullptr for nil, absent or no record).
const TRemotable* resultRecord(const TRemotable& response);

}  // namespace platform::soap

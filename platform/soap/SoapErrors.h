#pragma once
// Failures of a SOAP call. A fault or a failure is never returned as a result: every one of them
// is one of these exceptions (or a platform::Exception for an answer that cannot be read).
#include "platform/app/Exceptions.h"

namespace platform::soap {

// The service answered with a SOAP Fault (1.1, or 1.2 mapped onto the same fields).
class ESoapFault : public Exception {
public:
    // The message holds the start of a long fault string; faultString holds all of it.
    ESoapFault(QString code, QString string, QString actor, QString detail)
        : Exception(QStringLiteral("SOAP Fault %1: %2").arg(code.left(200), string.left(2000))),
          faultCode(std::move(code)), faultString(std::move(string)), faultActor(std::move(actor)),
          detail(std::move(detail)) {}

    const QString faultCode;
    const QString faultString;
    const QString faultActor;
    const QString detail;  // the inner XML of the fault's detail element
};

// The request did not get a readable answer: connection refused or reset, timeout, TLS refused,
// an HTTP error status without an envelope, an answer over the size limit. httpStatus is 0 when
// no HTTP status arrived.
class ESoapTransportError : public Exception {
public:
    ESoapTransportError(const QString& message, int status = 0) : Exception(message), httpStatus(status) {}
    const int httpStatus;
};

}  // namespace platform::soap

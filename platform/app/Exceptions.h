#pragma once
// Exceptions of the module. Every failure is an exception whose message is the text the user
// (or the error dialog) sees; EAbort is the silent abort that no handler reports.
#include <QString>
#include <stdexcept>

namespace platform {

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Ends an event handler after the user was already told (a warning), without any report.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

class EDatabaseError : public Exception {
    using Exception::Exception;
};

class EConvertError : public Exception {
    using Exception::Exception;
};

// Ends the current handler silently.
[[noreturn]] inline void Abort() { throw EAbort(); }

}  // namespace platform

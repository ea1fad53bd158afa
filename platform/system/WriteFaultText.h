#pragma once
// The message of a file that cannot be written, in the module's language: the file layer is plain
// C++ and speaks English; the system's reason in it already follows the locale's messages.
#include <QString>
#include <exception>

namespace platform::system {

// The translated message when `e` is a WriteFault, otherwise e.what().
QString writeFaultText(const std::exception& e);

}  // namespace platform::system

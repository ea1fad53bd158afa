#pragma once
// Handing a file to the program that the desktop associates with its type.
#include <QString>

namespace platform::system {

// Asks the desktop to open the file; false when the desktop could not take it.
bool openWithDesktop(const QString& path);

}  // namespace platform::system

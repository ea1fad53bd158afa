#pragma once
// Handing a file to the program that the desktop associates with its type.
#include <QString>
#include <functional>

namespace platform::system {

// Asks the desktop to open the file and returns at once: false when the desktop's opener cannot
// even start. Some desktops tell that they have no program for the file only when their opener
// ends, seconds later, while others keep the opener running as long as the program; so a
// failure found later runs `failed`, on the user-interface thread, as does an opener that is
// not there at all (once the caller's event loop runs again).
bool openWithDesktop(const QString& path, std::function<void()> failed = {});

}  // namespace platform::system

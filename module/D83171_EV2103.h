#pragma once
// The module's exports, as the host declares them.
#include <cstdint>

extern "C" {
// Prepares the application object, installs the error dialog and adopts the host's open
// connection (the handle: the Qt SQL connection name, NUL-terminated UTF-8). Errors come back
// as exceptions derived from std::exception.
void DBSync(std::int32_t reserved1, const char* handle, std::int32_t reserved2);
// Destroys the shared dialogs and the data module; call before unloading the module.
void LibExit();
}

#pragma once
// Reading a settings file (INI) that never waits and reads only a regular file: the file is
// opened without blocking (a named pipe would wait for a writer for good), and a device, pipe or
// folder is not read (a device such as /dev/zero never ends, or reads as nothing).
#include <QSettings>
#include <QString>
#include <memory>

// The settings the file holds, read at once; none when it is missing. `problem` tells why a file
// that is there was not read ("cannot be read", "is not a regular file ...", "is not a settings
// file"), else it is left empty.
std::unique_ptr<QSettings> readSettingsFile(const QString& file, QString& problem);

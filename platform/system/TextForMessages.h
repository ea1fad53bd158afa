#pragma once
// Values that came from outside (a setting, an address, the command line) as a message shows
// them: without their secrets, on one line, and of a size a reader takes in.
#include <QString>
#include <QStringList>

namespace platform::system {

// The value on one line: control characters written as escapes (\n, \r, \t, \xHH), quotes and
// backslashes as they are; longer than `limit` characters, cut there with "..." and the length.
QString shownText(const QString& value, int limit = 80);
// A file system name the same way, cut only beyond 400 characters: paths are often long.
QString shownPath(const QString& path);

// An address (scheme://user:password@host:port/path?key=value#fragment) without its secrets:
// the password of the user info, every query value but those of `plainOptions`, and the fragment
// are written "***". Works on text that is no valid address too: everything up to the last "@"
// counts as user info, since a password may hold any character.
QString maskedAddress(const QString& address, const QStringList& plainOptions = {});

}  // namespace platform::system

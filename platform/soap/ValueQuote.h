#pragma once
// A value as messages show it: in quotes, cut after a few dozen characters (an answer may hold
// megabytes in one value) and with control characters shown as escapes, never sent to a terminal.
#include <QString>

namespace platform::soap {

QString quotedValue(QStringView value);

}  // namespace platform::soap

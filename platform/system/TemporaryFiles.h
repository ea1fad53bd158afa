#pragma once
// The hidden temporary files the complete-file writer names beside a target
// (".NAME.xxxxxxxx.tmp"): their names, their removal when the program is ended by a signal, and
// the removal of those that a killed run left behind.
#include <string>

namespace platform::system {

// How long a temporary file may stand before the next writer in its folder takes it for debris.
inline constexpr long kStaleTemporarySeconds = 24 * 60 * 60;

// ".NAME.SUFFIX.tmp" in `folder`; a NAME too long for the folder to take it so is cut.
std::string temporaryName(const std::string& folder, const std::string& name, const std::string& suffix);

// Removes this user's temporary files of `name` in `folder` (empty: the working folder) older
// than kStaleTemporarySeconds: only those a writer of that file left, never another program's
// files of the same shape for other names.
void removeStaleTemporaries(const std::string& folder, const std::string& name);

// While registered, the file is removed when SIGINT, SIGTERM or SIGHUP ends the program; the
// signal then takes its course (the handler that was there before, or the default).
void removeOnSignal(const std::string& path);
void keepOnSignal(const std::string& path);

}  // namespace platform::system

#pragma once
// A private folder of one run inside the user's temporary folder. Runs that write files of fixed
// names (report pages, merged documents) each get their own, so that two runs, windows,
// processes or users never share, overwrite or block each other's files.
#include <QString>

#include <chrono>

namespace platform::system {

// How long a run's folder is kept for the user (the desktop may still show its document).
inline constexpr std::chrono::hours kRunFolderLifetime{24};

// Creates a new folder "<kind>-<random>" (owner only) in the temporary folder and returns its
// path. First removes this user's folders of the same kind older than kRunFolderLifetime,
// including those left by runs that were killed. Throws platform::Exception when the folder
// cannot be made.
QString createRunFolder(const QString& kind);

}  // namespace platform::system

#pragma once
// A private folder of one run inside the user's temporary folder. Runs that write files of fixed
// names (report pages, merged documents) each get their own, so that two runs, windows,
// processes or users never share, overwrite or block each other's files.
#include <QString>

#include <chrono>

namespace platform::system {

// How long a run's folder is kept for the user (the desktop may still show its document).
inline constexpr std::chrono::hours kRunFolderLifetime{24};

// A new folder "<kind>-<random>" (owner only) in the temporary folder. Making it first removes
// this user's folders of the same kind older than kRunFolderLifetime, including those left by
// runs that were killed. A run that fails removes its folder at once (its intermediate files
// would only fill the disk); a finished run keeps it.
class RunFolder {
public:
    // Throws platform::Exception when the folder cannot be made.
    explicit RunFolder(const QString& kind);
    // Removes the folder and its files unless keep() was called.
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const QString& path() const { return path_; }
    // The run finished: its files stay for the user.
    void keep() { kept_ = true; }

private:
    QString path_;
    bool kept_ = false;
};

}  // namespace platform::system

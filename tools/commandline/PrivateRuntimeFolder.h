#pragma once
// Qt keeps per-user runtime files in $XDG_RUNTIME_DIR and complains on standard error when a
// session has none (cron, sudo, ssh). Programs run from such sessions get a private folder of
// their own instead, so a normal run prints nothing but its result.
#include <QTemporaryDir>
#include <memory>

namespace commandline {

// While the object lives, XDG_RUNTIME_DIR names an owner-only folder in the temporary folder
// when the environment named none; the folder goes with the object.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder();
    ~PrivateRuntimeFolder();
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace commandline

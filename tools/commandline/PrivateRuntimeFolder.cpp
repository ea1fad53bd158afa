#include "tools/commandline/PrivateRuntimeFolder.h"

#include <QDir>
#include <QFile>

namespace commandline {

PrivateRuntimeFolder::PrivateRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    // QTemporaryDir makes the folder with mode 0700, as Qt requires of a runtime folder.
    folder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/runtime-XXXXXX"));
    if (folder_->isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder_->path()));
}

PrivateRuntimeFolder::~PrivateRuntimeFolder() {
    if (folder_) qunsetenv("XDG_RUNTIME_DIR");
}

}  // namespace commandline

#include "platform/system/RunFolder.h"

#include "platform/app/Exceptions.h"
#include "platform/system/KnownFolders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <unistd.h>

namespace platform::system {
namespace {

void removeOldRunFolders(const QString& base, const QString& kind) {
    const QDateTime limit = QDateTime::currentDateTimeUtc().addSecs(
        -std::chrono::duration_cast<std::chrono::seconds>(kRunFolderLifetime).count());
    // Symbolic links and other users' folders are never followed or touched.
    const QFileInfoList folders =
        QDir(base).entryInfoList({kind + QStringLiteral("-*")}, QDir::Dirs | QDir::NoSymLinks | QDir::Hidden);
    // Age counts from the last entry added or removed directly in the folder, not from its
    // creation.
    for (const QFileInfo& folder : folders)
        if (folder.ownerId() == ::geteuid() && folder.lastModified().toUTC() < limit)
            QDir(folder.absoluteFilePath()).removeRecursively();
}

}  // namespace

RunFolder::RunFolder(const QString& kind) {
    const QString base = temporaryFolder();
    removeOldRunFolders(base, kind);
    QTemporaryDir folder(base + u'/' + kind + QStringLiteral("-XXXXXX"));
    if (!folder.isValid())
        throw Exception(QCoreApplication::translate("RunFolder", "Não foi possível criar uma pasta em %1: %2")
                            .arg(QDir::toNativeSeparators(base), folder.errorString()));
    folder.setAutoRemove(false);
    path_ = folder.path();
}

RunFolder::~RunFolder() {
    if (!kept_) QDir(path_).removeRecursively();
}

}  // namespace platform::system

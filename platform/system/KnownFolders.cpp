#include "platform/system/KnownFolders.h"

#include "platform/app/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <pwd.h>
#include <unistd.h>

namespace platform::system {
namespace {

// Linux has no single folder for data that all users share. We take the first system-wide data
// folder of the XDG base directories ($XDG_DATA_DIRS, by default /usr/local/share), the place
// for data of locally installed software; PLANT_COMMON_DATA overrides it.
QString commonAppData() {
    const QString overridden = qEnvironmentVariable(kCommonDataEnv);
    if (!overridden.isEmpty()) return QDir::cleanPath(overridden);
    const QStringList dirs = qEnvironmentVariable("XDG_DATA_DIRS").split(u':', Qt::SkipEmptyParts);
    for (const QString& dir : dirs)
        if (QDir::isAbsolutePath(dir)) return QDir::cleanPath(dir);
    return QStringLiteral("/usr/local/share");
}

// The user's cache folder: $XDG_CACHE_HOME, else ".cache" in the home folder, which is $HOME or,
// when that is not set (a service, cron, env -i), the one the user account names.
QString cacheFolder() {
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (QDir::isAbsolutePath(cache)) return QDir::cleanPath(cache);
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        if (const passwd* account = ::getpwuid(::geteuid()); account && account->pw_dir && *account->pw_dir)
            home = QFile::decodeName(account->pw_dir);
    if (!QDir::isAbsolutePath(home))
        throw Exception(QCoreApplication::translate(
            "KnownFolders", "Não há pasta para os arquivos temporários: defina TMPDIR ou HOME"));
    return QDir::cleanPath(home + QStringLiteral("/.cache"));
}

}  // namespace

QString temporaryFolder() {
    const QByteArray fromEnvironment = qgetenv("TMPDIR");
    if (!fromEnvironment.isEmpty()) {
        const QString folder = QFile::decodeName(fromEnvironment);
        // Files are named by text here: a name that is not valid text would lead to another folder.
        if (QFile::encodeName(folder) != fromEnvironment)
            throw Exception(QCoreApplication::translate("KnownFolders",
                                                        "O nome da pasta temporária (TMPDIR) não é um texto válido: %1")
                                .arg(folder));
        return QDir::cleanPath(folder);
    }
    // A folder in /tmp would let any other user take the name first.
    const QString own = cacheFolder() + QStringLiteral("/tmp");
    QDir().mkpath(own);
    QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return own;
}

QString specialFolderPath(SpecialFolder folder) {
    switch (folder) {
        case SpecialFolder::CommonAppData:
            return commonAppData();
        case SpecialFolder::UserAppData:
            return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        case SpecialFolder::Documents:
            return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        case SpecialFolder::Desktop:
            return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    }
    return {};
}

}  // namespace platform::system

#include "platform/system/Desktop.h"

#include <QCoreApplication>
#include <QProcess>

namespace platform::system {

bool openWithDesktop(const QString& path, std::function<void()> failed) {
    // Owned by the application: the opener may outlive the window that asked for it.
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, failed = std::move(failed)](int exitCode, QProcess::ExitStatus status) {
                         opener->deleteLater();
                         if ((status != QProcess::NormalExit || exitCode != 0) && failed) failed();
                     });
    opener->start(QStringLiteral("xdg-open"), {path});
    if (opener->waitForStarted()) return true;
    delete opener;
    return false;
}

}  // namespace platform::system

#include "platform/system/Desktop.h"

#include "platform/app/Application.h"

#include <QProcess>

namespace platform::system {

bool openWithDesktop(const QString& path, std::function<void()> failed) {
    // Owned by the module's application object: the opener may outlive the window that asked for
    // it, and it goes (the program it started stays) when the module is released.
    auto* opener = new QProcess(platform::Application::instance().owner());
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

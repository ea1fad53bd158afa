#include "platform/system/Desktop.h"

#include "platform/app/Application.h"

#include <QProcess>
#include <QTimer>

namespace platform::system {

bool openWithDesktop(const QString& path, std::function<void()> failed) {
    // Owned by the module's application object: the opener may outlive the window that asked for
    // it, and it goes (the program it started stays) when the module is released.
    QObject* owner = platform::Application::instance().owner();
    auto* opener = new QProcess(owner);
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, failed](int exitCode, QProcess::ExitStatus status) {
                         opener->deleteLater();
                         if ((status != QProcess::NormalExit || exitCode != 0) && failed) failed();
                     });
    opener->start(QStringLiteral("xdg-open"), {path});
    if (opener->waitForStarted()) return true;
    delete opener;
    // No opener at all (xdg-utils not installed) is one more desktop without a program for the
    // file: the caller hears of it as of an opener that ran and failed.
    if (failed) QTimer::singleShot(0, owner, std::move(failed));
    return false;
}

}  // namespace platform::system

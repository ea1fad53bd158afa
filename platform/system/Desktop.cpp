#include "platform/system/Desktop.h"

#include "platform/app/Application.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace platform::system {
namespace {

// The desktop's opener, run by a shell that says when it has started it and waits for it:
// ending the shell (the module is released a moment after the clerk asked for a document)
// leaves the opener to finish its work, where ending the opener itself could lose the document
// before its program starts.
class Opener : public QProcess {
public:
    using QProcess::QProcess;
    void open(const QString& desktopOpener, const QString& path) {
        setStandardInputFile(QProcess::nullDevice());
        setStandardErrorFile(QProcess::nullDevice());
        start(QStringLiteral("/bin/sh"),
              {QStringLiteral("-c"), QStringLiteral("\"$0\" \"$1\" </dev/null >/dev/null 2>&1 & echo; wait \"$!\""),
               desktopOpener, path});
    }
    ~Opener() override {
        if (state() == NotRunning) return;
        disconnect(this, nullptr, nullptr, nullptr);  // no verdict on an opener left to itself
        if (bytesAvailable() == 0) waitForReadyRead(5000);  // the opener is on its way
        kill();
        waitForFinished(1000);
    }
};

}  // namespace

bool openWithDesktop(const QString& path, std::function<void()> failed) {
    // Owned by the module's application object: the opener may outlive the window that asked for
    // it, and its shell goes (the opener and the program it started stay) when the module is released.
    QObject* owner = platform::Application::instance().owner();
    const QString desktopOpener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    auto* opener = new Opener(owner);
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, failed](int exitCode, QProcess::ExitStatus status) {
                         opener->deleteLater();
                         if ((status != QProcess::NormalExit || exitCode != 0) && failed) failed();
                     });
    if (!desktopOpener.isEmpty()) {
        opener->open(desktopOpener, path);
        if (opener->waitForStarted()) return true;
    }
    delete opener;
    // No opener at all (xdg-utils not installed) is one more desktop without a program for the
    // file: the caller hears of it as of an opener that ran and failed.
    if (failed) QTimer::singleShot(0, owner, std::move(failed));
    return false;
}

}  // namespace platform::system

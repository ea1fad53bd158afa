#include "platform/system/Elevation.h"

#include "platform/app/Application.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform::system {
namespace {

// pkexec's exit codes when the user dismissed the authentication dialog or was not authorised.
constexpr int kDeclined = 126;
constexpr int kNotAuthorised = 127;
// How long one wait for the end of the program lasts between two rounds of event processing.
constexpr int kWaitSliceMs = 20;

}  // namespace

bool runElevated(const QString& program, const QString& parameters) {
    const QString pkexec = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
    if (pkexec.isEmpty()) return false;
    QProcess process;
    process.setProgram(pkexec);
    process.setArguments(QStringList{program} + QProcess::splitCommand(parameters));
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted()) return false;
    Application& app = Application::instance();
    while (process.state() != QProcess::NotRunning && !app.terminated()) {
        app.processMessages();
        process.waitForFinished(kWaitSliceMs);
    }
    if (process.state() != QProcess::NotRunning) return true;  // the application is closing
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return code != kDeclined && code != kNotAuthorised;
}

}  // namespace platform::system

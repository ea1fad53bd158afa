#pragma once
// A second user of the machine, uid and gid 43210 (no account entry), for the cases about what
// another user may do: run as that user by the system's own setpriv. It needs root, and it must
// be able to run the build's programs: a build inside a private home folder (/root is 0700) is
// closed to it.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <unistd.h>

namespace testsupport {

inline constexpr unsigned kSecondUser = 43210;

// setpriv's arguments that run `program` as the second user.
inline QStringList asSecondUser(const QString& program, const QStringList& arguments = {}) {
    const QString id = QString::number(kSecondUser);
    return QStringList{"--reuid=" + id, "--regid=" + id, "--clear-groups", program} + arguments;
}

// Why the second user cannot take part here, or an empty text when it can.
inline QString secondUserUnavailable(const QString& program) {
    if (::geteuid() != 0) return QStringLiteral("a second user needs root");
    if (QProcess::execute(QStringLiteral("setpriv"), asSecondUser(program, {QStringLiteral("--version")})) != 0)
        return QStringLiteral("the second user cannot run %1: its folders are closed to other users").arg(program);
    return {};
}

}  // namespace testsupport

#include "plantdb/SessionOwner.h"

#include <QFile>
#include <QList>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSysInfo>

namespace plantdb {
namespace {

QByteArray bootId() {
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// The start of a process in clock ticks after boot (field 22 of its stat line), empty when it
// does not run. A process id used again later has another start.
QByteArray processStart(const QByteArray& pid) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = file.readAll();
    // The command name (field 2) may hold spaces and parentheses: count after its last ')'.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.value(19);
}

}  // namespace

QByteArray newSessionId(qint64 process) {
    const QByteArray pid = QByteArray::number(process != 0 ? process : QCoreApplication::applicationPid());
    return QSysInfo::machineHostName().toUtf8() + '/' + bootId() + '/' + pid + '/' + processStart(pid) + '/' +
           QByteArray::number(QRandomGenerator::system()->generate64(), 16);
}

bool sessionAlive(const QByteArray& id) {
    const QList<QByteArray> parts = id.split('/');
    if (parts.size() != 5 || parts[0] != QSysInfo::machineHostName().toUtf8() || parts[1] != bootId()) return true;
    return processStart(parts[2]) == parts[3];
}

}  // namespace plantdb

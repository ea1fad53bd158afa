/*
 * Writes a shell script named xdg-open into a temporary folder, puts that folder first on PATH and
 * steers the script through files beside it. The file fail makes it exit with status 3; otherwise
 * it appends its argument to the file opened. PATH belongs to the whole process, so the destructor
 * restores it.
 */
#include "tests/support/FakeDesktop.h"

#include <QDir>
#include <QFile>

namespace testsupport {

FakeDesktop::FakeDesktop() : savedPath_(qgetenv("PATH")) {
    QFile script(bin_.filePath(QStringLiteral("xdg-open")));
    if (script.open(QIODevice::WriteOnly)) {
        const QByteArray folder = bin_.path().toUtf8();
        script.write("#!/bin/sh\n"
                     "if [ -e '" + folder + "/fail' ]; then\n"
                     "  echo \"xdg-open: no method available for opening '$1'\" >&2\n"
                     "  exit 3\n"
                     "fi\n"
                     "printf '%s\\n' \"$1\" >> '" + folder + "/opened'\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", bin_.path().toUtf8() + ':' + savedPath_);
}

void FakeDesktop::setMissing(bool missing) {
    const QString empty = bin_.filePath(QStringLiteral("empty"));
    QDir().mkpath(empty);
    // The saved path is left out as well, since a real xdg-open could be found there.
    qputenv("PATH", missing ? empty.toUtf8() : bin_.path().toUtf8() + ':' + savedPath_);
}

FakeDesktop::~FakeDesktop() { qputenv("PATH", savedPath_); }

void FakeDesktop::setFailing(bool failing) {
    QFile flag(bin_.filePath(QStringLiteral("fail")));
    if (failing)
        flag.open(QIODevice::WriteOnly);
    else
        flag.remove();
}

QStringList FakeDesktop::opened() const {
    QFile list(bin_.filePath(QStringLiteral("opened")));
    if (!list.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace testsupport

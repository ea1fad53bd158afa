#pragma once
// A stand-in for the desktop's opener, xdg-open, first on PATH while the object lives: it
// records each file it is asked to open, or, once told to fail, fails as xdg-open does on a
// machine without a program for the file (a message on standard error and exit status 3), or,
// once told to be missing, is not there at all, as on a machine without xdg-utils (PATH then
// names only an empty folder).
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

class FakeDesktop {
public:
    FakeDesktop();
    ~FakeDesktop();
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    void setFailing(bool failing);
    void setMissing(bool missing);
    // The files asked for, in order.
    QStringList opened() const;

private:
    QTemporaryDir bin_;
    QByteArray savedPath_;
};

}  // namespace testsupport

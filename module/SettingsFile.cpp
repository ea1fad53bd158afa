#include "module/SettingsFile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::unique_ptr<QSettings> none() { return std::make_unique<QSettings>(QString(), QSettings::IniFormat); }

// Settings read through the descriptor of the file that was checked, kept open while they live:
// Qt shares what it read among settings of one path, so the path of a descriptor must name that
// one file for as long as its settings are in use.
class CheckedFileSettings : public QSettings {
public:
    explicit CheckedFileSettings(int fd)
        : QSettings(QStringLiteral("/proc/self/fd/%1").arg(fd), QSettings::IniFormat), fd_(fd) {}
    ~CheckedFileSettings() override { ::close(fd_); }

private:
    const int fd_;
};

}  // namespace

std::unique_ptr<QSettings> readSettingsFile(const QString& file, QString& problem) {
    problem.clear();
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) problem = QStringLiteral("cannot be read");
        return none();
    }
    struct stat st {};
    const bool stated = ::fstat(fd, &st) == 0;
    if (!stated || !S_ISREG(st.st_mode)) {
        ::close(fd);
        problem = stated && !S_ISDIR(st.st_mode) ? QStringLiteral("is not a regular file (a device or a pipe)")
                                                 : QStringLiteral("cannot be read");
        return none();
    }
    // The settings come from the file just checked, through its descriptor, whatever takes its
    // name meanwhile.
    auto settings = std::make_unique<CheckedFileSettings>(fd);
    if (settings->status() == QSettings::NoError) return settings;
    problem = settings->status() == QSettings::AccessError ? QStringLiteral("cannot be read")
                                                           : QStringLiteral("is not a settings file");
    return none();
}

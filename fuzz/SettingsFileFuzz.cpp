// The settings file reader on hostile files: a regular file is read or called no settings file,
// never anything else, and every key it gives can be asked for.
#include "module/SettingsFile.h"

#include <QFile>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

const QString& file() {
    static const QString path = [] {
        std::string folder = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/fuzz-settings-XXXXXX");
        check(mkdtemp(folder.data()) != nullptr, "no temporary folder");
        return QString::fromStdString(folder) + QStringLiteral("/D83171_EV2103.ini");
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        QFile out(file());
        check(out.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input");
        check(out.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size), "cannot write the input");
    }
    QString problem;
    const std::unique_ptr<QSettings> settings = readSettingsFile(file(), problem);
    check(problem.isEmpty() || problem == u"is not a settings file", "a regular file read as something else");
    for (const QString& key : settings->allKeys()) (void)settings->value(key).toString();
    (void)settings->value(QStringLiteral("Database/Driver")).toString();
    return 0;
}

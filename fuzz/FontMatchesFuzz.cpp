// The font-matches cache on hostile files (after the two lines that make a file count for this
// set-up): a file either counts for nothing or gives answers that name a font file, and what it
// gives never takes the reader down.
#include "platform/report/FontMatches.h"

#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <string>
#include <unistd.h>

using platform::report::Font;
using platform::report::detail::FontFile;
using platform::report::detail::FontMatchStore;

namespace {

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

const QString& folder() {
    static const QString path = [] {
        std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/fuzz-fontmatches-XXXXXX");
        check(mkdtemp(pattern.data()) != nullptr, "no temporary folder");
        return QString::fromStdString(pattern);
    }();
    return path;
}

// The header and environment lines of a file the store itself wrote in this process.
const QByteArray& validStart() {
    static const QByteArray start = [] {
        const QString file = folder() + QStringLiteral("/written");
        FontMatchStore(file).remember(Font{}, FontFile{QStringLiteral("Liberation Sans"), QStringLiteral("/nonexistent.ttf"), 0},
                                      FcConfigGetCurrent());
        QFile written(file);
        check(written.open(QIODevice::ReadOnly), "the store wrote no file");
        const QList<QByteArray> lines = written.readAll().split('\n');
        check(lines.size() > 2, "the store wrote no header");
        return lines[0] + '\n' + lines[1] + '\n';
    }();
    return start;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString file = folder() + QStringLiteral("/font-matches");
    {
        QFile out(file);
        check(out.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input");
        out.write(validStart());
        out.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    FontMatchStore store(file);
    for (const char* family : {"Arial", "Liberation Sans", ""})
        for (bool bold : {false, true}) {
            Font font;
            font.family = QString::fromUtf8(family);
            font.bold = bold;
            if (const FontFile* found = store.find(font)) check(!found->path.isEmpty(), "an answer without a font file");
        }
    return 0;
}

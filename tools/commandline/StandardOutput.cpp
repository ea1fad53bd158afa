#include "tools/commandline/StandardOutput.h"
#include "tools/commandline/ProgramLanguage.h"

#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdio_ext.h>
#include <unistd.h>

namespace commandline {
namespace {

const char* programName = nullptr;

void checkStandardOutput() {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return;
    // The reason is known when this last flush failed; an earlier failed write left only its mark.
    // The system's part of the line is in the program's language too (ProgramLanguage.h).
    const int error = errno;
    const QString line = error != 0 ? programText("commandline", "cannot write to standard output: %1")
                                          .arg(QString::fromLocal8Bit(std::strerror(error)))
                                    : programText("commandline", "cannot write to standard output");
    std::fprintf(stderr, "%s: %s\n", programName, qPrintable(line));
    std::fflush(stderr);
    _exit(1);
}

}  // namespace

void failAtExitWhenStandardOutputIsLost(const char* program) {
    if (programName == nullptr) std::atexit(checkStandardOutput);
    programName = program;
}

void forgetLostStandardOutput() {
    __fpurge(stdout);
    std::clearerr(stdout);
}

}  // namespace commandline

#include "tools/commandline/StandardOutput.h"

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
    // The program's texts are English: so is the system's part of the line, whatever the locale.
    if (errno != 0)
        std::fprintf(stderr, "%s: cannot write to standard output: %s\n", programName, strerrordesc_np(errno));
    else
        std::fprintf(stderr, "%s: cannot write to standard output\n", programName);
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

#include "platform/system/CoreDumps.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace platform::system {

void keepOutOfCoreDumps() {
    // Not dumpable: no core file whatever the system's core pattern, no ptrace by the same user.
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    // And no core file for the programs it starts (the flag is reset when a program is executed).
    struct rlimit none {};
    ::getrlimit(RLIMIT_CORE, &none);
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_CORE, &none);
}

}  // namespace platform::system

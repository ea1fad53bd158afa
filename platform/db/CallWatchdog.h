#pragma once
// Cuts a call to a PostgreSQL server that outlives its deadline: one thread serves the one call
// that waits at a time (everything runs on the host's interface thread) and, once the deadline
// has passed, runs the call's cut (which shuts its socket down, so the waiting call returns with
// an error). The thread ends with the library that holds it.
#include <chrono>
#include <functional>

namespace platform::db::detail {

// Starts watching a call: after `limit`, unless disarmed before, `cut` runs on the watchdog's thread.
void armWatchdog(std::function<void()> cut, std::chrono::seconds limit);
// Stops watching; whether the deadline cut the call.
bool disarmWatchdog();

}  // namespace platform::db::detail

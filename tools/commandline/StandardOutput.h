#pragma once
// A program whose output never arrives has failed, whatever it did: at exit, output that cannot
// be written to standard output (a full disk, a closed pipe, /dev/full) ends the program with
// status 1 and one line on standard error, as the standard tools do.

namespace commandline {

// From now on, the program's exit checks standard output. `program` names it in the message
// and must live until the exit (a literal).
void failAtExitWhenStandardOutputIsLost(const char* program);

// Forgets what could not be written to standard output, once the program has reported it
// itself: the exit must not report it a second time.
void forgetLostStandardOutput();

}  // namespace commandline

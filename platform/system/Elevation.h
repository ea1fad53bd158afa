#pragma once
// Running a program with administrator rights (pkexec, which asks the user to authenticate).
#include <QString>

namespace platform::system {

// Starts the program with the parameters (split as a shell would, but no shell runs) through
// pkexec and waits for it to end while the application keeps processing its events; the wait
// also ends when the application is terminating (the program is then stopped). False when pkexec is missing or does not
// start, or when it reports that the user declined or could not be authorised (exit 126/127).
bool runElevated(const QString& program, const QString& parameters);

}  // namespace platform::system

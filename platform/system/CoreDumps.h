#pragma once
// A program that holds a password (read from a setting or the environment, or in a connection)
// keeps its memory out of core dumps, and out of other processes of the same user (a debugger,
// /proc/PID/mem), for the rest of its life: the password stays in the memory of the database
// driver and of the environment.
namespace platform::system {

void keepOutOfCoreDumps();

}  // namespace platform::system

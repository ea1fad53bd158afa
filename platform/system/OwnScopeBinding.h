#pragma once
// Whether a library loaded at run time may look up its symbols in its own dependencies first
// (RTLD_DEEPBIND). A large library such as the PDF component's (qpdf and the TLS libraries it
// brings) or the database server's client library (Kerberos, LDAP, TLS) otherwise looks each of
// its thousands of symbols up through every library the program was linked with before its own:
// most of the cost of loading it. Looked up in its own dependencies, a symbol binds to another
// definition only when something in the process replaces one of theirs, so that is what decides:
//   - a sanitizer runtime, which intercepts the libraries' calls and refuses such a load;
//   - a library put in front of all others (LD_PRELOAD, /etc/ld.so.preload) that defines
//     functions to stand in for others', as a proxy or socket wrapper does (valgrind's own, under
//     which the benchmarks count instructions, defines only functions of its own);
//   - an allocator put in place of the C or C++ runtime's (memory allocated on one side and
//     released on the other);
//   - data the program copied out of a library at link time (copy relocations): the library
//     would use the original, the rest of the process the copy.
// Answered once for the process.
namespace platform::system {

bool ownScopeBindingIsSafe();

}  // namespace platform::system

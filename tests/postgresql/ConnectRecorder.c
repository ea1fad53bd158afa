// Stands in front of the C library's connect(), as a proxy or socket wrapper put in with LD_PRELOAD
// does: notes each call in the file that PLANT_CONNECT_LOG names, then connects.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/socket.h>

__attribute__((visibility("default"))) int connect(int socket, const struct sockaddr* address, socklen_t length) {
    const char* log = getenv("PLANT_CONNECT_LOG");
    FILE* file = log ? fopen(log, "a") : NULL;
    if (file) {
        fputs("connect\n", file);
        fclose(file);
    }
    int (*next)(int, const struct sockaddr*, socklen_t) =
        (int (*)(int, const struct sockaddr*, socklen_t))dlsym(RTLD_NEXT, "connect");
    return next(socket, address, length);
}

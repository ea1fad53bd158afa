#include "platform/system/OwnScopeBinding.h"

#include <cstdlib>
#include <dlfcn.h>
#include <elf.h>
#include <initializer_list>
#include <link.h>
#include <sys/stat.h>

namespace platform::system {
namespace {

#if defined(__x86_64__)
constexpr int kCopyRelocation = R_X86_64_COPY;
#elif defined(__aarch64__)
constexpr int kCopyRelocation = R_AARCH64_COPY;
#else
constexpr int kCopyRelocation = -1;  // not known here: the program is taken to have copies
#endif

bool sanitizerRuntimePresent() { return dlsym(RTLD_DEFAULT, "__sanitizer_set_report_path") != nullptr; }

// Libraries the loader put in front of all others, for the whole system or for this program.
bool librariesPutInFront() {
    const char* named = std::getenv("LD_PRELOAD");
    struct stat file;
    return (named && *named) || (stat("/etc/ld.so.preload", &file) == 0 && file.st_size > 0);
}

// Whether each of the functions that the process calls by these names is the library's own.
bool ownDefinitions(const char* library, std::initializer_list<const char*> names) {
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle) return false;
    bool own = true;
    for (const char* name : names) own = own && dlsym(RTLD_DEFAULT, name) == dlsym(handle, name);
    dlclose(handle);
    return own;
}

// The program is the first object the loader lists (the architectures named above are 64-bit);
// the loader has made its dynamic section's addresses run-time addresses.
int programHasCopyRelocations(dl_phdr_info* info, size_t, void* found) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        if (info->dlpi_phdr[i].p_type != PT_DYNAMIC) continue;
        const ElfW(Rela)* relocations = nullptr;
        size_t size = 0;
        for (auto* entry = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
             entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_RELA) relocations = reinterpret_cast<const ElfW(Rela)*>(entry->d_un.d_ptr);
            if (entry->d_tag == DT_RELASZ) size = entry->d_un.d_val;
        }
        for (size_t k = 0; relocations && k < size / sizeof(ElfW(Rela)); ++k)
            if (int(ELF64_R_TYPE(relocations[k].r_info)) == kCopyRelocation) *static_cast<bool*>(found) = true;
    }
    return 1;  // the program only
}

bool programCopiesLibraryData() {
    if (kCopyRelocation < 0) return true;
    bool found = false;
    dl_iterate_phdr(&programHasCopyRelocations, &found);
    return found;
}

}  // namespace

bool ownScopeBindingIsSafe() {
    static const bool safe = !sanitizerRuntimePresent() && !librariesPutInFront() &&
                             ownDefinitions("libc.so.6", {"malloc", "calloc", "realloc", "free"}) &&
                             ownDefinitions("libstdc++.so.6", {"_Znwm", "_Znam", "_ZdlPv", "_ZdaPv"}) &&
                             !programCopiesLibraryData();
    return safe;
}

}  // namespace platform::system

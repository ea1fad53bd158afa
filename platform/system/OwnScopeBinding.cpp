#include "platform/system/OwnScopeBinding.h"

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <link.h>
#include <string>
#include <string_view>
#include <vector>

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

// The file names of the libraries the loader put in front of all others, for this program
// (LD_PRELOAD, names separated by blanks or colons) and for the whole system (/etc/ld.so.preload).
std::vector<std::string> librariesPutInFront() {
    const char* named = std::getenv("LD_PRELOAD");
    std::string names = named ? named : "";
    if (std::ifstream system("/etc/ld.so.preload"); system)
        names += ' ' + std::string(std::istreambuf_iterator<char>(system), std::istreambuf_iterator<char>());
    std::vector<std::string> files;
    for (size_t start = 0, end = 0; start < names.size(); start = end + 1) {
        end = std::min(names.find_first_of(" :\t\n", start), names.size());
        if (end > start) files.push_back(std::filesystem::path(names.substr(start, end - start)).filename());
    }
    return files;
}

// An object's dynamic section, the entries up to DT_NULL; none for an object without one.
const ElfW(Dyn)* dynamicSection(const dl_phdr_info* info) {
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
            return reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
    return nullptr;
}

// An address of an object's dynamic section as a run-time address: the loader has made them so;
// one left as it stands in the file (below the object's load address) is made one here.
template <typename T>
const T* runTime(const dl_phdr_info* info, ElfW(Addr) address) {
    return reinterpret_cast<const T*>(address < info->dlpi_addr ? address + info->dlpi_addr : address);
}

// How many entries a library's table of dynamic symbols holds, read from its hash table.
size_t symbolCount(const ElfW(Word)* sysvHash, const ElfW(Word)* gnuHash) {
    if (sysvHash) return sysvHash[1];  // the chain has one entry per symbol
    if (!gnuHash) return 0;
    const ElfW(Word) buckets = gnuHash[0], firstHashed = gnuHash[1], bloomWords = gnuHash[2];
    const auto* bloom = reinterpret_cast<const ElfW(Addr)*>(gnuHash + 4);
    const auto* bucket = reinterpret_cast<const ElfW(Word)*>(bloom + bloomWords);
    const ElfW(Word)* chain = bucket + buckets;
    ElfW(Word) last = 0;
    for (ElfW(Word) b = 0; b < buckets; ++b) last = std::max(last, bucket[b]);
    if (last < firstHashed) return firstHashed;
    while (!(chain[last - firstHashed] & 1)) ++last;  // the last chain ends with its low bit set
    return last + 1;
}

struct FrontLibraries {
    std::vector<std::string> files;
    size_t seen = 0;
    bool standIn = false;
};

// Whether a function a library put in front defines is there to stand in for another library's
// (a proxy or socket wrapper's connect(), a TLS key logger's, another allocator): any function
// but valgrind's own, which all start with "_vg" and replace nothing that is bound at load.
bool standsIn(const char* function) { return std::string_view(function).substr(0, 3) != "_vg"; }

// Whether a library put in front defines such a function.
int checkFrontLibrary(dl_phdr_info* info, size_t, void* data) {
    auto& front = *static_cast<FrontLibraries*>(data);
    const std::string file = std::filesystem::path(info->dlpi_name ? info->dlpi_name : "").filename();
    if (file.empty() || std::find(front.files.begin(), front.files.end(), file) == front.files.end()) return 0;
    ++front.seen;
    const ElfW(Sym)* symbols = nullptr;
    const char* names = nullptr;
    const ElfW(Word)* sysvHash = nullptr;
    const ElfW(Word)* gnuHash = nullptr;
    for (auto* entry = dynamicSection(info); entry && entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_SYMTAB) symbols = runTime<ElfW(Sym)>(info, entry->d_un.d_ptr);
        if (entry->d_tag == DT_STRTAB) names = runTime<char>(info, entry->d_un.d_ptr);
        if (entry->d_tag == DT_HASH) sysvHash = runTime<ElfW(Word)>(info, entry->d_un.d_ptr);
        if (entry->d_tag == DT_GNU_HASH) gnuHash = runTime<ElfW(Word)>(info, entry->d_un.d_ptr);
    }
    const size_t count = symbols && names ? symbolCount(sysvHash, gnuHash) : 0;
    for (size_t k = 0; k < count && !front.standIn; ++k) {
        const ElfW(Sym)& symbol = symbols[k];
        const int type = ELF64_ST_TYPE(symbol.st_info);
        if (symbol.st_shndx != SHN_UNDEF && symbol.st_name != 0 && (type == STT_FUNC || type == STT_GNU_IFUNC))
            front.standIn = standsIn(names + symbol.st_name);
    }
    return front.standIn ? 1 : 0;
}

// A library the loader put in front of all others stands in for functions of others (or is not
// found to tell).
bool frontLibraryStandsIn() {
    FrontLibraries front;
    front.files = librariesPutInFront();
    if (front.files.empty()) return false;
    dl_iterate_phdr(&checkFrontLibrary, &front);
    return front.standIn || front.seen < front.files.size();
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

// The program is the first object the loader lists (the architectures named above are 64-bit).
int programHasCopyRelocations(dl_phdr_info* info, size_t, void* found) {
    const ElfW(Rela)* relocations = nullptr;
    size_t size = 0;
    for (auto* entry = dynamicSection(info); entry && entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_RELA) relocations = runTime<ElfW(Rela)>(info, entry->d_un.d_ptr);
        if (entry->d_tag == DT_RELASZ) size = entry->d_un.d_val;
    }
    for (size_t k = 0; relocations && k < size / sizeof(ElfW(Rela)); ++k)
        if (int(ELF64_R_TYPE(relocations[k].r_info)) == kCopyRelocation) *static_cast<bool*>(found) = true;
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
    static const bool safe = !sanitizerRuntimePresent() && !frontLibraryStandsIn() &&
                             ownDefinitions("libc.so.6", {"malloc", "calloc", "realloc", "free"}) &&
                             ownDefinitions("libstdc++.so.6", {"_Znwm", "_Znam", "_ZdlPv", "_ZdaPv"}) &&
                             !programCopiesLibraryData();
    return safe;
}

}  // namespace platform::system

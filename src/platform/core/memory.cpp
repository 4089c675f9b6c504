#include "platform/core/memory.hpp"

#include <cstdio>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {
// A "Name:  123 kB" line of /proc/self/status, in bytes; 0 where there is none.
std::size_t statusBytes(const char* name) {
    std::size_t bytes = 0;
#if defined(__linux__)
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const std::size_t n = std::strlen(name);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, name, n) == 0 && line[n] == ':') {
                unsigned long kb = 0;
                if (std::sscanf(line + n + 1, "%lu", &kb) == 1) bytes = static_cast<std::size_t>(kb) * 1024;
                break;
            }
        std::fclose(f);
    }
#else
    (void)name;
#endif
    return bytes;
}
}  // namespace

void Memory::ReturnBigBlocksWhenFreed() {
#if defined(__GLIBC__)
    // Blocks of 128 KiB and more are mapped on their own: a row of a picture is smaller, any
    // picture worth counting is larger.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

std::size_t Memory::Resident() { return statusBytes("VmRSS"); }
std::size_t Memory::PeakResident() { return statusBytes("VmHWM"); }

void Memory::ResetPeak() {
#if defined(__linux__)
    // Writing 5 to clear_refs sets the peak back to what is resident now.
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
#endif
}

}  // namespace platform

/*
 * Reads the process's resident memory from Linux's /proc/self/statm, anew on each call.
 */
#include "bench/support/residentmemory.h"

#include <cstdio>
#include <unistd.h>

namespace ovalith::bench {

std::size_t residentBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    unsigned long sizePages = 0;
    unsigned long residentPages = 0;
    const int read = std::fscanf(statm, "%lu %lu", &sizePages, &residentPages);
    std::fclose(statm);
    if (read != 2)
        return 0;
    // The kernel counts in pages: 25600 pages of 4096 bytes make 104857600 bytes, which
    // residentMebibytes gives as 100.
    return static_cast<std::size_t>(residentPages) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

double residentMebibytes() { return static_cast<double>(residentBytes()) / (1024.0 * 1024.0); }

} // namespace ovalith::bench

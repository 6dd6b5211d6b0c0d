/*
 * Asks glibc to return free heap memory to the system; with other C libraries the call does
 * nothing.
 */
#include "platform/desktop/freedmemory.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ovalith::platform {

void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace ovalith::platform

#pragma once

namespace ovalith::platform {

// Hands the memory the process has freed back to the system. The C library keeps freed memory
// for later allocations; after many font engines have come and gone it holds much more than the
// program uses. Takes about a millisecond.
void releaseFreedMemory();

} // namespace ovalith::platform

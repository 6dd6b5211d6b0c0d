#pragma once

#include <cstddef>

namespace ovalith::bench {

// The process's resident set in bytes, 0 when the kernel does not say.
std::size_t residentBytes();

// The same in mebibytes, as the tables print it.
double residentMebibytes();

} // namespace ovalith::bench

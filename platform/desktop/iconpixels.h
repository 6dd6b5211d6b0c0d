#pragma once

#include <cstdint>

namespace ovalith::platform {

// The windows' icon as the build rendered it from the launcher's drawing: the sizes, and the pixels
// of each as premultiplied ARGB words, row by row, one size after the other.
inline constexpr int IconSizeCount = 7;
extern const int IconSizes[IconSizeCount];
extern const std::uint32_t IconPixels[];

} // namespace ovalith::platform

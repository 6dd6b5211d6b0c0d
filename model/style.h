#pragma once

#include <cstdint>

namespace ovalith {

// The sample's style as a set of bits.
enum Style : std::uint8_t { Bold = 1, Italic = 2, Underline = 4, Strikeout = 8 };

using StyleSet = std::uint8_t;

} // namespace ovalith

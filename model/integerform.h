#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ovalith {

// Reads a whole line as a 32-bit integer: leading blanks, then a signed decimal number or an
// unsigned hexadecimal one after "$", "x", "X", "0x" or "0X", and nothing after it.
// Throws ConversionError naming the line.
std::int32_t parseInteger(std::string_view line);

std::string formatInteger(std::int32_t value);

} // namespace ovalith

#pragma once

#include "model/colorvalue.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace ovalith {

struct NamedColor {
    std::string_view name;
    ColorValue value;
};

// The 42 named colours in lookup order: 16 plain colours, the 25 system colours by index, clNone.
extern const std::array<NamedColor, 42> namedColors;

std::optional<ColorValue> colorFromName(std::string_view name); // ASCII letters in any case
std::optional<std::string_view> nameOfColor(ColorValue value);

// A name where one matches, otherwise "$" and eight upper-case hex digits.
std::string formatColor(ColorValue value);
// A name (any ASCII case, nothing trimmed) or the integer form; throws ConversionError.
ColorValue parseColor(std::string_view line);

} // namespace ovalith

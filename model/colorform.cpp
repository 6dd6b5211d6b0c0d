/*
 * Turns colour values into text and back through one table, scanned from the front in both
 * directions. Writing prefers the table's name and falls back to "$" with hex digits; reading
 * tries the names first and hands everything else to the integer parser. That parser takes "$" as
 * a hex prefix, so whatever is written here reads back as the same value.
 */
#include "model/colorform.h"

#include "model/integerform.h"

#include <cstdio>

namespace ovalith {

// The first match wins in both lookups, so a second entry with an existing value would never be
// written out.
const std::array<NamedColor, 42> namedColors = {{
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clScrollBar", systemColor(0)},
    {"clBackground", systemColor(1)},
    {"clActiveCaption", systemColor(2)},
    {"clInactiveCaption", systemColor(3)},
    {"clMenu", systemColor(4)},
    {"clWindow", systemColor(5)},
    {"clWindowFrame", systemColor(6)},
    {"clMenuText", systemColor(7)},
    {"clWindowText", systemColor(8)},
    {"clCaptionText", systemColor(9)},
    {"clActiveBorder", systemColor(10)},
    {"clInactiveBorder", systemColor(11)},
    {"clAppWorkSpace", systemColor(12)},
    {"clHighlight", systemColor(13)},
    {"clHighlightText", systemColor(14)},
    {"clBtnFace", systemColor(15)},
    {"clBtnShadow", systemColor(16)},
    {"clGrayText", systemColor(17)},
    {"clBtnText", systemColor(18)},
    {"clInactiveCaptionText", systemColor(19)},
    {"clBtnHighlight", systemColor(20)},
    {"cl3DDkShadow", systemColor(21)},
    {"cl3DLight", systemColor(22)},
    {"clInfoText", systemColor(23)},
    {"clInfoBk", systemColor(24)},
    {"clNone", clNone},
}};

namespace {

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the letters A-Z fold; every other byte must match as it is.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // The loop indexes b by a's length, so unequal sizes must be ruled out first.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

} // namespace

std::optional<ColorValue> colorFromName(std::string_view name) {
    for (const NamedColor& color : namedColors)
        if (equalsIgnoringAsciiCase(color.name, name))
            return color.value;
    return std::nullopt;
}

std::optional<std::string_view> nameOfColor(ColorValue value) {
    for (const NamedColor& color : namedColors)
        if (color.value == value)
            return color.name;
    return std::nullopt;
}

std::string formatColor(ColorValue value) {
    if (auto name = nameOfColor(value))
        return std::string(*name);
    char buffer[16];
    // A "$", eight digits and the closing NUL take 10 of the 16 bytes; the unsigned cast lets -1
    // come out as "$FFFFFFFF".
    std::snprintf(buffer, sizeof buffer, "$%08X", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return buffer;
}

// Only the integer form skips leading blanks: " 255" reads as the value of clRed, while " clRed"
// matches no name and throws.
ColorValue parseColor(std::string_view line) {
    if (auto value = colorFromName(line))
        return *value;
    return parseInteger(line);
}

} // namespace ovalith

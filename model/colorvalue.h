#pragma once

#include <cstdint>

namespace ovalith {

// A colour in the classic desktop encoding: 0x00BBGGRR for a plain colour (red in the low byte),
// 0x80000000 + index for a system colour that follows the desktop's scheme, and any other
// 32-bit value kept as it came.
using ColorValue = std::int32_t;

constexpr ColorValue plainColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<ColorValue>(red | (green << 8) | (blue << 16));
}

constexpr ColorValue systemColor(int index) {
    return static_cast<ColorValue>(0x80000000u + static_cast<std::uint32_t>(index));
}

constexpr bool isSystemColor(ColorValue value) { return value < 0; }

// The index of a system colour sits in the low byte.
constexpr int systemColorIndex(ColorValue value) { return static_cast<std::uint32_t>(value) & 0xFF; }

constexpr std::uint8_t redOf(ColorValue value) { return static_cast<std::uint32_t>(value) & 0xFF; }
constexpr std::uint8_t greenOf(ColorValue value) { return (static_cast<std::uint32_t>(value) >> 8) & 0xFF; }
constexpr std::uint8_t blueOf(ColorValue value) { return (static_cast<std::uint32_t>(value) >> 16) & 0xFF; }

constexpr ColorValue clBlack = 0x00000000;
constexpr ColorValue clRed = 0x000000FF;
constexpr ColorValue clLime = 0x0000FF00;
constexpr ColorValue clBlue = 0x00FF0000;
constexpr ColorValue clWhite = 0x00FFFFFF;
constexpr ColorValue clNone = 0x1FFFFFFF;

// The 25 system colour indices.
enum SystemColorIndex : int {
    ScrollBar,
    Background,
    ActiveCaption,
    InactiveCaption,
    Menu,
    Window,
    WindowFrame,
    MenuText,
    WindowText,
    CaptionText,
    ActiveBorder,
    InactiveBorder,
    AppWorkSpace,
    Highlight,
    HighlightText,
    BtnFace,
    BtnShadow,
    GrayText,
    BtnText,
    InactiveCaptionText,
    BtnHighlight,
    DkShadow3D,
    Light3D,
    InfoText,
    InfoBk,
    SystemColorCount
};

constexpr ColorValue clActiveBorder = systemColor(ActiveBorder);
constexpr ColorValue clMenu = systemColor(Menu);
constexpr ColorValue clBtnText = systemColor(BtnText);
constexpr ColorValue clInactiveCaptionText = systemColor(InactiveCaptionText);
constexpr ColorValue clBtnHighlight = systemColor(BtnHighlight);
constexpr ColorValue clInfoText = systemColor(InfoText);
constexpr ColorValue clInfoBk = systemColor(InfoBk);

} // namespace ovalith

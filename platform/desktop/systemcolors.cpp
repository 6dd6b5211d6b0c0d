/*
 * Turns stored colour values into colours Qt can draw, and picks text colours that stay readable
 * on a given background. A value that names a system colour goes through displayColor to
 * systemColor, which reads a table of palette roles and fixed fallbacks; other values are split
 * into their bytes. The readability half is separate: readableTextColor compares contrast ratios,
 * which rest on relative luminance.
 */
#include "platform/desktop/systemcolors.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <cmath>
#include <optional>

namespace ovalith::platform {

namespace {

// An empty role means that the palette has no match, so the classic colour is used whatever the
// desktop's scheme.
struct SystemColorSource {
    std::optional<QPalette::ColorRole> role;
    QPalette::ColorGroup group;
    QRgb classic; // used where no palette role means the same
};

constexpr auto Active = QPalette::Active;

// The position in the table is the system colour index, so entries must keep their order: index 5
// is Window, index 17 is GrayText, the one entry read from the disabled group.
const std::array<SystemColorSource, SystemColorCount> sources = {{
    {QPalette::Button, Active, qRgb(200, 200, 200)},           // ScrollBar
    {std::nullopt, Active, qRgb(0, 128, 128)},                 // Background (the desktop)
    {std::nullopt, Active, qRgb(0, 0, 128)},                   // ActiveCaption
    {std::nullopt, Active, qRgb(128, 128, 128)},               // InactiveCaption
    {QPalette::Window, Active, qRgb(192, 192, 192)},           // Menu
    {QPalette::Base, Active, qRgb(255, 255, 255)},             // Window
    {std::nullopt, Active, qRgb(0, 0, 0)},                     // WindowFrame
    {QPalette::WindowText, Active, qRgb(0, 0, 0)},             // MenuText
    {QPalette::Text, Active, qRgb(0, 0, 0)},                   // WindowText
    {std::nullopt, Active, qRgb(255, 255, 255)},               // CaptionText
    {QPalette::Window, Active, qRgb(192, 192, 192)},           // ActiveBorder
    {QPalette::Window, Active, qRgb(192, 192, 192)},           // InactiveBorder
    {QPalette::Dark, Active, qRgb(128, 128, 128)},             // AppWorkSpace
    {QPalette::Highlight, Active, qRgb(0, 0, 128)},            // Highlight
    {QPalette::HighlightedText, Active, qRgb(255, 255, 255)},  // HighlightText
    {QPalette::Button, Active, qRgb(192, 192, 192)},           // BtnFace
    {QPalette::Dark, Active, qRgb(128, 128, 128)},             // BtnShadow
    {QPalette::Text, QPalette::Disabled, qRgb(128, 128, 128)}, // GrayText
    {QPalette::ButtonText, Active, qRgb(0, 0, 0)},             // BtnText
    {std::nullopt, Active, qRgb(192, 192, 192)},               // InactiveCaptionText
    {QPalette::Light, Active, qRgb(255, 255, 255)},            // BtnHighlight
    {QPalette::Shadow, Active, qRgb(0, 0, 0)},                 // 3DDkShadow
    {QPalette::Midlight, Active, qRgb(223, 223, 223)},         // 3DLight
    {QPalette::ToolTipText, Active, qRgb(0, 0, 0)},            // InfoText
    {QPalette::ToolTipBase, Active, qRgb(255, 255, 225)},      // InfoBk
}};

QColor lowThreeBytes(ColorValue value) { return QColor(redOf(value), greenOf(value), blueOf(value)); }

double linearChannel(float channel) {
    return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The three weights add up to 1, so black gives 0 and white gives 1. Alpha plays no part.
double relativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF()) +
           0.0722 * linearChannel(rgb.blueF());
}

} // namespace

QColor systemColor(int index) {
    // An index outside the table gives black instead of reading past its end.
    if (index < 0 || index >= SystemColorCount)
        return QColor(0, 0, 0);
    const SystemColorSource& source = sources[static_cast<std::size_t>(index)];
    // Without an application object there is no desktop palette to ask, so the classic colour
    // stands in even where a role exists.
    if (!source.role || !qGuiApp)
        return QColor(source.classic);
    // The palette is asked on each call and nothing is cached, so a changed desktop scheme shows
    // at the next call.
    return QGuiApplication::palette().color(source.group, *source.role);
}

QColor displayColor(ColorValue value) {
    if (isSystemColor(value))
        return systemColor(systemColorIndex(value));
    return lowThreeBytes(value);
}

// The value has no place for alpha, so a translucent colour is stored as its opaque counterpart.
ColorValue plainColorValue(const QColor& color) {
    const QColor rgb = color.toRgb();
    return plainColor(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
                      static_cast<std::uint8_t>(rgb.blue()));
}

double contrastRatio(const QColor& first, const QColor& second) {
    const double a = relativeLuminance(first) + 0.05;
    const double b = relativeLuminance(second) + 0.05;
    return a > b ? a / b : b / a;
}

QColor readableTextColor(const QColor& text, const QColor& background) {
    if (contrastRatio(text, background) >= ReadableContrast)
        return text;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // One of the two always passes ReadableContrast, as the better one reaches at least the square
    // root of 21, about 4.58. On the grey 128, 128, 128 black gives about 5.3 and white about 3.9,
    // so black is taken; a tie also goes to black.
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

} // namespace ovalith::platform

#pragma once

#include <QFont>
#include <QString>

#include <cstdint>
#include <string>

namespace ovalith::ui {

// The designed window font, MS Sans Serif 8 pt, is the desktop's own UI family at the same
// 11 pixels.
constexpr int WindowFontPixels = 11;
QFont windowFont(int pixels = WindowFontPixels, bool bold = false);

// Sizes are designed in points on a 96-dpi screen, so they are turned into pixels as that screen
// did (rounded), and the fixed layout keeps its proportions on any screen.
int pixelsForPoints(int points);

// A sample size is any 32-bit value, but only a size in this range is given to the display; the
// sample itself keeps the real value.
constexpr int MinDisplayPoints = 1;
constexpr int MaxDisplayPoints = 1000;
int displayPoints(std::int32_t points);

// The family a sample font name is shown in: "Default", in any case, stands for the window font;
// any other name is asked for as it is, and the platform substitutes a family that is not installed.
QString displayFamily(const std::string& fontName);

// A font that draws only its own glyphs: a character the family lacks shows the family's own
// missing-glyph mark instead of a glyph borrowed from another family. It also spares the search
// through fallback families that makes browsing slow.
QFont honestFont(const QString& family, std::int32_t points);

} // namespace ovalith::ui

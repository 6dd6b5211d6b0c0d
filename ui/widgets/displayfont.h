#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

class QWidget;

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
//
// Family names here may be longer than the 31 characters the sample keeps of a name. A name of that
// length stands for a family it was cut from, when it is none itself: `picked`, the family the
// user chose, when it is one of them, else the first of `families` (the families installed, in the
// order of the font list). Without either the name is asked for as it is.
QString displayFamily(const std::string& fontName, const QString& picked = {},
                      const QStringList& families = {});

// A font that draws only its own glyphs: a character the family lacks shows the family's own
// missing-glyph mark instead of a glyph borrowed from another family. It also spares the search
// through fallback families that makes browsing slow.
QFont honestFont(const QString& family, std::int32_t points);
// Gives a control's font that strategy, when the font it was set or inherited lacks it: the program's
// text boxes and line edits call it whenever their font changes. With fonts merged, each script the
// font lacks has Qt choose fallback fonts by a search that grows with the square of the installed
// families: a paste of mixed scripts kept the window from answering for half a minute at 22,000.
void keepFontUnmerged(QWidget* control);

} // namespace ovalith::ui

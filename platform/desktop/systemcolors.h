#pragma once

#include "model/colorvalue.h"

#include <QColor>

namespace ovalith::platform {

// The desktop's current colour for one of the 25 system colour indices: the palette role that
// means the same, or the classic desktop default where no role fits.
QColor systemColor(int index);

// The colour a value shows as: a plain value by its low three bytes, a system colour from the
// desktop, any other value by its low three bytes.
QColor displayColor(ColorValue value);

// A colour from the picker as a plain value (0x00BBGGRR).
ColorValue plainColorValue(const QColor& color);

// How far apart two colours are for reading, from 1 (the same lightness) to 21 (black and white):
// the ratio of their relative luminances, each plus 0.05.
double contrastRatio(const QColor& first, const QColor& second);

// Text needs a contrast of at least 4.5:1 to its background to stay readable.
constexpr double ReadableContrast = 4.5;

// The colour to draw text of the colour `text` in on `background`: `text` itself when the two are
// readable together, else black or white, whichever stands out more from the background. A dark
// desktop scheme gives light text, which the designed light backgrounds (the style boxes'
// clInactiveCaptionText, the statistics boxes' clBtnHighlight) would swallow.
QColor readableTextColor(const QColor& text, const QColor& background);

} // namespace ovalith::platform

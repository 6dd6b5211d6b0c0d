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

} // namespace ovalith::platform

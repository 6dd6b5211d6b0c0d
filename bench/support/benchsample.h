#pragma once

#include <QString>

namespace ovalith::bench {

// The sample every browse run shows: 500 characters of Latin text in a few lines, the length the
// sample box lets a person type.
QString benchSampleText();

// Designed sizes are points on a 96-dpi screen; the benchmarks show them at the same pixels on
// any screen.
int pixelsForPoints(int points);

} // namespace ovalith::bench

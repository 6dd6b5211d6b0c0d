#pragma once

#include <QString>

#include <functional>

class QImage;
class QIODevice;
class QSize;

namespace ovalith::ui {

// Writes an opaque image of `size` to `file` as an RGB PNG with pHYs set to `dotsPerMetre`, quickly
// rather than smallest: no row filter and zlib's level 1 with run-length matching, which packs a
// mostly white page well. The image is made of strips `stripHeight` rows high, from the top down;
// `paintStrip(top, height)` paints one as a Format_RGB32 image as wide as the whole. Strips are
// painted and compressed side by side on the machine's cores, so `paintStrip` must be safe to call
// from several threads at once. Returns what went wrong, or an empty string.
QString writeOpaquePng(QIODevice& file, const QSize& size, int dotsPerMetre, int stripHeight,
                       const std::function<QImage(int top, int height)>& paintStrip);

} // namespace ovalith::ui

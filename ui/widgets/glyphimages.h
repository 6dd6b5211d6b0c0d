#pragma once

#include "platform/fonts/faceglyphs.h"

#include <QColor>
#include <QImage>
#include <QPointF>

#include <cstddef>
#include <list>
#include <unordered_map>

class QPainter;

namespace ovalith::ui {

// The glyphs of one face at one size, drawn by FreeType and kept, at most `capacity` of them: a
// grid paged through all of a large font draws tens of thousands of glyphs once each, and the
// platform's own cache would keep every one of them for as long as the font is used.
class GlyphImages {
public:
    explicit GlyphImages(std::size_t capacity) : m_capacity(capacity) {}

    // Opens the face at the size, forgetting every glyph kept; false when it cannot be drawn.
    bool open(const QString& file, int faceIndex, int pixels);
    bool isOpen() const { return m_open; }
    unsigned glyphIndex(char32_t codePoint) const { return m_face.glyphIndex(codePoint); }
    int ascent() const { return m_face.ascent(); }
    int descent() const { return m_face.descent(); }

    // The glyph's image, drawn now or kept from before.
    const platform::FaceGlyphs::Image& image(unsigned glyph);
    // Draws the glyph in the colour with its origin (on its baseline) at the point.
    void draw(QPainter& painter, unsigned glyph, const QPoint& origin, const QColor& colour);
    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        platform::FaceGlyphs::Image image;
        std::list<unsigned>::iterator place;
    };

    std::size_t m_capacity;
    platform::FaceGlyphs m_face;
    bool m_open = false;
    std::unordered_map<unsigned, Entry> m_entries;
    std::list<unsigned> m_recent; // most recently drawn first
    QImage m_pixels;              // a glyph in its colour, drawn over and over
};

} // namespace ovalith::ui

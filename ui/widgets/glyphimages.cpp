#include "ui/widgets/glyphimages.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace ovalith::ui {

bool GlyphImages::open(const QString& file, int faceIndex, int pixels) {
    m_entries.clear();
    m_recent.clear();
    m_open = m_face.open(file, faceIndex) && m_face.setPixelSize(pixels);
    return m_open;
}

const platform::FaceGlyphs::Image& GlyphImages::image(unsigned glyph) {
    auto found = m_entries.find(glyph);
    if (found != m_entries.end()) {
        m_recent.splice(m_recent.begin(), m_recent, found->second.place);
        return found->second.image;
    }
    // The glyph drawn longest ago gives up its place and its memory: paging through a large font
    // replaces glyphs all the time, and fresh memory for each would scatter the heap.
    Entry entry;
    if (m_entries.size() >= m_capacity) {
        auto oldest = m_entries.find(m_recent.back());
        entry.image = std::move(oldest->second.image);
        m_entries.erase(oldest);
        m_recent.pop_back();
    }
    m_face.render(glyph, entry.image);
    m_recent.push_front(glyph);
    entry.place = m_recent.begin();
    return m_entries.emplace(glyph, std::move(entry)).first->second.image;
}

// The coverage becomes the colour's opacity.
void GlyphImages::draw(QPainter& painter, unsigned glyph, const QPoint& origin, const QColor& colour) {
    const platform::FaceGlyphs::Image& drawn = image(glyph);
    if (drawn.coverage.empty())
        return;
    if (m_pixels.width() < drawn.width || m_pixels.height() < drawn.height)
        m_pixels = QImage(std::max(drawn.width, m_pixels.width()), std::max(drawn.height, m_pixels.height()),
                          QImage::Format_ARGB32_Premultiplied);
    const QRgb rgb = colour.rgb();
    const unsigned char* coverage = drawn.coverage.data();
    for (int y = 0; y < drawn.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_pixels.scanLine(y));
        for (int x = 0; x < drawn.width; ++x)
            line[x] = qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), *coverage++));
    }
    painter.drawImage(origin + QPoint(drawn.left, drawn.top), m_pixels, QRect(0, 0, drawn.width, drawn.height));
}

} // namespace ovalith::ui

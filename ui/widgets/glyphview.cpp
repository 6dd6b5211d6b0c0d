/*
 * Paints one glyph centred in the widget: setFace opens a face at a fixed pixel size, and setGlyph
 * then picks what paintEvent draws.
 */
#include "ui/widgets/glyphview.h"

#include <QPainter>

namespace ovalith::ui {

GlyphView::GlyphView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(sizeHint());
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

QSize GlyphView::sizeHint() const { return {GlyphPixels * 3 / 2, GlyphPixels * 3 / 2}; }

void GlyphView::setFace(const QString& file, int faceIndex) {
    m_images.open(file, faceIndex, GlyphPixels);
    // A glyph number means something only within its face, so the view goes back to 0, which
    // paintEvent leaves blank.
    m_glyph = 0;
    update();
}

void GlyphView::setGlyph(unsigned glyph) {
    if (glyph == m_glyph)
        return;
    m_glyph = glyph;
    update();
}

void GlyphView::paintEvent(QPaintEvent*) {
    if (m_glyph == 0 || !m_images.isOpen())
        return;
    QPainter painter(this);
    const int advance = m_images.image(m_glyph).advance;
    // Centres the font's line, not the glyph's own shape, so the baseline stays put between
    // glyphs: height 150, ascent 80 and descent 20 give 25 + 80 = 105.
    const int baseline = (height() - m_images.ascent() - m_images.descent()) / 2 + m_images.ascent();
    m_images.draw(painter, m_glyph, QPoint((width() - advance) / 2, baseline), palette().color(QPalette::Text));
}

} // namespace ovalith::ui

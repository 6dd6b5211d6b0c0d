/*
 * Keeps the last layout its shaper made and fills those outlines on each paint, so painting itself
 * shapes nothing. A new shaper or text only waits for the next relayout(), which the caller or a
 * resize triggers; new colours need just a repaint.
 */
#include "ui/widgets/shapedsample.h"

#include <QPaintEvent>
#include <QPainter>

namespace ovalith::ui {

namespace {

constexpr int Margin = 4;

} // namespace

ShapedSample::ShapedSample(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background first, so paintEvent must fill the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(120, 60);
}

void ShapedSample::setShaper(shaping::TextShaper* shaper) { m_shaper = shaper; }

void ShapedSample::setText(const QString& text) { m_text = text; }

void ShapedSample::setColors(const QColor& text, const QColor& background) {
    m_textColor = text;
    m_background = background;
    update();
}

void ShapedSample::relayout() {
    m_shaped = m_shaper ? m_shaper->layout(m_text, width() - 2 * Margin) : shaping::ShapedText{};
    update();
}

void ShapedSample::resizeEvent(QResizeEvent*) { relayout(); }

void ShapedSample::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), m_background);
    painter.setClipRect(event->rect());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(Margin, Margin);
    painter.fillPath(m_shaped.outlines, m_textColor);
}

} // namespace ovalith::ui

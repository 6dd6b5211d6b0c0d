/*
 * Keeps the colour as given and converts it for display only when painting. A press is signalled
 * and then accepted, so it does not go on to the parent widget.
 */
#include "ui/widgets/shape.h"

#include "platform/desktop/systemcolors.h"

#include <QMouseEvent>
#include <QPainter>

namespace ovalith::ui {

Shape::Shape(QWidget* parent) : QWidget(parent) {}

void Shape::setBrushColor(ColorValue color) {
    if (color == m_brushColor)
        return;
    m_brushColor = color;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(platform::displayColor(clBlack));
    painter.setBrush(platform::displayColor(m_brushColor));
    // The pen adds a pixel at the right and bottom, so a 20 by 10 widget draws a 19 by 9
    // rectangle.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Shape::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->button());
    event->accept();
}

void Shape::mouseDoubleClickEvent(QMouseEvent* event) {
    emit mouseDown(event->button());
    event->accept();
}

} // namespace ovalith::ui

#pragma once

#include "model/colorvalue.h"

#include <QWidget>

namespace ovalith::ui {

// A rectangle filled with one colour and framed by a one-pixel black pen, reporting every mouse
// press on it (the second press of a double click included).
class Shape : public QWidget {
    Q_OBJECT

public:
    explicit Shape(QWidget* parent = nullptr);

    ColorValue brushColor() const { return m_brushColor; }
    void setBrushColor(ColorValue color);

signals:
    void mouseDown(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ColorValue m_brushColor = clWhite;
};

} // namespace ovalith::ui

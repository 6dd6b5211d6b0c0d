#include "ui/widgets/trackbar.h"

#include <QStyleOptionSlider>

#include <algorithm>

namespace ovalith::ui {

TrackBar::TrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

// Painting and the mouse's hit tests both take their geometry from here.
void TrackBar::initStyleOption(QStyleOptionSlider* option) const {
    QSlider::initStyleOption(option);
    option->rect.setHeight(std::min(option->rect.height(), DrawnHeight));
}

} // namespace ovalith::ui

#pragma once

#include <QSlider>

namespace ovalith::ui {

// A horizontal slider that draws its ticks, channel and thumb in its top part, as classic track
// bars do, so a tall one that its parent cuts off still shows its thumb.
class TrackBar : public QSlider {
    Q_OBJECT

public:
    static constexpr int DrawnHeight = 28;

    explicit TrackBar(QWidget* parent = nullptr);

protected:
    void initStyleOption(QStyleOptionSlider* option) const override;
};

} // namespace ovalith::ui

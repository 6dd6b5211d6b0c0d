#pragma once

#include <QWidget>

class QDoubleSpinBox;
class QSlider;

namespace ovalith::ui {

// A variation axis's value as a slider and a number field kept in step, in tenths of the axis's
// unit. An axis whose range is one value is shown fixed.
class AxisControl : public QWidget {
    Q_OBJECT

public:
    AxisControl(double minimum, double defaultValue, double maximum, QWidget* parent = nullptr);

    double value() const { return m_value; }
    // Set by the program, limited to the range: reports nothing.
    void setValue(double value);
    QSlider* slider() const { return m_slider; }

signals:
    // The user moved the slider or changed the number.
    void valueChanged();

private:
    void take(double value);

    QSlider* m_slider;
    QDoubleSpinBox* m_number;
    double m_minimum;
    double m_maximum;
    double m_value;
};

} // namespace ovalith::ui

/*
 * Keeps one clamped value shown in two widgets. Either widget's change runs into take(), which
 * drops an unchanged value, passes a new one to setValue() and then emits valueChanged().
 * setValue() writes both widgets with their signals blocked, so neither answers the other.
 */
#include "ui/widgets/axiscontrol.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace ovalith::ui {

namespace {

constexpr double StepsPerUnit = 10.0;

int stepOf(double value) { return static_cast<int>(std::lround(value * StepsPerUnit)); }

} // namespace

AxisControl::AxisControl(double minimum, double defaultValue, double maximum, QWidget* parent)
    : QWidget(parent), m_slider(new QSlider(Qt::Horizontal)), m_number(new QDoubleSpinBox), m_minimum(minimum),
      m_maximum(std::max(minimum, maximum)), m_value(std::clamp(defaultValue, m_minimum, m_maximum)) {
    m_slider->setObjectName(QStringLiteral("AxisSlider"));
    m_number->setObjectName(QStringLiteral("AxisNumber"));
    m_slider->setRange(stepOf(m_minimum), stepOf(m_maximum));
    // A range of 100 to 900 is 8000 steps, so a page is 800 steps or 80 units; a fixed axis would
    // give 0 and gets 1.
    m_slider->setPageStep(std::max(1, (m_slider->maximum() - m_slider->minimum()) / 10));
    m_number->setRange(m_minimum, m_maximum);
    m_number->setDecimals(1);
    m_number->setSingleStep(m_maximum - m_minimum > 50 ? 1.0 : 0.1);
    // Typing 700 reports once, when editing ends, not at 7 and 70.
    m_number->setKeyboardTracking(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_slider, 1);
    layout->addWidget(m_number);
    setValue(m_value);
    const bool fixed = m_minimum == m_maximum;
    m_slider->setEnabled(!fixed);
    m_number->setEnabled(!fixed);
    if (fixed)
        setToolTip(QStringLiteral("The font fixes this axis at one value"));
    // Connected last, so that setting the ranges above cannot reach take().
    connect(m_slider, &QSlider::valueChanged, this, [this](int step) { take(step / StepsPerUnit); });
    connect(m_number, &QDoubleSpinBox::valueChanged, this, [this](double value) { take(value); });
}

void AxisControl::setValue(double value) {
    m_value = std::clamp(value, m_minimum, m_maximum);
    const QSignalBlocker sliderBlocker(m_slider);
    const QSignalBlocker numberBlocker(m_number);
    m_slider->setValue(stepOf(m_value));
    m_number->setValue(m_value);
}

void AxisControl::take(double value) {
    // Rounding can pass the limit: a maximum of 62.56 is step 626, which comes back as 62.6.
    value = std::clamp(value, m_minimum, m_maximum);
    if (value == m_value)
        return;
    setValue(value);
    emit valueChanged();
}

} // namespace ovalith::ui

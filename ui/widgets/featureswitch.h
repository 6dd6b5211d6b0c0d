#pragma once

#include <QWidget>

class QButtonGroup;

namespace ovalith::ui {

// Three linked buttons for one OpenType feature: as the font applies it by default, on, or off.
class FeatureSwitch : public QWidget {
    Q_OBJECT

public:
    enum State { Default = -1, Off = 0, On = 1 };

    explicit FeatureSwitch(QWidget* parent = nullptr);

    State state() const { return m_state; }
    // Set by the program: reports nothing.
    void setState(State state);

signals:
    // The user chose another state.
    void stateChanged();

private:
    QButtonGroup* m_buttons;
    State m_state = Default;
};

} // namespace ovalith::ui

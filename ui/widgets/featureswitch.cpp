/*
 * Builds a row of three checkable buttons in one exclusive group and keeps the stored state in
 * step with the checked button. A button's id is its state's value, except for the default state,
 * so buttonOf translates on the way in and the click handler translates back. A user's click
 * stores the state and emits stateChanged, while setState changes both without a signal.
 */
#include "ui/widgets/featureswitch.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QToolButton>

namespace ovalith::ui {

namespace {

// A button group takes -1 for "give it a number"; the default state's button gets its own.
constexpr int DefaultButton = 2;

int buttonOf(FeatureSwitch::State state) { return state == FeatureSwitch::Default ? DefaultButton : state; }

} // namespace

FeatureSwitch::FeatureSwitch(QWidget* parent) : QWidget(parent), m_buttons(new QButtonGroup(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const struct {
        State state;
        const char* name;
        QString text;
        QString hint;
    } choices[] = {
        {Default, "Default", QStringLiteral("Default"), QStringLiteral("As the font applies it by default")},
        {On, "On", QStringLiteral("On"), QStringLiteral("Applied to the whole text")},
        {Off, "Off", QStringLiteral("Off"), QStringLiteral("Not applied")},
    };
    for (const auto& choice : choices) {
        auto* button = new QToolButton;
        button->setObjectName(QLatin1String(choice.name));
        button->setText(choice.text);
        button->setToolTip(choice.hint);
        button->setCheckable(true);
        button->setAutoRaise(false);
        m_buttons->addButton(button, buttonOf(choice.state));
        layout->addWidget(button);
    }
    m_buttons->button(DefaultButton)->setChecked(true);
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int id) {
        const State state = id == DefaultButton ? Default : static_cast<State>(id);
        // A click on the button already checked is reported too; it is dropped here.
        if (state == m_state)
            return;
        m_state = state;
        emit stateChanged();
    });
}

void FeatureSwitch::setState(State state) {
    const QSignalBlocker blocker(m_buttons);
    // Stored directly, since idClicked follows clicks only and setChecked does not run the
    // handler.
    m_state = state;
    m_buttons->button(buttonOf(state))->setChecked(true);
}

} // namespace ovalith::ui

#include "ui/widgets/overviewlist.h"

#include "ui/widgets/overviewrows.h"

#include <QKeyEvent>
#include <QTimer>
#include <QWheelEvent>

namespace ovalith::ui {

namespace {

constexpr int WheelStep = 120;

} // namespace

OverviewList::OverviewList(QWidget* parent) : ChoiceList(parent) {
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerPixel);
    setDragEnabled(false);
}

// The font list's filter gave other rows: the frame that shows them comes after the filter's work
// and the main window's repaint.
void OverviewList::reset() {
    m_input.start();
    ChoiceList::reset();
}

void OverviewList::keyPressEvent(QKeyEvent* event) {
    m_input.start();
    ChoiceList::keyPressEvent(event);
}

// The rows a frame had no time for are painted in the next one, as soon as the events waiting
// have been handled. A frame that shows a key's, the wheel's or a filter's change has had less time
// for them: the key may have chosen a family in the main window as well.
void OverviewList::paintEvent(QPaintEvent* event) {
    auto* rows = qobject_cast<OverviewRows*>(itemDelegate());
    if (rows)
        rows->beginFrame(m_input.isValid() ? m_input.nsecsElapsed() : 0);
    m_input.invalidate();
    ChoiceList::paintEvent(event);
    if (rows)
        rows->endFrame();
    if (rows && rows->deferredRows())
        QTimer::singleShot(0, viewport(), qOverload<>(&QWidget::update));
}

void OverviewList::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        m_input.start();
        ChoiceList::wheelEvent(event);
        return;
    }
    m_wheelRemainder += event->angleDelta().y();
    const int steps = m_wheelRemainder / WheelStep;
    m_wheelRemainder -= steps * WheelStep;
    if (steps != 0)
        emit zoomRequested(steps);
    event->accept();
}

} // namespace ovalith::ui

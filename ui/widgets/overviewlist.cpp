#include "ui/widgets/overviewlist.h"

#include "ui/widgets/listchoice.h"
#include "ui/widgets/overviewrows.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWheelEvent>

namespace ovalith::ui {

namespace {

constexpr int WheelStep = 120;

} // namespace

using listchoice::ignoredButton;

OverviewList::OverviewList(QWidget* parent) : QListView(parent) {
    setSelectionMode(SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerPixel);
    setEditTriggers(NoEditTriggers);
    setDragEnabled(false);
}

void OverviewList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    if (m_userInput && current.isValid())
        emit entryChosen();
}

// As in the font list, without a current row End takes the last and every other key the first, and
// in the one column Left moves as Up does and Right as Down.
QModelIndex OverviewList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action == MoveLeft)
        action = MoveUp;
    else if (action == MoveRight)
        action = MoveDown;
    const int rows = model() ? model()->rowCount() : 0;
    if (currentIndex().isValid() || rows == 0)
        return QListView::moveCursor(action, modifiers);
    return model()->index(action == MoveEnd ? rows - 1 : 0, 0);
}

// The font list's filter gave other rows: the frame that shows them comes after the filter's work
// and the main window's repaint.
void OverviewList::reset() {
    m_input.start();
    QListView::reset();
}

// As in the font list, a Ctrl+click on the current row chooses it again instead of clearing it.
QItemSelectionModel::SelectionFlags OverviewList::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
    return listchoice::keepSelected(QListView::selectionCommand(index, event));
}

void OverviewList::keyPressEvent(QKeyEvent* event) {
    m_input.start();
    const QScopedValueRollback userInput(m_userInput, true);
    QListView::keyPressEvent(event);
}

void OverviewList::mousePressEvent(QMouseEvent* event) {
    if (ignoredButton(event))
        return;
    const QScopedValueRollback userInput(m_userInput, true);
    const QPersistentModelIndex before = currentIndex();
    QListView::mousePressEvent(event);
    if (listchoice::pressedCurrentAgain(*this, before, *event))
        emit entryChosen();
}

void OverviewList::mouseMoveEvent(QMouseEvent* event) {
    const QScopedValueRollback userInput(m_userInput, true);
    QListView::mouseMoveEvent(event);
}

void OverviewList::mouseReleaseEvent(QMouseEvent* event) {
    if (ignoredButton(event))
        return;
    QListView::mouseReleaseEvent(event);
}

void OverviewList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (ignoredButton(event))
        return;
    const QScopedValueRollback userInput(m_userInput, true);
    QListView::mouseDoubleClickEvent(event);
}

// The rows a frame had no time for are painted in the next one, as soon as the events waiting
// have been handled. A frame that shows a key's, the wheel's or a filter's change has had less time
// for them: the key may have chosen a family in the main window as well.
void OverviewList::paintEvent(QPaintEvent* event) {
    auto* rows = qobject_cast<OverviewRows*>(itemDelegate());
    if (rows)
        rows->beginFrame(m_input.isValid() ? m_input.nsecsElapsed() : 0);
    m_input.invalidate();
    QListView::paintEvent(event);
    if (rows)
        rows->endFrame();
    if (rows && rows->deferredRows())
        QTimer::singleShot(0, viewport(), qOverload<>(&QWidget::update));
}

void OverviewList::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        m_input.start();
        QListView::wheelEvent(event);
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

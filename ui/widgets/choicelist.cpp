#include "ui/widgets/choicelist.h"

#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QScopedValueRollback>

namespace ovalith::ui {

namespace {

// Only the left button chooses; a press, release or double click of another leaves the list as it
// is, and is taken so that it goes no further.
bool ignoredButton(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        return false;
    event->accept();
    return true;
}

} // namespace

ChoiceList::ChoiceList(QWidget* parent) : QListView(parent) {
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
}

QModelIndex ChoiceList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action == MoveLeft)
        action = MoveUp;
    else if (action == MoveRight)
        action = MoveDown;
    const int rows = model() ? model()->rowCount() : 0;
    if (currentIndex().isValid() || rows == 0)
        return QListView::moveCursor(action, modifiers);
    return model()->index(action == MoveEnd ? rows - 1 : 0, 0);
}

// A Ctrl+click or Ctrl+Space on the selected entry selects it again instead of clearing it.
QItemSelectionModel::SelectionFlags ChoiceList::selectionCommand(const QModelIndex& index,
                                                                 const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    if (command.testFlag(QItemSelectionModel::Deselect))
        return QItemSelectionModel::ClearAndSelect;
    return command;
}

// The view brings the new entry into view first; the choice is reported after.
void ChoiceList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    if (m_userInput && current.isValid())
        emit entryChosen();
}

void ChoiceList::keyPressEvent(QKeyEvent* event) {
    const QScopedValueRollback userInput(m_userInput, true);
    QListView::keyPressEvent(event);
}

void ChoiceList::inputMethodEvent(QInputMethodEvent* event) {
    const QScopedValueRollback userInput(m_userInput, true);
    QListView::inputMethodEvent(event);
}

// A press that leaves the entry under the pointer current, as it was before, changes nothing, yet
// it is a choice too.
void ChoiceList::mousePressEvent(QMouseEvent* event) {
    if (ignoredButton(event))
        return;
    const QScopedValueRollback userInput(m_userInput, true);
    const QPersistentModelIndex before = currentIndex();
    QListView::mousePressEvent(event);
    if (before.isValid() && before == currentIndex() && before == indexAt(event->position().toPoint()))
        emit entryChosen();
}

// Dragging with the left button held chooses each entry it passes.
void ChoiceList::mouseMoveEvent(QMouseEvent* event) {
    const QScopedValueRollback userInput(m_userInput, true);
    QListView::mouseMoveEvent(event);
}

void ChoiceList::mouseReleaseEvent(QMouseEvent* event) {
    if (ignoredButton(event))
        return;
    QListView::mouseReleaseEvent(event);
}

void ChoiceList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (ignoredButton(event))
        return;
    const QScopedValueRollback userInput(m_userInput, true);
    QListView::mouseDoubleClickEvent(event);
}

} // namespace ovalith::ui

#pragma once

#include <QItemSelectionModel>

class QAbstractItemView;
class QMouseEvent;
class QPersistentModelIndex;

// How the program's lists take a choice of the mouse and the keys, shared by the font list and
// the family overview's list so that both choose alike.
namespace ovalith::ui::listchoice {

// Only the left button chooses; a press, release or double click of another leaves the list as it
// is, and is taken so that it goes no further.
bool ignoredButton(QMouseEvent* event);

// A Ctrl+click or Ctrl+Space on the selected entry selects it again instead of clearing it.
QItemSelectionModel::SelectionFlags keepSelected(QItemSelectionModel::SelectionFlags command);

// Whether a press left the entry current that was current before it and lies under the pointer:
// it changes nothing, yet it is a choice too.
bool pressedCurrentAgain(const QAbstractItemView& view, const QPersistentModelIndex& before,
                         const QMouseEvent& event);

} // namespace ovalith::ui::listchoice

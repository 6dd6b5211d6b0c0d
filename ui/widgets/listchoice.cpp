#include "ui/widgets/listchoice.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPersistentModelIndex>

namespace ovalith::ui::listchoice {

bool ignoredButton(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        return false;
    event->accept();
    return true;
}

QItemSelectionModel::SelectionFlags keepSelected(QItemSelectionModel::SelectionFlags command) {
    if (command.testFlag(QItemSelectionModel::Deselect))
        return QItemSelectionModel::ClearAndSelect;
    return command;
}

bool pressedCurrentAgain(const QAbstractItemView& view, const QPersistentModelIndex& before,
                         const QMouseEvent& event) {
    return before.isValid() && before == view.currentIndex() && before == view.indexAt(event.position().toPoint());
}

} // namespace ovalith::ui::listchoice

#pragma once

#include <QListView>

namespace ovalith::ui {

// A list in one column from which the user chooses one entry, as the font list and the family
// overview's list do: with the left mouse button (a click, a drag over the entries, a double
// click) or the keys (arrows, Page Up/Down, Home/End, typing the start of a name). It reports
// entryChosen for each choice the user makes, the entry already current included; a change of the
// current entry that the program, or another view of the same selection, makes reports nothing.
// Once an entry is current it stays selected: Ctrl+click and Ctrl+Space do not clear it. Without a
// current entry End takes the last entry and every other key the first; Left moves as Up does and
// Right as Down.
class ChoiceList : public QListView {
    Q_OBJECT

public:
    explicit ChoiceList(QWidget* parent = nullptr);

signals:
    void entryChosen();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_userInput = false;
};

} // namespace ovalith::ui

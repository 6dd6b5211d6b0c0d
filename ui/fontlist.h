#pragma once

#include <QListWidget>

namespace ovalith::ui {

// The list of installed fonts, a list box with one selected entry. It reports entryChosen each
// time the user chooses an entry with the left mouse button or the keyboard, the entry already
// selected included; a selection the program makes reports nothing. Once an entry is selected,
// one always is: Ctrl+click and Ctrl+Space do not clear it.
class FontList : public QListWidget {
    Q_OBJECT

public:
    explicit FontList(QWidget* parent = nullptr);

signals:
    void entryChosen();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void reportUserChange();
    // The entry Page Down reaches from the first one: the last of a page shown from the top.
    int pageDownFromTop() const;

    bool m_userInput = false;
};

} // namespace ovalith::ui

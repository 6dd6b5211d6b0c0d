#pragma once

#include <QElapsedTimer>
#include <QListView>

namespace ovalith::ui {

// The family overview's list: one row per family, chosen with the mouse or the keys as in the
// font list (arrow keys, Page Up/Down, Home/End, typing the start of a name). It reports
// entryChosen for each choice the user makes, the row already current included; a change of the
// current row that the program or the other view of the same selection makes reports nothing.
// Ctrl+wheel asks for a larger or smaller text.
class OverviewList : public QListView {
    Q_OBJECT

public:
    explicit OverviewList(QWidget* parent = nullptr);

signals:
    void entryChosen();
    // Steps up (positive) or down the wheel turned with Ctrl held.
    void zoomRequested(int steps);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void reset() override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    // Started by a key, a turn of the wheel or a filter's new rows, stopped by the frame that shows
    // what it did.
    QElapsedTimer m_input;
    bool m_userInput = false;
    int m_wheelRemainder = 0;
};

} // namespace ovalith::ui

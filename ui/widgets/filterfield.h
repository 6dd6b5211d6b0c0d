#pragma once

#include "ui/widgets/boundedlineedit.h"

class QAbstractItemView;
class QLabel;

namespace ovalith::ui {

// The field that narrows a list to the entries containing the typed text, with the number of
// entries shown at its right while it holds a text. Up, Down, Page Up and Page Down go on to the
// list as if pressed there, so the list can be browsed while typing; Enter moves to the list;
// Escape, in the field or in the list, empties the field and gives the list the focus.
class FilterField : public BoundedLineEdit {
    Q_OBJECT

public:
    FilterField(QAbstractItemView* list, QWidget* parent = nullptr);

    void showCount(int shown);

signals:
    // The field gained the focus: a text may be typed soon.
    void focusEntered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void clearIntoList();
    void placeCount();

    QAbstractItemView* m_list;
    QLabel* m_count;
};

} // namespace ovalith::ui

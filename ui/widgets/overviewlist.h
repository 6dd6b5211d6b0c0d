#pragma once

#include "ui/widgets/choicelist.h"

#include <QElapsedTimer>

namespace ovalith::ui {

// The family overview's list: one row per family, chosen as from any ChoiceList. Ctrl+wheel asks
// for a larger or smaller text.
class OverviewList : public ChoiceList {
    Q_OBJECT

public:
    explicit OverviewList(QWidget* parent = nullptr);

signals:
    // Steps up (positive) or down the wheel turned with Ctrl held.
    void zoomRequested(int steps);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reset() override;

private:
    // Started by a key, a turn of the wheel or a filter's new rows, stopped by the frame that shows
    // what it did.
    QElapsedTimer m_input;
    int m_wheelRemainder = 0;
};

} // namespace ovalith::ui

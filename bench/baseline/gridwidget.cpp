/*
 * Paints a scrolling table whose cell texts are worked out once, in the constructor, so that
 * painting only looks them up by code. The vertical scroll bar counts rows, not pixels: its value
 * is the top row shown, resizing sets its range, and a new value repaints the viewport.
 */
#include "gridwidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// The extra pixel holds the grid line: column 0 spans x 0 to 22, its line is at 23 and column 1
// starts at 24.
constexpr int ColumnPitch = GridWidget::ColumnWidth + 1;
constexpr int RowPitch = GridWidget::RowHeight + 1;

// Codes 0x80 to 0x9F of Windows-1252; 0 marks the five it leaves undefined.
constexpr std::array<char16_t, 32> Windows1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Code 0x80 gives U+20AC in either mode; 0x81 gives U+0081 with Cells::All and an empty string
// with Cells::Blank.
QString cellText(int code, GridWidget::Cells cells) {
    const bool control = code < 0x20 || code == 0x7F;
    char16_t character = static_cast<char16_t>(code);
    bool undefined = false;
    if (code >= 0x80 && code <= 0x9F) {
        character = Windows1252High[static_cast<std::size_t>(code - 0x80)];
        undefined = character == 0;
        // Undefined codes stand for the C1 control of the same value, as the system's conversion has it.
        if (undefined)
            character = static_cast<char16_t>(code);
    }
    if (cells == GridWidget::Cells::Blank && (control || undefined))
        return {};
    return QString(QChar(character));
}

} // namespace

GridWidget::GridWidget(Cells cells, QWidget* parent) : QAbstractScrollArea(parent) {
    for (int code = 0; code < Columns * Rows; ++code)
        m_texts[static_cast<std::size_t>(code)] = cellText(code, cells);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(1);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

void GridWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void GridWidget::updateScrollRange() {
    // Only whole rows count, so the last row can scroll fully into view: 240 pixels hold 240 / 27
    // = 8 rows, a range of 0 to 8. The minimum of 1 keeps the top row at 15 or less.
    const int visibleRows = std::max(1, viewport()->height() / RowPitch);
    verticalScrollBar()->setRange(0, Rows - visibleRows);
    verticalScrollBar()->setPageStep(visibleRows);
}

void GridWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().base());
    painter.setFont(font());
    const int top = verticalScrollBar()->value();
    // With top row 3, a rectangle from y 54 to 100 needs rows 5 to 6; the limit stops at row 15,
    // the last with entries in m_texts.
    const int lastRow = std::min(Rows - 1, top + event->rect().bottom() / RowPitch);
    for (int row = top + event->rect().top() / RowPitch; row <= lastRow; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const QRect cell(column * ColumnPitch, (row - top) * RowPitch, ColumnWidth, RowHeight);
            painter.setPen(palette().mid().color());
            painter.drawLine(cell.right() + 1, cell.top(), cell.right() + 1, cell.bottom() + 1);
            painter.drawLine(cell.left(), cell.bottom() + 1, cell.right() + 1, cell.bottom() + 1);
            painter.setPen(palette().text().color());
            painter.drawText(cell.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             m_texts[static_cast<std::size_t>(row * Columns + column)]);
        }
    }
}

/*
 * Shows ranges of code points as a scrollable grid and lets the user select, copy, collect or drag
 * them. setRanges turns the ranges into sections that record where each begins in a shared row
 * numbering; rowOf and codePointOf translate between code points and cells, and painting, hit
 * testing and movement build on them. The vertical scroll bar counts rows, the horizontal one
 * pixels. Mouse and keyboard choices go through select, which repaints, scrolls and then emits
 * currentChanged. Changes to family or cell size reopen the face in the glyph images, while
 * changes to ranges or sizes recompute the scroll ranges.
 */
#include "ui/widgets/codepointgrid.h"

#include "platform/fonts/familycoverage.h"
#include "platform/unicode/unicodedata.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <array>

using ovalith::unicode::UnicodeData;

namespace ovalith::ui {

namespace {

// Each cell is followed by its line, so cells repeat at a pitch of cell size plus this; the
// default 32 gives 33.
constexpr int GridLine = 1;
constexpr int WheelStep = 120;
// The glyphs take three fifths of a cell's height, which leaves room for their accents.
constexpr double GlyphShare = 0.6;

// Surrogates lie inside the Unicode range but encode no character by themselves, so they are
// excluded along with values past the last code point.
bool isCharacter(char32_t codePoint) {
    return codePoint <= unicode::LastCodePoint && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

} // namespace

CodePointGrid::CodePointGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Keeping the bar visible stops the viewport's width from changing when the number of rows
    // does.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The bar's value is a row index, so a single step is one row.
    verticalScrollBar()->setSingleStep(1);
    // paintEvent fills the exposed area itself, so an automatic fill would be painted over at
    // once.
    viewport()->setAutoFillBackground(false);
    updateScrollRange();
}

// A range is padded back to a multiple of 16 so that a code point's column is its last hex digit.
// For 0x41 to 0x5A, rowStart is 0x40 and the range takes (0x5A - 0x40) / 16 + 1 = 2 rows, so the
// next one begins two rows further down. The ranges must be ascending and must not overlap,
// because rowOf searches them by binary search.
void CodePointGrid::setRanges(std::vector<Range> ranges) {
    m_sections.clear();
    int row = 0;
    for (const Range& range : ranges) {
        const char32_t rowStart = range.first - range.first % Columns;
        m_sections.push_back({rowStart, range.first, range.last, row});
        row += static_cast<int>((range.last - rowStart) / Columns + 1);
    }
    m_rowCount = row;
    // The scroll bar clamps its value to its range, so the range has to be up to date before
    // scrollToCurrent sets a row.
    updateScrollRange();
    if (rowOf(m_current) < 0 && !m_sections.empty())
        m_current = m_sections.front().first;
    scrollToCurrent();
    viewport()->update();
}

// With a null coverage openFace does nothing, and glyphOf returns 0 for each cell because it tests
// the coverage first.
void CodePointGrid::setFamily(std::shared_ptr<const platform::FamilyCoverage> coverage) {
    m_coverage = std::move(coverage);
    openFace();
    viewport()->update();
}

void CodePointGrid::setCellSize(int pixels) {
    // Clamping comes before the comparison, so a step beyond a limit that is already reached ends
    // here without a reload or a signal. From 118, a step of 4 gives 122 and is cut to 120.
    pixels = std::clamp(pixels, MinCellSize, MaxCellSize);
    if (pixels == m_cellSize)
        return;
    m_cellSize = pixels;
    openFace();
    updateScrollRange();
    scrollToCurrent();
    viewport()->update();
    emit cellSizeChanged(pixels);
}

// The glyph size follows the cell size: 32 * 0.6 = 19.2 is truncated to 19. This has to run again
// whenever the family or the cell size changes.
void CodePointGrid::openFace() {
    if (m_coverage)
        m_images.open(m_coverage->file(), m_coverage->faceIndex(),
                      std::max(1, static_cast<int>(m_cellSize * GlyphShare)));
}

// A code point outside the ranges leaves the selection alone. One that is already current is still
// selected again, so currentChanged is emitted for it too.
bool CodePointGrid::setCurrent(char32_t codePoint) {
    if (rowOf(codePoint) < 0)
        return false;
    select(codePoint);
    return true;
}

int CodePointGrid::topRow() const { return verticalScrollBar()->value(); }

// Finds the first section that starts after the code point and steps back to the one before it.
// The result is -1 when there is no such section or when the code point falls in the gap after its
// end. With 0x41 to 0x5A at row 0, 0x5A gives 26 / 16 = row 1, while 0x40 is not held although its
// cell exists.
int CodePointGrid::rowOf(char32_t codePoint) const {
    auto section = std::upper_bound(m_sections.begin(), m_sections.end(), codePoint,
                                    [](char32_t at, const Section& s) { return at < s.first; });
    if (section == m_sections.begin())
        return -1;
    --section;
    if (codePoint > section->last)
        return -1;
    return section->firstRow + static_cast<int>((codePoint - section->rowStart) / Columns);
}

// Rows are contiguous and the first section starts at row 0, so after the bounds check a section
// before the search result always exists. The output is written even when the result is false, for
// the blank cells before a range's first or after its last code point, so callers must test the
// result before using it.
bool CodePointGrid::codePointOf(int row, int column, char32_t& codePoint) const {
    if (row < 0 || row >= m_rowCount || column < 0 || column >= Columns)
        return false;
    auto section = std::upper_bound(m_sections.begin(), m_sections.end(), row,
                                    [](int at, const Section& s) { return at < s.firstRow; });
    --section;
    codePoint = section->rowStart + static_cast<char32_t>((row - section->firstRow) * Columns + column);
    return codePoint >= section->first && codePoint <= section->last;
}

// A code point no range holds has row -1, which puts the rectangle above the viewport. Callers can
// therefore pass it to update without checking first.
QRect CodePointGrid::cellRect(char32_t codePoint) const {
    const int row = rowOf(codePoint);
    const int pitch = m_cellSize + GridLine;
    const int column = static_cast<int>(codePoint % Columns);
    return QRect(column * pitch - horizontalScrollBar()->value(), (row - topRow()) * pitch, m_cellSize,
                 m_cellSize);
}

// The grid line to the right of or below a cell counts as part of that cell. Negative positions
// are refused before the division, since it rounds toward zero and would place them in the first
// row or column.
bool CodePointGrid::codePointAt(const QPoint& position, char32_t& codePoint) const {
    const int pitch = m_cellSize + GridLine;
    const int x = position.x() + horizontalScrollBar()->value();
    if (x < 0 || position.y() < 0)
        return false;
    return codePointOf(topRow() + position.y() / pitch, x / pitch, codePoint);
}

bool CodePointGrid::drawsGlyph(char32_t codePoint) const { return glyphOf(codePoint) != 0; }

// The glyph the family's face draws for a code point it covers, or 0.
unsigned CodePointGrid::glyphOf(char32_t codePoint) const {
    if (!m_coverage || !m_images.isOpen() || !m_coverage->covers(codePoint) || !isCharacter(codePoint))
        return 0;
    return m_images.glyphIndex(codePoint);
}

// Counts whole rows only. The last one needs no grid line below it, so one is added to the height:
// 98 pixels at cell size 32 hold 99 / 33 = 3 rows. The minimum of 1 keeps paging and scrolling
// working in a very low viewport.
int CodePointGrid::visibleRows() const {
    return std::max(1, (viewport()->height() + GridLine) / (m_cellSize + GridLine));
}

void CodePointGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, palette().color(QPalette::Window));
    const int pitch = m_cellSize + GridLine;
    // The exposed area is converted to rows, so a small update paints few cells. An empty grid has
    // lastRow -1 and the loop does not run.
    const int firstRow = topRow() + area.top() / pitch;
    const int lastRow = std::min(m_rowCount - 1, topRow() + area.bottom() / pitch);
    for (int row = firstRow; row <= lastRow; ++row)
        paintRow(painter, row);
    // Drawn after the rows so that no cell fill covers it. An outline with a one-pixel pen reaches
    // one pixel beyond the rectangle's width and height, so taking 2 off the right and bottom
    // leaves an even margin of one pixel.
    if (rowOf(m_current) >= firstRow && rowOf(m_current) <= lastRow && hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
        painter.drawRect(cellRect(m_current).adjusted(1, 1, -2, -2));
    }
}

// A row's cells, each glyph centred in its cell on a shared baseline; a glyph wider than its cell
// is cut to it.
void CodePointGrid::paintRow(QPainter& painter, int row) {
    const QColor text = palette().color(QPalette::Text);
    const QBrush unassigned(palette().color(QPalette::Mid), Qt::BDiagPattern);
    const QColor covered = palette().color(QPalette::Base);
    const QColor missing = palette().color(QPalette::Window);
    const QColor line = palette().color(QPalette::Mid);
    // Centres the face's ascent plus descent in the cell. With an ascent of 15 and a descent of 5
    // in a 32-pixel cell, the baseline is (32 - 20) / 2 + 15 = 21 pixels down, the same for the
    // whole row.
    const int baseline = (m_cellSize - m_images.ascent() - m_images.descent()) / 2 + m_images.ascent();
    for (int column = 0; column < Columns; ++column) {
        char32_t codePoint = 0;
        if (!codePointOf(row, column, codePoint))
            continue;
        const unsigned glyph = glyphOf(codePoint);
        const QRect cell = cellRect(codePoint);
        // Fills one pixel beyond the cell to the right and below; the cell's own fill then covers
        // the rest and leaves those edges as grid lines.
        painter.fillRect(cell.adjusted(0, 0, GridLine, GridLine), line);
        const bool current = codePoint == m_current;
        if (current) {
            painter.fillRect(cell, palette().color(QPalette::Highlight));
        } else if (glyph != 0) {
            painter.fillRect(cell, covered);
        } else {
            painter.fillRect(cell, missing);
            // The hatch brush is transparent between its strokes, so it goes over the plain fill
            // rather than replacing it.
            if (!UnicodeData::isAssigned(codePoint))
                painter.fillRect(cell, unassigned);
        }
        if (glyph == 0)
            continue;
        const int advance = m_images.image(glyph).advance;
        // A glyph wider than the cell starts at the left edge instead of at a negative offset.
        const QPoint origin(cell.left() + std::max(0, (m_cellSize - advance) / 2), cell.top() + baseline);
        const QColor colour = current ? palette().color(QPalette::HighlightedText) : text;
        if (advance <= m_cellSize) {
            m_images.draw(painter, glyph, origin, colour);
            continue;
        }
        // The clip is intersected with the one already in force and undone by restore, so it does
        // not cut off the cells painted next.
        painter.save();
        painter.setClipRect(cell, Qt::IntersectClip);
        m_images.draw(painter, glyph, origin, colour);
        painter.restore();
    }
}

void CodePointGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    char32_t codePoint = 0;
    if (!codePointAt(event->position().toPoint(), codePoint))
        return;
    m_pressed = true;
    m_pressPosition = event->position().toPoint();
    select(codePoint);
}

void CodePointGrid::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - m_pressPosition).manhattanLength() >=
        QApplication::startDragDistance()) {
        // Cleared before the drag starts, because exec runs until the drop and a further move must
        // not start a second drag.
        m_pressed = false;
        startDrag();
    }
}

void CodePointGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    char32_t codePoint = 0;
    if (event->button() == Qt::LeftButton && codePointAt(event->position().toPoint(), codePoint))
        emit collectRequested(codePoint);
}

// A cell dragged out carries its character as text; a control code, a surrogate or a
// noncharacter carries nothing.
void CodePointGrid::startDrag() {
    const unicode::CodePointKind kind = UnicodeData::kind(m_current);
    if (kind != unicode::CodePointKind::Character && kind != unicode::CodePointKind::Unassigned)
        return;
    // The drag takes ownership of the data, and Qt disposes of the drag after exec, so neither is
    // deleted here. fromUcs4 produces a surrogate pair for code points above 0xFFFF.
    auto* data = new QMimeData;
    data->setText(QString::fromUcs4(&m_current, 1));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

void CodePointGrid::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        emit copyRequested();
        return;
    }
    const bool control = event->modifiers() & Qt::ControlModifier;
    // A page is counted in cells, whole rows of 16, so paging keeps the column.
    const int page = visibleRows() * Columns;
    switch (event->key()) {
    case Qt::Key_Plus:
    // On layouts where plus shares a key with the equals sign, Ctrl with that key enlarges the
    // cells without Shift.
    case Qt::Key_Equal:
        if (!control)
            return QAbstractScrollArea::keyPressEvent(event);
        setCellSize(m_cellSize + CellSizeStep);
        break;
    case Qt::Key_Minus:
        if (!control)
            return QAbstractScrollArea::keyPressEvent(event);
        setCellSize(m_cellSize - CellSizeStep);
        break;
    case Qt::Key_Left:
        moveBy(-1);
        break;
    case Qt::Key_Right:
        moveBy(1);
        break;
    case Qt::Key_Up:
        moveBy(-Columns);
        break;
    case Qt::Key_Down:
        moveBy(Columns);
        break;
    case Qt::Key_PageUp:
        moveBy(-page);
        break;
    case Qt::Key_PageDown:
        moveBy(page);
        break;
    case Qt::Key_Home:
        // Home and End aim at the row's outer columns; moveToRow settles on the nearest held cell.
        // Without a current row, rowOf gives -1 and nothing is found.
        moveToRow(control ? 0 : rowOf(m_current), 0);
        break;
    case Qt::Key_End:
        moveToRow(control ? m_rowCount - 1 : rowOf(m_current), Columns - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit collectRequested(m_current);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CodePointGrid::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        // A delta of 240 makes two steps, so the cells grow by 8 pixels; a negative delta shrinks
        // them.
        const int steps = event->angleDelta().y() / WheelStep;
        setCellSize(m_cellSize + steps * CellSizeStep);
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void CodePointGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The number of whole rows and the hidden width depend on the viewport, so both scroll ranges
    // are recomputed.
    updateScrollRange();
}

void CodePointGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update(cellRect(m_current));
}

void CodePointGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update(cellRect(m_current));
}

// The deltas are not used as pixel offsets, since the vertical one counts rows; the repaint reads
// the new scroll values instead.
void CodePointGrid::scrollContentsBy(int, int) { viewport()->update(); }

// Moves through the cells in order, from one range into the next; a move past either end stops
// at the first or last cell.
void CodePointGrid::moveBy(int cells) {
    const int row = rowOf(m_current);
    if (row < 0)
        return;
    // Positions number the cells row by row, blanks included, in a wide type so that the sum
    // cannot overflow. In a grid of 3 rows, position 20 plus 32 is clamped from 52 to 47, which is
    // row 2, column 15. Clamping first also keeps the remainder from being negative.
    const long long target = static_cast<long long>(row) * Columns + m_current % Columns + cells;
    const long long last = static_cast<long long>(m_rowCount) * Columns - 1;
    const long long clamped = std::clamp(target, 0LL, last);
    moveToRow(static_cast<int>(clamped / Columns), static_cast<int>(clamped % Columns));
}

// The cell, or the nearest one a range holds in its row.
void CodePointGrid::moveToRow(int row, int column) {
    char32_t codePoint = 0;
    for (int step = 0; step < Columns; ++step) {
        const int left = column - step;
        const int right = column + step;
        if ((left >= 0 && codePointOf(row, left, codePoint)) ||
            (right < Columns && codePointOf(row, right, codePoint))) {
            if (codePoint != m_current)
                select(codePoint);
            return;
        }
    }
}

// The old cell is marked for repainting while m_current still names it, and the new one after
// scrolling, when its rectangle is final. The signal comes last, so receivers see the finished
// state.
void CodePointGrid::select(char32_t codePoint) {
    viewport()->update(cellRect(m_current));
    m_current = codePoint;
    scrollToCurrent();
    viewport()->update(cellRect(m_current));
    emit currentChanged(codePoint);
}

// Scrolls no further than needed: a row above the view becomes the top one, a row below it the
// bottom one. With 10 visible rows, row 25 sets the top to 16.
void CodePointGrid::scrollToCurrent() {
    const int row = rowOf(m_current);
    if (row < 0)
        return;
    if (row < topRow())
        verticalScrollBar()->setValue(row);
    else if (row >= topRow() + visibleRows())
        verticalScrollBar()->setValue(row - visibleRows() + 1);
}

// The vertical maximum puts the last row at the bottom: 100 rows with 10 visible stop at 90.
// Horizontally, 16 cells at a pitch of 33 take 528 pixels, so a viewport of 500 can scroll by 28.
void CodePointGrid::updateScrollRange() {
    const int visible = visibleRows();
    verticalScrollBar()->setRange(0, std::max(0, m_rowCount - visible));
    verticalScrollBar()->setPageStep(visible);
    const int width = Columns * (m_cellSize + GridLine);
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

} // namespace ovalith::ui

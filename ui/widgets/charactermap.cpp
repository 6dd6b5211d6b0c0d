#include "ui/widgets/charactermap.h"

#include "model/textencoding.h"
#include "ui/widgets/charactermapaccessible.h"
#include "ui/widgets/glyphguard.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <array>

namespace ovalith::ui {

namespace {

constexpr int CellCount = CharacterMap::Columns * CharacterMap::Rows;
constexpr int ColumnPitch = CharacterMap::ColumnWidth + CharacterMap::GridLineWidth;
constexpr int RowPitch = CharacterMap::RowHeight + CharacterMap::GridLineWidth;
constexpr int TextIndent = 2;
constexpr int WheelStep = 120;

using CellTexts = std::array<QString, CellCount>;

// The bytes as Windows-1252 text, built once.
const CellTexts& textCells() {
    static const CellTexts cells = [] {
        CellTexts texts;
        for (int code = 0; code < CellCount; ++code)
            texts[code] =
                QString::fromUcs4(std::array{windows1252ToUnicode(static_cast<unsigned char>(code))}.data(), 1);
        return texts;
    }();
    return cells;
}

// A symbol font maps the bytes themselves to its glyphs; Qt reaches that map through the code
// points below 256.
const CellTexts& symbolCells() {
    static const CellTexts cells = [] {
        CellTexts texts;
        for (int code = 0; code < CellCount; ++code)
            texts[code] = QString(QChar(static_cast<char16_t>(code)));
        return texts;
    }();
    return cells;
}

} // namespace

CharacterMap::CharacterMap(QWidget* parent) : QAbstractScrollArea(parent) {
    CharacterMapAccessible::installFactory();
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setTracking(true);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(false);
    updateScrollRange();
    // A font added for the run may be the one a name stood for all along, drawn in a substitute
    // until then: the same font now finds it. Qt reports the change while the font is being
    // added, before the program knows its glyphs.
    connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, &CharacterMap::followFont,
            Qt::QueuedConnection);
}

void CharacterMap::fill() {
    m_filled = true;
    viewport()->update();
}

QString CharacterMap::cellText(int column, int row) const {
    if (!m_filled || column < 0 || column >= Columns || row < 0 || row >= Rows)
        return {};
    const CellTexts& cells = m_symbolEncoded ? symbolCells() : textCells();
    return cells[static_cast<std::size_t>(row * Columns + column)];
}

char32_t CharacterMap::cellCharacter(int column, int row) const {
    if (column < 0 || column >= Columns || row < 0 || row >= Rows)
        return 0;
    const auto code = static_cast<unsigned char>(row * Columns + column);
    const char32_t character = windows1252ToUnicode(code);
    if (QChar::category(character) == QChar::Other_Control)
        return 0;
    constexpr char32_t SymbolMapStart = 0xF000;
    return m_symbolEncoded ? SymbolMapStart + code : character;
}

int CharacterMap::topRow() const { return verticalScrollBar()->value(); }

int CharacterMap::fullyVisibleRows() const {
    return std::clamp((viewport()->height() + GridLineWidth) / RowPitch, 1, Rows);
}

QRect CharacterMap::cellRect(int column, int row) const {
    return QRect(column * ColumnPitch, (row - topRow()) * RowPitch, ColumnWidth, RowHeight);
}

QPoint CharacterMap::cellAt(const QPoint& position) const {
    if (position.x() < 0 || position.y() < 0)
        return {-1, -1};
    const int column = position.x() / ColumnPitch;
    const int row = position.y() / RowPitch + topRow();
    if (column >= Columns || row >= Rows)
        return {-1, -1};
    return {column, row};
}

void CharacterMap::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    painter.setFont(font());
    const int firstRow = topRow() + event->rect().top() / RowPitch;
    const int lastRow = std::min(Rows - 1, topRow() + event->rect().bottom() / RowPitch);
    const int firstColumn = event->rect().left() / ColumnPitch;
    const int lastColumn = std::min(Columns - 1, event->rect().right() / ColumnPitch);
    const QRect cells(QPoint(firstColumn, firstRow), QPoint(lastColumn, lastRow));
    paintGridLines(painter, cells);
    paintCells(painter, cells);
}

// Each cell has its line on the right and below; the lines of a row or column of cells join into
// one, which is drawn once for all of them. No cell's contents reach its lines. A line one pixel
// wide is filled as the rectangle of its pixels, which is much quicker than stroking it.
void CharacterMap::paintGridLines(QPainter& painter, const QRect& cells) const {
    const QRect first = cellRect(cells.left(), cells.top());
    const QRect last = cellRect(cells.right(), cells.bottom());
    const QColor line = gridLineColor();
    for (int column = cells.left(); column <= cells.right(); ++column) {
        const int x = cellRect(column, cells.top()).right() + 1;
        painter.fillRect(QRect(QPoint(x, first.top()), QPoint(x, last.bottom() + 1)), line);
    }
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        const int y = cellRect(cells.left(), row).bottom() + 1;
        painter.fillRect(QRect(QPoint(first.left(), y), QPoint(last.right() + 1, y)), line);
    }
}

// A cell that only draws its glyph, unclipped in the plain pen, joins the glyphs gathered before
// it; any other cell first draws those, so every cell is still drawn in its turn, and the glyphs
// are drawn with one call for many cells.
void CharacterMap::paintCells(QPainter& painter, const QRect& cells) const {
    QList<quint32> glyphs;
    QList<QPointF> positions;
    const auto drawGathered = [&] {
        if (glyphs.isEmpty())
            return;
        painter.setPen(palette().color(QPalette::Text));
        m_glyphRun.setGlyphIndexes(glyphs);
        m_glyphRun.setPositions(positions);
        painter.drawGlyphRun(QPointF(), m_glyphRun);
        glyphs.clear();
        positions.clear();
    };
    const std::vector<bool> plain = plainGlyphCells(cells);
    std::size_t index = 0;
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        for (int column = cells.left(); column <= cells.right(); ++column, ++index) {
            if (plain[index]) {
                glyphs.append(m_glyphs[static_cast<std::size_t>(row * Columns + column)]);
                positions.append(glyphOrigin(cellRect(column, row)));
                continue;
            }
            drawGathered();
            paintCell(painter, column, row);
        }
    }
    drawGathered();
}

// For each cell, row by row: whether it draws a glyph, not the current cell's, that needs no clip.
std::vector<bool> CharacterMap::plainGlyphCells(const QRect& cells) const {
    std::vector<bool> plain(static_cast<std::size_t>(cells.width() * cells.height()), false);
    if (!m_filled || !m_glyphLineFits)
        return plain;
    std::vector<std::size_t> candidates;
    QList<quint32> glyphs;
    std::size_t index = 0;
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        for (int column = cells.left(); column <= cells.right(); ++column, ++index) {
            const quint32 glyph = m_glyphs[static_cast<std::size_t>(row * Columns + column)];
            if (glyph < DrawnEmpty && QPoint(column, row) != m_current) {
                candidates.push_back(index);
                glyphs.append(glyph);
            }
        }
    }
    std::vector<QPointF> advances(candidates.size());
    m_glyphFont.advancesForGlyphIndexes(glyphs.constData(), advances.data(), static_cast<int>(glyphs.size()),
                                        QRawFont::SeparateAdvances);
    for (std::size_t candidate = 0; candidate < candidates.size(); ++candidate)
        plain[candidates[candidate]] = advances[candidate].x() <= ColumnWidth - TextIndent;
    return plain;
}

// The colour the style gives a table's grid, as the item views take it.
QColor CharacterMap::gridLineColor() const {
    QStyleOption option;
    option.initFrom(this);
    return QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
}

QPointF CharacterMap::glyphOrigin(const QRect& cell) const {
    return QPointF(cell.left() + TextIndent, cell.top() + TextIndent + m_glyphFont.ascent());
}

void CharacterMap::paintCell(QPainter& painter, int column, int row) const {
    const QRect cell = cellRect(column, row);
    const bool current = QPoint(column, row) == m_current;
    const bool highlighted = current && !hasFocus();
    if (highlighted)
        painter.fillRect(cell, palette().color(QPalette::Highlight));
    painter.setPen(palette().color(highlighted ? QPalette::HighlightedText : QPalette::Text));
    const QRect textRect = cell.adjusted(TextIndent, TextIndent, 0, 0);
    const quint32 glyph = m_glyphs[static_cast<std::size_t>(row * Columns + column)];
    if (m_filled && glyph != DrawnAsText)
        paintGlyph(painter, textRect, glyph);
    else
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, cellText(column, row));
    if (current && hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
}

// Drawing a cell's text lays it out and shapes it, which was most of the map's work after a font
// change. Instead each cell draws its character's glyph, found in the font's own character map,
// at the place and with the clipping the text would have, which gives the same pixels. What the
// text drawing does of its own stays as it is: a tab, a line feed and a carriage return are drawn
// as a space, and U+009C ends the text before it; a form feed and the format characters (a soft
// hyphen is hidden) are drawn as text, and so is a character the font lacks, which the layout may
// build from pieces the font has.
void CharacterMap::findGlyphs() {
    findFontGlyphs();
    hideFailingGlyphs();
}

// A cell whose glyph FreeType cannot draw stays empty: Qt's painter would crash on it.
void CharacterMap::hideFailingGlyphs() {
    const CellTexts& cells = m_symbolEncoded ? symbolCells() : textCells();
    std::array<char32_t, CellCount> characters{};
    for (std::size_t code = 0; code < CellCount; ++code)
        characters[code] = cells[code].front().unicode();
    const std::vector<char32_t> failing = failingGlyphs(font(), characters);
    if (failing.empty())
        return;
    for (std::size_t code = 0; code < CellCount; ++code) {
        const QChar character = cells[code].front();
        const bool drawnAsSpace =
            character == QLatin1Char('\t') || character == QLatin1Char('\n') || character == QLatin1Char('\r');
        const char32_t drawn = drawnAsSpace ? U' ' : characters[code];
        if (std::binary_search(failing.begin(), failing.end(), characters[code]) ||
            std::binary_search(failing.begin(), failing.end(), drawn))
            m_glyphs[code] = DrawnEmpty;
    }
}

void CharacterMap::findFontGlyphs() {
    m_glyphs.fill(DrawnAsText);
    m_glyphFont = QRawFont::fromFont(font());
    if (!m_glyphFont.isValid())
        return;
    const CellTexts& cells = m_symbolEncoded ? symbolCells() : textCells();
    std::array<QChar, CellCount> characters;
    for (std::size_t code = 0; code < CellCount; ++code) {
        const QChar character = cells[code].front();
        const bool drawnAsSpace =
            character == QLatin1Char('\t') || character == QLatin1Char('\n') || character == QLatin1Char('\r');
        characters[code] = drawnAsSpace ? QChar(QLatin1Char(' ')) : character;
    }
    std::array<quint32, CellCount> glyphs{};
    int count = CellCount;
    if (!m_glyphFont.glyphIndexesForChars(characters.data(), CellCount, glyphs.data(), &count) ||
        count != CellCount)
        return;
    for (std::size_t code = 0; code < CellCount; ++code) {
        const QChar character = characters[code];
        const QChar::Category category = character.category();
        const bool missing = glyphs[code] == 0;
        // The layout would build a character the font lacks from the pieces it is made of, or
        // draw a missing space as a plain one; any other missing character shows the font's
        // missing-glyph mark, its glyph 0.
        const bool builtByLayout =
            missing && (character.decompositionTag() == QChar::Canonical || category == QChar::Separator_Space);
        if (character.unicode() == 0x9C)
            m_glyphs[code] = DrawnEmpty;
        else if (character != QLatin1Char('\f') && category != QChar::Other_Format && !builtByLayout)
            m_glyphs[code] = glyphs[code];
    }
    // The text is clipped to its rectangle where its line does not fit in it.
    m_glyphLineFits = m_glyphFont.ascent() + m_glyphFont.descent() <= RowHeight - TextIndent;
    m_glyphRun.setRawFont(m_glyphFont);
}

void CharacterMap::paintGlyph(QPainter& painter, const QRect& textRect, quint32 glyph) const {
    if (glyph == DrawnEmpty)
        return;
    QPointF advance;
    m_glyphFont.advancesForGlyphIndexes(&glyph, &advance, 1);
    const bool fits = m_glyphLineFits && advance.x() <= textRect.width();
    m_glyphRun.setGlyphIndexes({glyph});
    m_glyphRun.setPositions({QPointF(0, 0)});
    const QPointF baseline(textRect.left(), textRect.top() + m_glyphFont.ascent());
    if (fits) {
        painter.drawGlyphRun(baseline, m_glyphRun);
        return;
    }
    painter.save();
    painter.setClipRect(QRectF(textRect), Qt::IntersectClip);
    painter.drawGlyphRun(baseline, m_glyphRun);
    painter.restore();
}

void CharacterMap::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint cell = cellAt(event->position().toPoint());
    if (cell.x() >= 0)
        selectCell(cell.x(), cell.y());
}

void CharacterMap::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint position = event->position().toPoint();
    const QPoint clamped(std::clamp(position.x(), 0, Columns * ColumnPitch - 1),
                         std::clamp(position.y(), 0, viewport()->height() - 1));
    const QPoint cell = cellAt(clamped);
    if (cell.x() >= 0 && cell != m_current)
        selectCell(cell.x(), cell.y());
}

void CharacterMap::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy) ||
        event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Insert)) {
        event->accept();
        emit copyRequested();
        return;
    }
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int page = fullyVisibleRows();
    switch (event->key()) {
    case Qt::Key_Left:
        moveCurrentBy(-1, 0);
        break;
    case Qt::Key_Right:
        moveCurrentBy(1, 0);
        break;
    case Qt::Key_Up:
        moveCurrentBy(0, -1);
        break;
    case Qt::Key_Down:
        moveCurrentBy(0, 1);
        break;
    case Qt::Key_PageUp:
        moveCurrentBy(0, -page);
        break;
    case Qt::Key_PageDown:
        moveCurrentBy(0, page);
        break;
    case Qt::Key_Home:
        moveCurrentBy(-Columns, control ? -Rows : 0);
        break;
    case Qt::Key_End:
        moveCurrentBy(Columns, control ? Rows : 0);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CharacterMap::wheelEvent(QWheelEvent* event) {
    // Each wheel step moves the current cell one row, as the arrow keys do.
    m_wheelRemainder += event->angleDelta().y();
    while (m_wheelRemainder >= WheelStep) {
        m_wheelRemainder -= WheelStep;
        moveCurrentBy(0, -1);
    }
    while (m_wheelRemainder <= -WheelStep) {
        m_wheelRemainder += WheelStep;
        moveCurrentBy(0, 1);
    }
    event->accept();
}

void CharacterMap::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void CharacterMap::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        followFont();
    QAbstractScrollArea::changeEvent(event);
}

void CharacterMap::followFont() {
    m_symbolEncoded = QFontDatabase::writingSystems(QFontInfo(font()).family()).contains(QFontDatabase::Symbol);
    findGlyphs();
    viewport()->update();
}

void CharacterMap::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update(cellRect(m_current.x(), m_current.y()));
}

void CharacterMap::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update(cellRect(m_current.x(), m_current.y()));
}

void CharacterMap::scrollContentsBy(int, int) { viewport()->update(); }

void CharacterMap::selectCell(int column, int row) {
    const QRect previous = cellRect(m_current.x(), m_current.y());
    m_current = QPoint(column, row);
    viewport()->update(previous);
    scrollToCurrent();
    viewport()->update(cellRect(column, row));
    if (QAccessible::isActive() && hasFocus()) {
        QAccessibleEvent moved(this, QAccessible::Focus);
        moved.setChild(row * Columns + column);
        QAccessible::updateAccessibility(&moved);
    }
    emit cellSelected(column, row);
}

void CharacterMap::moveCurrentBy(int columns, int rows) {
    const int column = std::clamp(m_current.x() + columns, 0, Columns - 1);
    const int row = std::clamp(m_current.y() + rows, 0, Rows - 1);
    if (column != m_current.x() || row != m_current.y())
        selectCell(column, row);
}

void CharacterMap::scrollToCurrent() {
    const int top = topRow();
    if (m_current.y() < top)
        verticalScrollBar()->setValue(m_current.y());
    else if (m_current.y() >= top + fullyVisibleRows())
        verticalScrollBar()->setValue(m_current.y() - fullyVisibleRows() + 1);
}

// The scroll bar counts rows: its value is the top row, and the last rows end at the bottom.
void CharacterMap::updateScrollRange() {
    const int visible = fullyVisibleRows();
    verticalScrollBar()->setRange(0, Rows - visible);
    verticalScrollBar()->setPageStep(visible);
}

} // namespace ovalith::ui

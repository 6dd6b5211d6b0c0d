#pragma once

#include <QAbstractScrollArea>
#include <QGlyphRun>
#include <QPoint>
#include <QRawFont>
#include <QString>

#include <array>
#include <vector>

namespace ovalith::ui {

// The 16 × 16 table of the 256 single-byte character codes, row by row from the top left, drawn
// in its own font. It paints the cells itself: a font change only repaints them.
class CharacterMap : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int Columns = 16;
    static constexpr int Rows = 16;
    static constexpr int ColumnWidth = 23;
    static constexpr int RowHeight = 26;
    static constexpr int GridLineWidth = 1;

    explicit CharacterMap(QWidget* parent = nullptr);

    // Puts the one-character string of its code into every cell.
    void fill();
    // The cell's text: empty before the map is filled.
    QString cellText(int column, int row) const;
    // The Unicode character the cell stands for: its code's Windows-1252 character, or in a symbol
    // font the private-use character its symbol map gives the code (U+F000 + code). Zero for the
    // control codes, which stand for no character.
    char32_t cellCharacter(int column, int row) const;

    QPoint currentCell() const { return m_current; }
    int topRow() const;
    int fullyVisibleRows() const;
    // Where the cell is drawn in the viewport (without its grid lines), whether visible or not.
    QRect cellRect(int column, int row) const;
    // The cell under a viewport position, or (-1, -1).
    QPoint cellAt(const QPoint& position) const;
    // Whether the font draws the bytes as a symbol font does, from its own symbol encoding.
    bool symbolEncoded() const { return m_symbolEncoded; }

signals:
    // A cell was picked by a mouse press, a drag onto it, a key or the wheel.
    void cellSelected(int column, int row);
    // The copy key (Ctrl+C, Ctrl+Insert) was pressed on the map.
    void copyRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void selectCell(int column, int row);
    void moveCurrentBy(int columns, int rows);
    void scrollToCurrent();
    void updateScrollRange();
    // The grid lines of the cells from the top left to the bottom right one (columns and rows).
    void paintGridLines(QPainter& painter, const QRect& cells) const;
    QColor gridLineColor() const;
    void paintCells(QPainter& painter, const QRect& cells) const;
    std::vector<bool> plainGlyphCells(const QRect& cells) const;
    QPointF glyphOrigin(const QRect& cell) const;
    void paintCell(QPainter& painter, int column, int row) const;
    void followFont();
    void findGlyphs();
    void findFontGlyphs();
    void hideFailingGlyphs();
    void paintGlyph(QPainter& painter, const QRect& textRect, quint32 glyph) const;

    bool m_filled = false;
    bool m_symbolEncoded = false;
    QPoint m_current{0, 0};
    int m_wheelRemainder = 0;
    // The glyph each cell draws, or one of the two marks below.
    static constexpr quint32 DrawnAsText = 0xFFFFFFFF;
    static constexpr quint32 DrawnEmpty = 0xFFFFFFFE;
    QRawFont m_glyphFont;
    std::array<quint32, Columns * Rows> m_glyphs{};
    bool m_glyphLineFits = true;
    mutable QGlyphRun m_glyphRun;
};

} // namespace ovalith::ui

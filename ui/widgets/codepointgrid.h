#pragma once

#include "ui/widgets/glyphimages.h"

#include <QAbstractScrollArea>
#include <QPoint>

#include <memory>
#include <vector>

namespace ovalith::platform {
class FamilyCoverage;
}

namespace ovalith::ui {

// The code points of a list of ranges (the Unicode blocks shown), sixteen a row, each range
// starting a row of its own, drawn with one face's own glyphs only (FreeType draws them from its
// file): a code point the font has no
// glyph for is an empty, greyed cell, and one that is not assigned to a character is hatched. It
// paints only the rows asked for; a font change repaints, it rebuilds nothing.
class CodePointGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int Columns = 16;
    static constexpr int MinCellSize = 20;
    static constexpr int MaxCellSize = 120;
    static constexpr int CellSizeStep = 4;
    struct Range {
        char32_t first;
        char32_t last;
    };

    explicit CodePointGrid(QWidget* parent = nullptr);

    // The ranges shown, in order; the current code point stays where they hold it, else it moves
    // to the start of the first.
    void setRanges(std::vector<Range> ranges);
    // The family drawn: the characters its face covers, drawn from that face's file at the
    // grid's cell size.
    void setFamily(std::shared_ptr<const platform::FamilyCoverage> coverage);
    void setCellSize(int pixels);
    int cellSize() const { return m_cellSize; }

    char32_t current() const { return m_current; }
    // Makes the code point current and scrolls to it, when the ranges hold it.
    bool setCurrent(char32_t codePoint);
    int topRow() const;
    int rowCount() const { return m_rowCount; }
    QRect cellRect(char32_t codePoint) const;
    // The code point of the cell under a viewport position; false where there is none.
    bool codePointAt(const QPoint& position, char32_t& codePoint) const;
    // Whether the family's face can be drawn here: a face of fixed-size bitmaps only (a colour
    // emoji font) cannot.
    bool canDrawFace() const { return m_images.isOpen(); }
    // Whether the font draws a glyph of its own for the code point.
    bool drawsGlyph(char32_t codePoint) const;

signals:
    void currentChanged(char32_t codePoint);
    void copyRequested();
    void collectRequested(char32_t codePoint);
    void cellSizeChanged(int pixels);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Section {
        char32_t rowStart; // the first code point of its first row
        char32_t first;
        char32_t last;
        int firstRow;
    };
    int rowOf(char32_t codePoint) const;
    // The code point of a cell and whether a range holds it.
    bool codePointOf(int row, int column, char32_t& codePoint) const;
    int visibleRows() const;
    void moveBy(int cells);
    void moveToRow(int row, int column);
    void select(char32_t codePoint);
    void scrollToCurrent();
    void updateScrollRange();
    void openFace();
    unsigned glyphOf(char32_t codePoint) const;
    void paintRow(QPainter& painter, int row);
    void startDrag();

    std::vector<Section> m_sections;
    int m_rowCount = 0;
    char32_t m_current = 0;
    int m_cellSize = 32;
    // Several pages of glyphs at the smallest cells.
    static constexpr std::size_t KeptGlyphs = 2000;
    GlyphImages m_images{KeptGlyphs};
    std::shared_ptr<const platform::FamilyCoverage> m_coverage;
    QPoint m_pressPosition;
    bool m_pressed = false;
};

} // namespace ovalith::ui

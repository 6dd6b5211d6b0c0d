#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <array>

// A 16 x 16 table of the 256 single-byte codes as Windows-1252 characters, painted in the widget's
// font, with the scroll bar and cell size of the program's own table.
class GridWidget : public QAbstractScrollArea {
public:
    // Blank leaves the control codes and the five codes Windows-1252 does not define empty, so no
    // cell asks the font for a character it cannot have.
    enum class Cells { All, Blank };

    static constexpr int Columns = 16;
    static constexpr int Rows = 16;
    static constexpr int ColumnWidth = 23;
    static constexpr int RowHeight = 26;

    GridWidget(Cells cells, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateScrollRange();

    std::array<QString, Columns * Rows> m_texts;
};

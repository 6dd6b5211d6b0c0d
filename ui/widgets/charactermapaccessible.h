#pragma once

#include <QAccessibleWidget>

#include <array>

namespace ovalith::ui {

class CharacterMap;
class CharacterMapCellAccessible;

// What assistive tools see of the character map: a table of 16 × 16 cells, each named by its
// character, the current cell selected. The map paints its cells, so they have no widgets to
// describe them; the table makes them one by one as they are asked for.
class CharacterMapAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit CharacterMapAccessible(CharacterMap* map);
    ~CharacterMapAccessible() override;

    // Offers the table for every character map; installed once by the first map.
    static void installFactory();

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The map picks one cell at a time, never a row or a column.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    CharacterMap* map() const;

private:
    mutable std::array<CharacterMapCellAccessible*, 256> m_cells{};
};

} // namespace ovalith::ui

/*
 * Exposes the painted character map to Qt's accessibility layer as a table with a cell interface
 * for each position. The factory builds the table interface for a map widget, and the table
 * creates cell interfaces when child, cellAt, childAt or focusChild first needs them. A cell
 * stores just its table and position and reads character, geometry and selection from the live map
 * on each query, so nothing has to be refreshed when the map changes. Cell lookups meet in child,
 * which indexes row by row, and the table's destructor deletes the cells it created.
 */
#include "ui/widgets/charactermapaccessible.h"

#include "ui/widgets/charactermap.h"

#include <QAccessible>

namespace ovalith::ui {

// One cell of the map's table: its character as its name, its code as its description.
class CharacterMapCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The table pointer is plain and not owned, so a cell must not outlive its table.
    CharacterMapCellAccessible(CharacterMapAccessible* table, int column, int row)
        : m_table(table), m_column(column), m_row(row) {}

    bool isValid() const override { return m_table->isValid(); }
    // There is no QObject behind a cell, so Qt cannot find it through an object; child registers
    // it by hand instead.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return m_table; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void setText(QAccessible::Text, const QString&) override {}
    // The result is a void pointer, so the cast must name the exact base: with two base classes
    // the table-cell part lies at a different address from the start of the object.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                       : nullptr;
    }

    // A control code stands for no character, so such a cell is named by its code alone.
    QString text(QAccessible::Text kind) const override {
        const char32_t character = m_table->map()->cellCharacter(m_column, m_row);
        switch (kind) {
        case QAccessible::Name:
            return character == 0 ? code() : QString::fromUcs4(&character, 1);
        case QAccessible::Description:
            return code();
        default:
            return {};
        }
    }

    // cellRect is in viewport coordinates while assistive tools expect screen coordinates, so the
    // corner is mapped through the viewport, not the map widget, and the size is kept.
    QRect rect() const override {
        const CharacterMap* map = m_table->map();
        const QRect cell = map->cellRect(m_column, m_row);
        return QRect(map->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    // The current cell counts as selected even when the map lacks focus, but as focused only when
    // the map has it, which agrees with focusChild. A cell scrolled wholly out of the viewport is
    // marked invisible and offscreen, yet remains a child of the table.
    QAccessible::State state() const override {
        const CharacterMap* map = m_table->map();
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        state.focused = state.selected && map->hasFocus();
        state.invisible = !map->viewport()->rect().intersects(map->cellRect(m_column, m_row));
        state.offscreen = state.invisible;
        return state;
    }

    bool isSelected() const override { return m_table->map()->currentCell() == QPoint(m_column, m_row); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return m_table; }

private:
    // Row 4, column 1 gives 4 * 16 + 1, hence "Code 65". The formula matches the child index used
    // by the table.
    QString code() const { return QStringLiteral("Code %1").arg(m_row * CharacterMap::Columns + m_column); }

    CharacterMapAccessible* m_table;
    int m_column;
    int m_row;
};

namespace {

// Qt offers objects of many classes to a factory. The name test is what makes the static_cast
// valid, and a null result leaves the object to other factories.
QAccessibleInterface* characterMapInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(CharacterMap::staticMetaObject.className()))
        return new CharacterMapAccessible(static_cast<CharacterMap*>(object));
    return nullptr;
}

} // namespace

CharacterMapAccessible::CharacterMapAccessible(CharacterMap* map)
    : QAccessibleWidget(map, QAccessible::Table) {}

// Cells were registered with Qt's accessibility cache, so they are removed through it by id; a
// plain delete would leave a dangling entry there. Slots still null were never asked for.
CharacterMapAccessible::~CharacterMapAccessible() {
    for (CharacterMapCellAccessible* cell : m_cells) {
        if (cell)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
    }
}

// The static's initializer runs once, so later calls install nothing more. The comma expression
// discards the call's result and gives the variable its value.
void CharacterMapAccessible::installFactory() {
    static const bool installed = (QAccessible::installFactory(&characterMapInterface), true);
    Q_UNUSED(installed);
}

CharacterMap* CharacterMapAccessible::map() const { return static_cast<CharacterMap*>(widget()); }

void* CharacterMapAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// The cells are the table's children; the scroll bar moves them into view as keys do.
int CharacterMapAccessible::childCount() const { return CharacterMap::Columns * CharacterMap::Rows; }

// A cell is built on first request and kept in its slot, so repeated queries return the same
// interface and the same id. Index 65 becomes column 1, row 4. The slot is taken by reference so
// that the assignment fills m_cells, which is mutable for this const method.
QAccessibleInterface* CharacterMapAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    CharacterMapCellAccessible*& cell = m_cells[static_cast<std::size_t>(index)];
    if (!cell) {
        cell = new CharacterMapCellAccessible(const_cast<CharacterMapAccessible*>(this),
                                              index % CharacterMap::Columns, index / CharacterMap::Columns);
        QAccessible::registerAccessibleInterface(cell);
    }
    return cell;
}

// A null child leaves cell null, so the test stops before child->parent() is called. The parent
// comparison rejects cells of another map's table, whose row and column would otherwise yield a
// plausible index.
int CharacterMapAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const QAccessibleTableCellInterface* cell =
        child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    if (!cell || child->parent() != this)
        return -1;
    return cell->rowIndex() * CharacterMap::Columns + cell->columnIndex();
}

// The map reports a position outside its cells with a negative x. The point holds column then row,
// while cellAt takes row first, hence the swapped arguments.
QAccessibleInterface* CharacterMapAccessible::childAt(int x, int y) const {
    const QPoint cell = map()->cellAt(map()->viewport()->mapFromGlobal(QPoint(x, y)));
    return cell.x() < 0 ? nullptr : cellAt(cell.y(), cell.x());
}

QAccessibleInterface* CharacterMapAccessible::focusChild() const {
    if (!map()->hasFocus())
        return nullptr;
    const QPoint current = map()->currentCell();
    return cellAt(current.y(), current.x());
}

// Both coordinates are checked before they are combined: row 0, column 16 would otherwise give
// index 16, which is the first cell of row 1.
QAccessibleInterface* CharacterMapAccessible::cellAt(int row, int column) const {
    if (row < 0 || row >= CharacterMap::Rows || column < 0 || column >= CharacterMap::Columns)
        return nullptr;
    return child(row * CharacterMap::Columns + column);
}

// The list holds one entry, in step with selectedCellCount, which is fixed at 1.
QList<QAccessibleInterface*> CharacterMapAccessible::selectedCells() const {
    const QPoint current = map()->currentCell();
    return {cellAt(current.y(), current.x())};
}

QString CharacterMapAccessible::columnDescription(int column) const {
    return QStringLiteral("Column %1").arg(column);
}

// Row 4 starts at 4 * 16 = 64 and is described as "Codes 64 to 79".
QString CharacterMapAccessible::rowDescription(int row) const {
    const int first = row * CharacterMap::Columns;
    return QStringLiteral("Codes %1 to %2").arg(first).arg(first + CharacterMap::Columns - 1);
}

int CharacterMapAccessible::columnCount() const { return CharacterMap::Columns; }

int CharacterMapAccessible::rowCount() const { return CharacterMap::Rows; }

} // namespace ovalith::ui

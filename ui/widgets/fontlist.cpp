/*
 * Backs a list view with all names and, while narrowed, a vector of positions that maps each shown
 * row to its entry. A filter runs in two stages: the matcher picks positions by text, then
 * keepPassing drops those that fail the test, and the model is reset to the rest. Replacing,
 * adding, removing and filtering entries run with the list's signals blocked. The entry chosen
 * last is remembered by name, so it can be selected again after a reset.
 */
#include "ui/widgets/fontlist.h"

#include "platform/desktop/plaintext.h"

#include <QSignalBlocker>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace ovalith::ui {

namespace {

// Below this many names one thread tests them quicker than several start; above, the threads take
// runs of this many.
constexpr std::size_t NamesPerThread = 512;

// Keeps the positions whose entries pass the test. A test of a font's coverage reads memory all
// over fontconfig's cache, and most of its time is waiting for it; with 20,000 families the
// threads of the pool share the work, each a run of positions.
void keepPassing(std::vector<int>& positions, const QStringList& entries,
                 const std::function<bool(const QString&)>& test) {
    // One char for each position, not vector<bool>: that packs several flags into a byte, and
    // threads writing neighbouring flags would race.
    std::vector<char> passes(positions.size());
    const auto testRun = [&](std::size_t first) {
        // With 1200 positions the runs start at 0, 512 and 1024, and the last one ends at 1200.
        // Each run writes only its own flags and leaves the positions alone.
        const std::size_t end = std::min(positions.size(), first + NamesPerThread);
        for (std::size_t place = first; place < end; ++place)
            passes[place] = test(entries[positions[place]]) ? 1 : 0;
    };
    if (positions.size() <= NamesPerThread) {
        testRun(0);
    } else {
        std::vector<std::size_t> runs;
        for (std::size_t first = 0; first < positions.size(); first += NamesPerThread)
            runs.push_back(first);
        QtConcurrent::blockingMap(runs, testRun);
    }
    // Starts once blockingMap has finished every run. Moving the kept positions forward in place
    // preserves their order: {3, 7, 9} with 7 failing becomes {3, 9}.
    std::size_t kept = 0;
    for (std::size_t place = 0; place < positions.size(); ++place) {
        if (passes[place])
            positions[kept++] = positions[place];
    }
    positions.resize(kept);
}

} // namespace

FontListModel::FontListModel(QObject* parent) : QAbstractListModel(parent) {}

int FontListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return m_narrowed ? static_cast<int>(m_shown.size()) : static_cast<int>(m_entries.size());
}

QVariant FontListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const QString& entry = m_entries[positionAt(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return entry;
    case Qt::DecorationRole:
    case Qt::ToolTipRole: {
        // Marks are found by name, not by position, so narrowing, inserting or removing other
        // entries leaves them valid.
        const auto mark = m_marks.constFind(entry);
        if (mark == m_marks.cend())
            return {};
        return role == Qt::DecorationRole ? QVariant(mark->icon) : QVariant(mark->toolTip);
    }
    default:
        return {};
    }
}

// The view asks for every row's index when it lays them out; a list has no more to check.
QModelIndex FontListModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column != 0 || parent.isValid() || row >= rowCount())
        return {};
    return createIndex(row, 0);
}

Qt::ItemFlags FontListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

void FontListModel::setEntries(const QStringList& entries) {
    beginResetModel();
    m_entries = entries;
    m_narrowed = false;
    m_shown.clear();
    endResetModel();
}

void FontListModel::showPositions(std::vector<int> positions) {
    beginResetModel();
    m_narrowed = true;
    m_shown = std::move(positions);
    endResetModel();
}

void FontListModel::showAll() {
    // A reset makes the view drop its current row and selection, so none is sent when nothing
    // would change.
    if (!m_narrowed)
        return;
    beginResetModel();
    m_narrowed = false;
    m_shown.clear();
    m_shown.shrink_to_fit();
    endResetModel();
}

// Only while every entry is shown; a narrowed list is narrowed again afterwards.
void FontListModel::insertEntry(qsizetype place, const QString& entry) {
    if (m_narrowed) {
        m_entries.insert(place, entry);
        // An insertion at 5 turns the positions {2, 5} into {2, 6}. The rows still show the same
        // entries, so no signal is due, and FontList::insertEntry then filters again to let the
        // new one in.
        for (int& position : m_shown)
            position += position >= place ? 1 : 0;
        return;
    }
    beginInsertRows(QModelIndex(), static_cast<int>(place), static_cast<int>(place));
    m_entries.insert(place, entry);
    endInsertRows();
}

void FontListModel::removeEntry(qsizetype place) {
    const int position = static_cast<int>(place);
    int row = position;
    if (m_narrowed) {
        const auto shown = std::find(m_shown.begin(), m_shown.end(), position);
        // An entry the filter hides has no row: the names and positions still change, but the view
        // is told nothing.
        row = shown == m_shown.end() ? -1 : static_cast<int>(shown - m_shown.begin());
    }
    if (row >= 0)
        beginRemoveRows(QModelIndex(), row, row);
    m_entries.removeAt(place);
    if (m_narrowed) {
        if (row >= 0)
            m_shown.erase(m_shown.begin() + row);
        // Positions behind the removed one move down: taking out 5 from {2, 5, 8} removes row 1
        // and leaves {2, 7}.
        for (int& shownPosition : m_shown)
            shownPosition -= shownPosition > position ? 1 : 0;
    }
    if (row >= 0)
        endRemoveRows();
}

QString FontListModel::entryAt(int row) const {
    if (row < 0 || row >= rowCount())
        return {};
    return m_entries[positionAt(row)];
}

int FontListModel::rowOf(const QString& entry) const {
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        if (m_entries[positionAt(row)] == entry)
            return row;
    }
    return -1;
}

void FontListModel::setMark(const QString& entry, const QIcon& icon, const QString& toolTip) {
    m_marks.insert(entry, Mark{icon, ovalith::platform::plainToolTip(toolTip)});
    // Only a shown entry has a row to repaint; a hidden one picks up its mark when it is shown
    // again.
    const int row = rowOf(entry);
    if (row >= 0)
        emit dataChanged(index(row), index(row), {Qt::DecorationRole, Qt::ToolTipRole});
}

void FontListModel::clearMarks() { m_marks.clear(); }

FontList::FontList(QWidget* parent) : ChoiceList(parent), m_model(new FontListModel(this)) { setModel(m_model); }

void FontList::setEntries(const QStringList& entries) {
    // Silences this list's own signals only. The model's still arrive, so the view follows the
    // reset.
    const QSignalBlocker programChange(this);
    m_matcher.reset();
    m_filtered = false;
    m_filterText.clear();
    m_filterTest = {};
    m_chosenEntry.clear();
    m_model->clearMarks();
    m_model->setEntries(entries);
}

void FontList::insertEntry(qsizetype place, const QString& entry) {
    const QSignalBlocker programChange(this);
    m_model->insertEntry(place, entry);
    // The matcher was built from the names before the insertion, and its positions would no longer
    // fit. showMatching builds a new one when a filter is active; otherwise that waits until one
    // is needed.
    m_matcher.reset();
    if (m_filtered)
        showMatching(m_filterText, m_filterTest);
}

void FontList::removeEntry(const QString& entry) {
    // The place is looked up among all entries, so an entry the filter hides can be removed too.
    const qsizetype place = entries().indexOf(entry);
    if (place < 0)
        return;
    const QSignalBlocker programChange(this);
    m_model->forgetMark(entry);
    m_matcher.reset();
    if (m_chosenEntry == entry)
        m_chosenEntry.clear();
    // Taken out while current, the view would make its neighbour current.
    if (currentEntry() == entry)
        setCurrentIndex(QModelIndex());
    m_model->removeEntry(place);
}

void FontList::markEntry(const QString& entry, const QIcon& icon, const QString& toolTip) {
    m_model->setMark(entry, icon, toolTip);
}

void FontList::showMatching(const QString& text, const std::function<bool(const QString&)>& test) {
    const QSignalBlocker programChange(this);
    // Copied because currentChanged overwrites m_chosenEntry with any valid row that becomes
    // current on the way.
    const QString chosen = m_chosenEntry;
    m_filtered = !text.isEmpty() || test;
    m_filterText = text;
    m_filterTest = test;
    if (m_filtered) {
        prepareMatching();
        std::vector<int> shown = m_matcher->matching(text);
        if (test)
            keepPassing(shown, entries(), test);
        m_model->showPositions(std::move(shown));
    } else {
        m_model->showAll();
    }
    // Remembered even when the filter hides it: the list then has no selection, but a later filter
    // that lets the entry through selects it again.
    m_chosenEntry = chosen;
    const int chosenRow = chosen.isEmpty() ? -1 : rowOf(chosen);
    if (chosenRow < 0) {
        setCurrentIndex(QModelIndex());
        return;
    }
    setCurrentRow(chosenRow);
    scrollTo(entryIndex(chosenRow), PositionAtCenter);
}

void FontList::prepareMatching() {
    if (!m_matcher)
        m_matcher.emplace(entries());
}

void FontList::setCurrentRow(int row) {
    selectionModel()->setCurrentIndex(entryIndex(row), QItemSelectionModel::ClearAndSelect);
}

void FontList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Losing the current row, as in a reset, does not forget the choice; showMatching relies on
    // that to restore it.
    if (current.isValid())
        m_chosenEntry = current.data().toString();
    ChoiceList::currentChanged(current, previous);
}

QModelIndex FontList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action == MovePageDown && !currentIndex().isValid() && count() > 0)
        return entryIndex(pageDownFromTop());
    return ChoiceList::moveCursor(action, modifiers);
}

// Page Down moves by one entry less than a page holds, as it does from any other entry.
int FontList::pageDownFromTop() const {
    // A viewport 400 pixels high with rows of 20 holds 20 entries, so the result is row 19; a list
    // of 7 entries stops at row 6. The lower bounds of 1 prevent a division by zero and a negative
    // row. The caller has checked that the list is not empty.
    const int rowHeight = std::max(1, sizeHintForRow(0));
    const int pageRows = std::max(1, viewport()->height() / rowHeight);
    return std::min(count() - 1, pageRows - 1);
}

} // namespace ovalith::ui

#include "ui/widgets/fontlist.h"

#include "platform/desktop/plaintext.h"

#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>

namespace ovalith::ui {

namespace {

// Only the left button chooses; a press, release or double click of another leaves the list as it
// is, and is taken so that it goes no further.
bool ignoredButton(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        return false;
    event->accept();
    return true;
}

} // namespace

FontList::FontList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, &FontList::reportUserChange);
}

void FontList::setEntries(const QStringList& entries) {
    const QSignalBlocker programChange(this);
    m_entries = entries;
    m_matcher.reset();
    m_filtered = false;
    m_filterText.clear();
    m_filterTest = {};
    m_chosenEntry.clear();
    m_marks.clear();
    showEntries(m_entries);
}

void FontList::insertEntry(qsizetype place, const QString& entry) {
    m_entries.insert(place, entry);
    m_matcher.reset();
    if (m_filtered) {
        showMatching(m_filterText, m_filterTest);
        return;
    }
    const QSignalBlocker programChange(this);
    insertItem(static_cast<int>(place), entry);
}

void FontList::removeEntry(const QString& entry) {
    if (!m_entries.removeOne(entry))
        return;
    m_marks.remove(entry);
    m_matcher.reset();
    if (m_chosenEntry == entry)
        m_chosenEntry.clear();
    const QSignalBlocker programChange(this);
    const QList<QListWidgetItem*> shown = findItems(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    for (QListWidgetItem* item : shown) {
        if (item == currentItem())
            setCurrentItem(nullptr);
        delete takeItem(row(item));
    }
}

void FontList::markEntry(const QString& entry, const QIcon& icon, const QString& toolTip) {
    m_marks.insert(entry, Mark{icon, toolTip});
    applyMark(entry);
}

void FontList::showEntries(const QStringList& shown) {
    clear();
    addItems(shown);
    for (auto mark = m_marks.cbegin(); mark != m_marks.cend(); ++mark)
        applyMark(mark.key());
}

void FontList::applyMark(const QString& entry) {
    const auto mark = m_marks.constFind(entry);
    if (mark == m_marks.cend())
        return;
    for (QListWidgetItem* shown : findItems(entry, Qt::MatchExactly | Qt::MatchCaseSensitive)) {
        shown->setIcon(mark->icon);
        ovalith::platform::setPlainToolTip(shown, mark->toolTip);
    }
}

// Rebuilding the shown entries is quicker than hiding rows: the view then lays out only those, and
// the keys, the pages and the type-ahead search work on them as on any list.
void FontList::showMatching(const QString& text, const std::function<bool(const QString&)>& test) {
    const QSignalBlocker programChange(this);
    const QString chosen = m_chosenEntry;
    m_filtered = !text.isEmpty() || test;
    m_filterText = text;
    m_filterTest = test;
    int chosenRow = -1;
    if (m_filtered) {
        prepareMatching();
        QStringList shown;
        for (const int row : m_matcher->matching(text)) {
            if (test && !test(m_entries[row]))
                continue;
            if (chosenRow < 0 && m_entries[row] == chosen)
                chosenRow = static_cast<int>(shown.size());
            shown.append(m_entries[row]);
        }
        showEntries(shown);
    } else {
        chosenRow = static_cast<int>(m_entries.indexOf(chosen));
        showEntries(m_entries);
    }
    m_chosenEntry = chosen;
    if (chosen.isEmpty() || chosenRow < 0) {
        setCurrentIndex(QModelIndex());
        return;
    }
    setCurrentRow(chosenRow);
    scrollToItem(item(chosenRow), PositionAtCenter);
}

void FontList::prepareMatching() {
    if (!m_matcher)
        m_matcher.emplace(m_entries);
}

void FontList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (current.isValid())
        m_chosenEntry = current.data().toString();
    QListWidget::currentChanged(current, previous);
}

void FontList::reportUserChange() {
    if (m_userInput)
        emit entryChosen();
}

// Without a current entry every key starts from the top: End takes the last entry, Page Down a
// page down from the top, and the others (Up as well as Down, Home and Page Up) the first. In the
// one column Left moves as Up does and Right as Down.
QModelIndex FontList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action == MoveLeft)
        action = MoveUp;
    else if (action == MoveRight)
        action = MoveDown;
    if (currentIndex().isValid() || count() == 0)
        return QListWidget::moveCursor(action, modifiers);
    switch (action) {
    case MoveEnd:
        return indexFromItem(item(count() - 1));
    case MovePageDown:
        return indexFromItem(item(pageDownFromTop()));
    default:
        return indexFromItem(item(0));
    }
}

// Page Down moves by one entry less than a page holds, as it does from any other entry.
int FontList::pageDownFromTop() const {
    const int rowHeight = std::max(1, sizeHintForRow(0));
    const int pageRows = std::max(1, viewport()->height() / rowHeight);
    return std::min(count() - 1, pageRows - 1);
}

// A Ctrl+click or Ctrl+Space on the selected entry selects it again instead of clearing it.
QItemSelectionModel::SelectionFlags FontList::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (command.testFlag(QItemSelectionModel::Deselect))
        return QItemSelectionModel::ClearAndSelect;
    return command;
}

void FontList::keyPressEvent(QKeyEvent* event) {
    const QScopedValueRollback userInput(m_userInput, true);
    QListWidget::keyPressEvent(event);
}

void FontList::inputMethodEvent(QInputMethodEvent* event) {
    const QScopedValueRollback userInput(m_userInput, true);
    QListWidget::inputMethodEvent(event);
}

void FontList::mousePressEvent(QMouseEvent* event) {
    if (ignoredButton(event))
        return;
    const QScopedValueRollback userInput(m_userInput, true);
    const QPersistentModelIndex before = currentIndex();
    QListWidget::mousePressEvent(event);
    // A press on the selected entry changes nothing, yet it is a choice too.
    if (before.isValid() && before == currentIndex() && before == indexAt(event->position().toPoint()))
        emit entryChosen();
}

// Dragging with the left button held chooses each entry it passes.
void FontList::mouseMoveEvent(QMouseEvent* event) {
    const QScopedValueRollback userInput(m_userInput, true);
    QListWidget::mouseMoveEvent(event);
}

void FontList::mouseReleaseEvent(QMouseEvent* event) {
    if (ignoredButton(event))
        return;
    QListWidget::mouseReleaseEvent(event);
}

void FontList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (ignoredButton(event))
        return;
    const QScopedValueRollback userInput(m_userInput, true);
    QListWidget::mouseDoubleClickEvent(event);
}

} // namespace ovalith::ui

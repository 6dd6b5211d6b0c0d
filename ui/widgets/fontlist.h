#pragma once

#include "ui/widgets/choicelist.h"
#include "ui/widgets/familymatcher.h"

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace ovalith::ui {

// The entries of the font list: every family, and the positions of those a filter shows. Narrowing
// the list only swaps the positions, so a filter costs the same for ten thousand rows as for ten.
class FontListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit FontListModel(QObject* parent = nullptr);

    QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const QStringList& entries() const { return m_entries; }
    // Every entry, shown; marks are kept.
    void setEntries(const QStringList& entries);
    // Shows the entries at these positions among all of them, in this order.
    void showPositions(std::vector<int> positions);
    // Shows every entry.
    void showAll();
    bool showsAll() const { return !m_narrowed; }
    void insertEntry(qsizetype place, const QString& entry);
    void removeEntry(qsizetype place);
    // The entry of a shown row; empty outside the rows.
    QString entryAt(int row) const;
    // The row showing the entry, -1 when it is not shown.
    int rowOf(const QString& entry) const;

    void setMark(const QString& entry, const QIcon& icon, const QString& toolTip);
    void clearMarks();
    void forgetMark(const QString& entry) { m_marks.remove(entry); }

private:
    int positionAt(int row) const { return m_narrowed ? m_shown[static_cast<std::size_t>(row)] : row; }

    QStringList m_entries;
    bool m_narrowed = false;
    std::vector<int> m_shown;
    struct Mark {
        QIcon icon;
        // Escaped already, as a tooltip that shows the text as typed.
        QString toolTip;
    };
    QHash<QString, Mark> m_marks;
};

// The list of installed fonts, a list box with one selected entry, chosen as from any ChoiceList.
// Page Down without a current entry goes a page down from the top. A filter may narrow the entries
// shown; the list then behaves as a list of only those.
class FontList : public ChoiceList {
    Q_OBJECT

public:
    explicit FontList(QWidget* parent = nullptr);

    // All entries shown, none selected.
    void setEntries(const QStringList& entries);
    // Every entry, whatever the filter shows.
    const QStringList& entries() const { return m_model->entries(); }
    // Adds an entry at that place among all of them; shown where the filter lets it be. Reports no
    // choice.
    void insertEntry(qsizetype place, const QString& entry);
    // Takes an entry and its mark out of the list; when it was selected, none is. Reports no choice.
    void removeEntry(const QString& entry);
    // Gives an entry an icon and a tooltip, which it keeps however the filter narrows the list.
    void markEntry(const QString& entry, const QIcon& icon, const QString& toolTip);
    // Shows only the entries whose name contains the text, ignoring case and accents, and that
    // pass the test where there is one; all of them for an empty text and no test. The test may be
    // called from several threads at once. The entry chosen last stays selected, in view, while it
    // is shown. Neither reports a choice.
    void showMatching(const QString& text, const std::function<bool(const QString&)>& test = {});
    // Folds the names for filtering ahead of the first text, which then shows at once.
    void prepareMatching();
    bool isFiltered() const { return m_filtered; }

    // The entries shown, as rows.
    int count() const { return m_model->rowCount(); }
    QString entryAt(int row) const { return m_model->entryAt(row); }
    int rowOf(const QString& entry) const { return m_model->rowOf(entry); }
    QModelIndex entryIndex(int row) const { return m_model->index(row); }
    // The selected row and its entry; -1 and an empty text when none is.
    int currentRow() const { return currentIndex().row(); }
    QString currentEntry() const { return currentIndex().data().toString(); }
    // Makes the row current and selected; -1 selects none. Reports no choice.
    void setCurrentRow(int row);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // The entry Page Down reaches from the first one: the last of a page shown from the top.
    int pageDownFromTop() const;

    FontListModel* m_model;
    // Folded when a filter is first about to be typed, so a start-up does not pay for it.
    std::optional<FamilyMatcher> m_matcher;
    bool m_filtered = false;
    QString m_filterText;
    std::function<bool(const QString&)> m_filterTest;
    QString m_chosenEntry;
};

} // namespace ovalith::ui

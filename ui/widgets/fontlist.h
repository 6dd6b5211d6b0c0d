#pragma once

#include "ui/widgets/familymatcher.h"

#include <QHash>
#include <QIcon>
#include <QListWidget>
#include <QStringList>

#include <functional>
#include <optional>

namespace ovalith::ui {

// The list of installed fonts, a list box with one selected entry. It reports entryChosen each
// time the user chooses an entry with the left mouse button or the keyboard, the entry already
// selected included; a selection the program makes reports nothing. Once an entry is selected,
// one always is: Ctrl+click and Ctrl+Space do not clear it. A filter may narrow the entries shown;
// the list then behaves as a list of only those.
class FontList : public QListWidget {
    Q_OBJECT

public:
    explicit FontList(QWidget* parent = nullptr);

    // All entries shown, none selected.
    void setEntries(const QStringList& entries);
    // Every entry, whatever the filter shows.
    const QStringList& entries() const { return m_entries; }
    // Adds an entry at that place among all of them; shown where the filter lets it be. Reports no
    // choice.
    void insertEntry(qsizetype place, const QString& entry);
    // Takes an entry and its mark out of the list; when it was selected, none is. Reports no choice.
    void removeEntry(const QString& entry);
    // Gives an entry an icon and a tooltip, which it keeps however the filter narrows the list.
    void markEntry(const QString& entry, const QIcon& icon, const QString& toolTip);
    // Shows only the entries whose name contains the text, ignoring case and accents, and that
    // pass the test where there is one; all of them for an empty text and no test. The entry
    // chosen last stays selected, in view, while it is shown. Neither reports a choice.
    void showMatching(const QString& text, const std::function<bool(const QString&)>& test = {});
    // Folds the names for filtering ahead of the first text, which then shows at once.
    void prepareMatching();
    bool isFiltered() const { return m_filtered; }

signals:
    void entryChosen();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void reportUserChange();
    // Shows these entries, with their marks, in place of those shown.
    void showEntries(const QStringList& shown);
    void applyMark(const QString& entry);
    // The entry Page Down reaches from the first one: the last of a page shown from the top.
    int pageDownFromTop() const;

    bool m_userInput = false;
    QStringList m_entries;
    // Folded when a filter is first about to be typed, so a start-up does not pay for it.
    std::optional<FamilyMatcher> m_matcher;
    bool m_filtered = false;
    QString m_filterText;
    std::function<bool(const QString&)> m_filterTest;
    QString m_chosenEntry;
    struct Mark {
        QIcon icon;
        QString toolTip;
    };
    QHash<QString, Mark> m_marks;
};

} // namespace ovalith::ui

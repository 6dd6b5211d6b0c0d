#pragma once

#include "ui/familymatcher.h"

#include <QListWidget>
#include <QStringList>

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
    // Shows only the entries whose name contains the text, ignoring case and accents, or all of
    // them for an empty text. The entry chosen last stays selected, in view, while it is shown.
    // Neither reports a choice.
    void showMatching(const QString& text);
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
    // The entry Page Down reaches from the first one: the last of a page shown from the top.
    int pageDownFromTop() const;

    bool m_userInput = false;
    QStringList m_entries;
    // Folded when a filter is first about to be typed, so a start-up does not pay for it.
    std::optional<FamilyMatcher> m_matcher;
    bool m_filtered = false;
    QString m_chosenEntry;
};

} // namespace ovalith::ui

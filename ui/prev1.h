#pragma once

#include "model/slotsnapshot.h"

#include <QWidget>

#include <array>
#include <optional>

class QPlainTextEdit;

namespace ovalith::ui {
class GuardedTextEdit;
}

// The comparison window: one memo per comparison slot, stacked in a vertically scrolling area.
// The window keeps each slot's snapshot of the sample; its memo shows it: background (palette Base),
// font with its style, font colour (palette Text) and text, which the user may edit there.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    static constexpr int SlotCount = 5;
    static constexpr const char* NotUsedText = "Not used yet";

    explicit TForm2(QWidget* parent = nullptr);

    // The memo of slot n (1 ... SlotCount), nullptr for any other n.
    QPlainTextEdit* rem(int n) const;

    // Keeps the snapshot as slot n's and shows it in its memo: background, font colour, font, then
    // text, in that order.
    void showSnapshot(int n, const ovalith::SlotSnapshot& snapshot);
    // Slot n's snapshot with the text its memo holds now, which the user may have edited; nothing
    // before the slot was first given one.
    std::optional<ovalith::SlotSnapshot> snapshot(int n) const;

private:
    ovalith::ui::GuardedTextEdit* makeMemo(int n, QWidget* parent);

    ovalith::ui::GuardedTextEdit* Rem1;
    ovalith::ui::GuardedTextEdit* Rem2;
    ovalith::ui::GuardedTextEdit* Rem3;
    ovalith::ui::GuardedTextEdit* Rem4;
    ovalith::ui::GuardedTextEdit* Rem5;

    std::array<std::optional<ovalith::SlotSnapshot>, SlotCount> m_snapshots;
};

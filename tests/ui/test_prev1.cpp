/*
 * Tests TForm2, a window of five text boxes, Rem1 to Rem5, stacked in one vertical scroll area.
 * The boxes are found by object name through memo(), so those names are part of what is tested.
 * Each test builds its own window, and no typed text or scroll position carries over to the next.
 */
#include "../support/quitcheck.h"
#include "ui/prev1.h"
#include "ui/windowsetup.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using ovalith::ui::showAndRaise;

#include <array>

namespace {

QPlainTextEdit* memo(const TForm2& window, int n) {
    return window.findChild<QPlainTextEdit*>(QStringLiteral("Rem%1").arg(n));
}

} // namespace

TEST(ComparisonWindow, neverUsedSlots_showNotUsedYetInWindowFontAndDefaultEditColours) {
    TForm2 window;
    QPlainTextEdit editor;
    // Read from an untouched editor, so the colour checks hold under whatever palette the desktop
    // has.
    const QPalette defaultEdit = editor.palette();
    for (int n = 1; n <= TForm2::SlotCount; ++n) {
        SCOPED_TRACE(n);
        QPlainTextEdit* rem = memo(window, n);
        ASSERT_NE(rem, nullptr);
        EXPECT_EQ(window.rem(n), rem);
        EXPECT_EQ(rem->toPlainText(), QStringLiteral("Not used yet"));
        EXPECT_EQ(rem->font().family(), QApplication::font().family());
        EXPECT_EQ(rem->font().pixelSize(), 11);
        EXPECT_EQ(rem->palette().color(QPalette::Base), defaultEdit.color(QPalette::Base));
        EXPECT_EQ(rem->palette().color(QPalette::Text), defaultEdit.color(QPalette::Text));
        EXPECT_FALSE(rem->isReadOnly());
        EXPECT_EQ(rem->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }
    // Slots count from 1, so 0 and 6 lie just outside and must give null, not a neighbouring box.
    EXPECT_EQ(window.rem(0), nullptr);
    EXPECT_EQ(window.rem(6), nullptr);
}

TEST(ComparisonWindow, memos_stackInAVerticalScrollOf894Pixels) {
    TForm2 window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Comparison"));

    // The steps are 180, 180, 178 and 179 for boxes 180 high, so the third and fourth overlap by
    // two pixels and the last two by one.
    const std::array<int, TForm2::SlotCount> tops = {-2, 178, 358, 536, 715};
    for (int n = 1; n <= TForm2::SlotCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(memo(window, n)->geometry(), QRect(-2, tops[static_cast<std::size_t>(n - 1)], 596, 180));
    }

    auto* area = window.findChild<QScrollArea*>(QStringLiteral("ScrollArea"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->widget()->height(), 894);
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 894 - area->viewport()->height());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_EQ(area->verticalScrollBar()->width(), 15);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    // All five memos fit across beside the bar, so nothing needs a horizontal scroll.
    EXPECT_LE(memo(window, 1)->geometry().right(), area->viewport()->width());

    // Scrolling to the end brings the last memo into view.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    // With a viewport h high, the last top lands at 715 - (894 - h) = h - 179, inside the view
    // once h is at least 179.
    const QPoint lastMemoInViewport = memo(window, 5)->mapTo(area->viewport(), QPoint(0, 0));
    EXPECT_GE(lastMemoInViewport.y(), 0);
    EXPECT_LT(lastMemoInViewport.y(), area->viewport()->height());
}

TEST(ComparisonWindow, closing_hidesAndKeepsTheEditedContents) {
    TForm2 window;
    showAndRaise(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QPlainTextEdit* rem = memo(window, 3);
    rem->setFocus();
    QTest::keyClicks(rem, QStringLiteral(" edited"));
    const QString edited = rem->toPlainText();
    // Proves that the keys arrived; without it the comparison after reopening would also pass on
    // untouched text.
    ASSERT_NE(edited, QStringLiteral("Not used yet"));

    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());

    // The same rem pointer is read after this, so closing must hide the window and not destroy its
    // boxes.
    showAndRaise(&window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(rem->toPlainText(), edited);
}

TEST(ComparisonWindow, showAndRaiseTwice_leavesOneVisibleActiveWindow) {
    TForm2 window;
    showAndRaise(&window);
    showAndRaise(&window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST(ComparisonWindow, mainWindowClosing_endsTheProgramWhileTheWindowIsShown) {
    TForm2 window;
    showAndRaise(&window);
    EXPECT_TRUE(programEndsWhenMainWindowCloses());
}

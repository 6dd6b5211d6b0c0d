/*
 * Drives the about box with simulated clicks and keys and checks its text, layout, focus and its
 * behaviour beside a main window. The tests build their own box, show it through showAndRaise and
 * wait for the window to be exposed or, before keys are sent, active, because focus is settled
 * only then. The controls are found by object name, so the tests depend on those names. The last
 * test runs the event loop to see that a box still on screen does not keep the program alive.
 */
#include "../support/quitcheck.h"
#include "ui/about.h"
#include "ui/windowsetup.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <gtest/gtest.h>

using ovalith::ui::showAndRaise;

namespace {

// findChild gives null when no button has this name, so renaming it in the box breaks the tests
// that click it.
QPushButton* okButton(const TOKBottomDlg& box) {
    return box.findChild<QPushButton*>(QStringLiteral("OKBtn"));
}
QPlainTextEdit* memo(const TOKBottomDlg& box) {
    return box.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
}

// A text block is one paragraph, so blank lines come back as empty strings and a line wrapped on
// screen still counts once.
QStringList lines(const QPlainTextEdit& edit) {
    QStringList result;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        result << block.text();
    return result;
}

} // namespace

TEST(AboutBox, memo_holdsTheEightCentredLines) {
    TOKBottomDlg box;
    showAndRaise(&box);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(box.size(), QSize(313, 214));

    QPlainTextEdit* text = memo(box);
    ASSERT_NE(text, nullptr);
    // Compared exactly: the blank after "shareware" counts, and the empty strings are the blank
    // lines around the first three lines of text.
    const QStringList expected = {QString(),
                                  QStringLiteral("Ovalith 2.0"),
                                  QStringLiteral("A font viewer for the Linux desktop"),
                                  QStringLiteral("by the Ovalith developers"),
                                  QString(),
                                  QStringLiteral("Visit the Ovalith project pages"),
                                  QStringLiteral("for more freeware, shareware "),
                                  QStringLiteral("and updates")};
    EXPECT_EQ(lines(*text), expected);
    EXPECT_EQ(text->geometry(), QRect(18, 18, 277, 143));
    EXPECT_EQ(text->frameShape(), QFrame::NoFrame);

    // A centred line starts as far from the left edge as its end lies from the right edge.
    QTextCursor cursor(text->document()->findBlockByNumber(1));
    // The cursor stands at the start of block 1, "Ovalith 2.0", so this is the text's left edge in
    // viewport pixels; moved to the block's end, it gives the right edge.
    const int start = text->cursorRect(cursor).left();
    cursor.movePosition(QTextCursor::EndOfBlock);
    const int end = text->cursorRect(cursor).left();
    // Left-aligned text would start close to the edge, so this bound rules it out before the two
    // margins are compared.
    EXPECT_GT(start, 20);
    EXPECT_NEAR(start, text->viewport()->width() - end, 4);
}

TEST(AboutBox, showAndRaiseTwice_leavesOneBoxCentredWithOKFocused) {
    QWidget mainWindow;
    TOKBottomDlg box(&mainWindow);
    showAndRaise(&box);
    showAndRaise(&box);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    EXPECT_TRUE(box.isVisible());
    // The box is a child of mainWindow, so a second box made for the same parent would be counted
    // here.
    EXPECT_EQ(mainWindow.findChildren<TOKBottomDlg*>().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), okButton(box));
    const QPoint screenCentre = box.screen()->availableGeometry().center();
    // The Manhattan length adds both offsets: 2 pixels off each way makes 4 and passes, 3 and 2
    // makes 5 and fails.
    EXPECT_LE((box.frameGeometry().center() - screenCentre).manhattanLength(), 4);

    // Tab moves between the two controls; the memo takes no tab characters.
    QTest::keyClick(okButton(box), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), memo(box));
    QTest::keyClick(memo(box), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), okButton(box));
    EXPECT_FALSE(memo(box)->toPlainText().contains(QLatin1Char('\t')));
}

TEST(AboutBox, okClickOrEnter_hidesTheBoxAndKeepsEdits) {
    TOKBottomDlg box;
    showAndRaise(&box);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    QTest::mouseClick(okButton(box), Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());

    showAndRaise(&box);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    memo(box)->setFocus();
    // Ctrl+End moves the cursor behind the last character, so that the typed word becomes a new
    // last line.
    QTest::keyClick(memo(box), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo(box), Qt::Key_Return);
    QTest::keyClicks(memo(box), QStringLiteral("typed"));
    EXPECT_TRUE(box.isVisible()) << "Enter in the memo is a new line, not OK";
    EXPECT_EQ(lines(*memo(box)).constLast(), QStringLiteral("typed"));

    okButton(box)->setFocus();
    QTest::keyClick(okButton(box), Qt::Key_Return);
    EXPECT_FALSE(box.isVisible());
    // The same box is shown again, so the edit has to survive hiding.
    showAndRaise(&box);
    EXPECT_EQ(lines(*memo(box)).constLast(), QStringLiteral("typed"));
}

TEST(AboutBox, escapeOnTheButtonOrInTheMemo_leavesTheBoxShown) {
    TOKBottomDlg box;
    showAndRaise(&box);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    // A key goes to the focused widget first, and button and memo may treat Escape differently, so
    // both are tried.
    for (QWidget* focused : {static_cast<QWidget*>(okButton(box)), static_cast<QWidget*>(memo(box))}) {
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_TRUE(box.isVisible()) << focused->objectName().toStdString();
    }
}

TEST(AboutBox, whileShown_theMainWindowTakesInput) {
    QWidget mainWindow;
    auto* button = new QPushButton(QStringLiteral("Main"), &mainWindow);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    TOKBottomDlg box;
    showAndRaise(&box);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));

    // A modal box would block the click on the main window's button below.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(box.isVisible());
}

TEST(AboutBox, mainWindowClosing_endsTheProgramWhileTheBoxIsShown) {
    TOKBottomDlg box;
    showAndRaise(&box);
    // The helper's guard ends the loop with code 1 after 3 seconds, so a box that kept the program
    // running gives false here and not a hang.
    EXPECT_TRUE(programEndsWhenMainWindowCloses());
}

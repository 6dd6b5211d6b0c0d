/*
 * Checks copying from the character map: a cell is picked with the mouse, Ctrl with C or Insert is
 * pressed, and the clipboard and the status bar are compared with what the cell's code should
 * give. Printable characters, control codes and symbol fonts have different outcomes. The status
 * bar note is temporary, so one test also follows the timer that ends it.
 */
#include "test_mainfixture.h"

#include "ui/widgets/charactermap.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

using ovalith::ui::CharacterMap;

namespace {

// A click on the cell, then the copy key with Ctrl: C or Insert.
void pickAndCopy(CharacterMap* map, int column, int row, Qt::Key key = Qt::Key_C) {
    // Puts the row at the top, or as near as the bar's range allows: row 14 stops the bar at 8 and
    // is still in view. Without this a click on a lower row would miss the viewport.
    map->verticalScrollBar()->setValue(row);
    QTest::mouseClick(map->viewport(), Qt::LeftButton, {}, map->cellRect(column, row).center());
    // A failed ASSERT leaves this helper without pressing the copy key, but the calling test goes
    // on.
    ASSERT_EQ(QApplication::focusWidget(), map);
    ASSERT_EQ(map->currentCell(), QPoint(column, row));
    QTest::keyClick(map, key, Qt::ControlModifier);
}

} // namespace

TEST_F(MainWindowTest, copyKeysOnTheMap_putThePickedCharacterOnTheClipboardAndSaySo) {
    startShown();
    auto* map = control<CharacterMap>("Charset");
    auto* status = control<QStatusBar>("StatusBar1");
    // The message gives the Unicode number and not the cell's code: column 0 of row 8 is code 128
    // but reads U+20AC. The no-break space must not turn into a plain space.
    const struct {
        int column;
        int row;
        Qt::Key key;
        const char* copied;
        const char* message;
    } cases[] = {
        {9, 14, Qt::Key_C, "é", "Copied U+00E9 é"},
        {0, 8, Qt::Key_Insert, "€", "Copied U+20AC €"},
        {1, 4, Qt::Key_C, "A", "Copied U+0041 A"},
        {0, 10, Qt::Key_Insert, "\u00A0", "Copied U+00A0 \u00A0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        QApplication::clipboard()->clear();
        pickAndCopy(map, c.column, c.row, c.key);
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.copied));
        EXPECT_EQ(status->currentMessage(), QString::fromUtf8(c.message));
    }
}

TEST_F(MainWindowTest, copyOfAControlCode_keepsTheClipboardAndSaysNothingWasCopied) {
    startShown();
    auto* map = control<CharacterMap>("Charset");
    // Code 127 is column 15 of row 7. Code 129 is column 1 of row 8, which has no Windows-1252
    // character and counts as a control.
    for (const int code : {0, 9, 127, 129}) {
        SCOPED_TRACE(code);
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        pickAndCopy(map, code % CharacterMap::Columns, code / CharacterMap::Columns);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
        EXPECT_EQ(control<QStatusBar>("StatusBar1")->currentMessage(),
                  QStringLiteral("Code %1 is a control character: nothing copied").arg(code));
    }
}

// The note lasts a few seconds over the selected font, which then comes back; choosing a font
// ends it at once.
TEST_F(MainWindowTest, copyNote_givesWayToTheSelectedFont) {
    TForm1& form = startShown();
    auto* map = control<CharacterMap>("Charset");
    auto* status = control<QStatusBar>("StatusBar1");
    auto* timer = control<QTimer>("StatusNoteTimer");
    pickAndCopy(map, 1, 4);
    ASSERT_TRUE(timer->isActive());
    EXPECT_GE(timer->interval(), 2000);
    // A running timer starts again with the new interval, so the note ends almost at once instead
    // of after seconds.
    timer->setInterval(1);
    QTRY_COMPARE(status->currentMessage(), QStringLiteral("Selected font: System"));

    pickAndCopy(map, 1, 4);
    auto* fonts = control<ovalith::ui::FontList>("Fonts");
    ASSERT_GE(fonts->count(), 1);
    clickEntry(form, 0);
    EXPECT_EQ(status->currentMessage(), QStringLiteral("Selected font: ") + fonts->entryAt(0));
    EXPECT_FALSE(timer->isActive());
}

// A symbol font's byte stands for no Unicode character of its own; the private-use character its
// symbol map gives the byte draws the same glyph wherever that font is used.
TEST_F(MainWindowTest, copyInASymbolFont_givesThePrivateUseCharacterOfItsSymbolMap) {
    const QString symbolFamily = QStringLiteral("Standard Symbols PS");
    const QStringList families = QFontDatabase::families();
    if (std::none_of(families.begin(), families.end(),
                     [&](const QString& family) { return family.startsWith(symbolFamily); }))
        GTEST_SKIP() << "no symbol-encoded font installed";
    startShown(settingsFile(symbolFamily.toStdString(), "8"));
    auto* map = control<CharacterMap>("Charset");
    ASSERT_TRUE(map->symbolEncoded());
    pickAndCopy(map, 1, 4);
    // Column 1 of row 4 is code 65, hexadecimal 41, and the private-use character is 0xF000 plus
    // that code.
    EXPECT_EQ(QApplication::clipboard()->text(), QString(QChar(0xF041)));
    EXPECT_EQ(control<QStatusBar>("StatusBar1")->currentMessage(),
              QStringLiteral("Copied U+F041 (code 65 of the symbol font)"));
}

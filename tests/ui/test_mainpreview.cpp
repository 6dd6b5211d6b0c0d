/*
 * Drives the main window with simulated keys, clicks and drags and checks what the font list, size
 * slider, style boxes, text box and colour buttons do to the sample. Each test starts the window,
 * acts on a control through an accessor such as Fonts or Schrift, then compares the stored sample,
 * the flags and the visible widgets. The font tests share expectFontShown, which expects a
 * selected entry and checks what one choice has to update. Two parameterised fixtures run keys and
 * mouse buttons against the list, with and without a selected entry at the start. Colour answers
 * have to be put into services before the button that asks for them is clicked.
 */
#include "test_mainfixture.h"

#include "model/colorvalue.h"
#include "platform/fonts/fontfamilies.h"
#include "ui/widgets/charactermap.h"
#include "ui/widgets/displayfont.h"
#include "ui/widgets/limitedtextedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>

using ovalith::ui::pixelsForPoints;

namespace {

// What the font list's click shows, for the entry that is now selected.
void expectFontShown(const TForm1& form) {
    // Guards currentEntry below against an empty selection. A failed ASSERT leaves this helper but
    // not the test that called it, so the caller goes on with its own checks.
    ASSERT_GE(Fonts(form)->currentRow(), 0);
    const QString entry = Fonts(form)->currentEntry();
    EXPECT_EQ(QString::fromStdString(form.sample().fontName), entry);
    // Nothing in the helper resets the flag. In a test that chooses several entries in a row, the
    // first call shows that a choice sets the flag, and the later ones that it stays set.
    EXPECT_EQ(form.flags().SettingsChanged, 1);
    EXPECT_EQ(StatusBar1(form)->currentMessage(), QStringLiteral("Selected font: ") + entry);
    EXPECT_EQ(Label6(form)->text(), QStringLiteral("Charset (%1):").arg(entry));
    // The sample stores the entry's name, while the widgets use the family that displayFamily
    // returns for it. The widgets are therefore compared with that result and not with the entry
    // itself.
    const QString family = ovalith::ui::displayFamily(entry.toStdString());
    EXPECT_EQ(Schrift(form)->font().family(), family);
    EXPECT_EQ(Charset(form)->font().family(), family);
    EXPECT_EQ(GetChar(form)->font().family(), family);
}

} // namespace

TEST_F(MainWindowTest, fontsArrowKeyRightAfterStart_changesTheSampleFont) {
    // The first two arguments are the font name and the size stored for the sample. "Default" has
    // an entry in the list, so the window starts with a selected row.
    TForm1& form = startShown(settingsFile("Default", "8"));
    // The key below goes to whichever widget has the focus, so this shows that the list can be
    // used straight after the start, without a click or Tab.
    ASSERT_EQ(QApplication::focusWidget(), Fonts(form));
    const int start = Fonts(form)->currentRow();
    // Down needs an entry below the selected one; on the last row the key would have nowhere to
    // go.
    ASSERT_LT(start + 1, Fonts(form)->count());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(Fonts(form)->currentRow(), start + 1);
    expectFontShown(form);
}

TEST_F(MainWindowTest, fontsFocusAlone_changesNothing) {
    // No entry has this name, so the list starts with nothing selected while the sample keeps the
    // name from the settings. Later tests use the same name to reach that state.
    TForm1& form = startShown(settingsFile("No Such Family 4711", "8"));
    // The list has the focus after the start. Moving it away first makes the next call a real
    // change of focus, which is the event under test.
    Schrift(form)->setFocus();
    Fonts(form)->setFocus();
    // The stored name has to stay as it was, although no entry matches it. Taking the first entry
    // on focus would replace the user's font without a choice.
    EXPECT_EQ(form.sample().fontName, "No Such Family 4711");
    EXPECT_EQ(form.flags().SettingsChanged, 0);
    EXPECT_TRUE(Fonts(form)->selectionModel()->selectedRows().isEmpty());
}

TEST_F(MainWindowTest, fontsEveryKeyThatMovesTheSelection_countsAsAClick) {
    TForm1& form = startShown(settingsFile("Default", "8"));
    // The steps reach row 2, so the list needs at least the rows 0, 1 and 2.
    ASSERT_GE(Fonts(form)->count(), 3);
    const struct {
        Qt::Key key;
        // The expected row, or -1 where the distance depends on how many entries fit into the
        // visible list. In that case the row just has to grow.
        int row;
    } steps[] = {
        {Qt::Key_End, Fonts(form)->count() - 1},
        {Qt::Key_Home, 0},
        // In the one column Left and Right move as Up and Down.
        {Qt::Key_Right, 1},
        {Qt::Key_Right, 2},
        {Qt::Key_Left, 1},
        {Qt::Key_PageDown, -1}, // somewhere further down
    };
    // The steps share one window and build on each other, so their order matters: End reaches the
    // last row, Home returns to 0, Right goes to 1 and 2, Left back to 1, and Page Down starts
    // from there.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        const int before = Fonts(form)->currentRow();
        QTest::keyClick(Fonts(form), step.key);
        if (step.row >= 0)
            EXPECT_EQ(Fonts(form)->currentRow(), step.row);
        else
            EXPECT_GT(Fonts(form)->currentRow(), before);
        expectFontShown(form);
    }
}

// Where a key takes a font list that has no selected entry, as a list box does.
enum class KeyTarget { First, Last, PageDownFromFirst };

// One key pressed while the list has no selected entry, with the place it has to reach. The name
// also becomes the test's suffix, so it must be unique within the suite and made of letters,
// digits or underscores.
struct UnselectedKeyCase {
    const char* name;
    Qt::Key key;
    KeyTarget target;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of the raw bytes of the struct.
void PrintTo(const UnselectedKeyCase& c, std::ostream* os) { *os << c.name; }

class FontsKeyWithNothingSelected : public MainWindowTest,
                                    public testing::WithParamInterface<UnselectedKeyCase> {};

TEST_P(FontsKeyWithNothingSelected, choosesTheEntryAListBoxWould) {
    const UnselectedKeyCase& c = GetParam();
    TForm1& form = startShown(settingsFile("No Such Family 4711", "8"));
    // Both preconditions matter: a selected entry would make this an ordinary move, and a list
    // without focus would not be the state the user meets after the start.
    ASSERT_TRUE(Fonts(form)->selectionModel()->selectedRows().isEmpty());
    ASSERT_EQ(QApplication::focusWidget(), Fonts(form));
    QTest::keyClick(Fonts(form), c.key);
    const int chosen = Fonts(form)->currentRow();
    switch (c.target) {
    case KeyTarget::First:
        EXPECT_EQ(chosen, 0);
        break;
    case KeyTarget::Last:
        EXPECT_EQ(chosen, Fonts(form)->count() - 1);
        break;
    // How far Page Down goes depends on the height of the list, so no row number can be given
    // here. The block at the end of the test pins the row down by comparison.
    case KeyTarget::PageDownFromFirst:
        EXPECT_GT(chosen, 0);
        break;
    }
    // The checks in the switch let the test go on after a failure. This one stops it before
    // entryIndex is asked for a negative row.
    ASSERT_GE(chosen, 0);
    // Comparing the whole list of selected rows shows two things at once: exactly one row is
    // selected, and it is the one that currentRow reports.
    EXPECT_EQ(Fonts(form)->selectionModel()->selectedRows(), QModelIndexList{Fonts(form)->entryIndex(chosen)});
    expectFontShown(form);
    if (c.target == KeyTarget::PageDownFromFirst) {
        // The same entry that Page Down reaches when the first one is selected.
        QTest::keyClick(Fonts(form), Qt::Key_Home);
        QTest::keyClick(Fonts(form), Qt::Key_PageDown);
        EXPECT_EQ(Fonts(form)->currentRow(), chosen);
    }
}

// Up has nowhere to go back to, so it takes the first entry as Down does.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, FontsKeyWithNothingSelected,
    testing::Values(UnselectedKeyCase{"down", Qt::Key_Down, KeyTarget::First},
                    UnselectedKeyCase{"up", Qt::Key_Up, KeyTarget::First},
                    UnselectedKeyCase{"home", Qt::Key_Home, KeyTarget::First},
                    UnselectedKeyCase{"pageUp", Qt::Key_PageUp, KeyTarget::First},
                    UnselectedKeyCase{"end", Qt::Key_End, KeyTarget::Last},
                    UnselectedKeyCase{"pageDown", Qt::Key_PageDown, KeyTarget::PageDownFromFirst}),
    [](const testing::TestParamInfo<UnselectedKeyCase>& info) { return std::string(info.param.name); });

// One click on the font list: the state it starts from, the entry it hits, the button and
// modifiers, and whether it has to count as a choice.
struct FontsMouseCase {
    const char* name;
    // "Default" starts with its entry selected; the missing font with none.
    const char* startFont;
    // True clicks the entry selected at the start, so it needs a startFont that has one. False
    // clicks the next entry, or row 1 when nothing is selected.
    bool onSelectedEntry;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    // Selects which half of the test applies: the full set of updates after a choice, or proof
    // that the click left everything as it was.
    bool chooses;
};

void PrintTo(const FontsMouseCase& c, std::ostream* os) { *os << c.name; }

class FontsMouseButton : public MainWindowTest, public testing::WithParamInterface<FontsMouseCase> {};

TEST_P(FontsMouseButton, onlyTheLeftButtonChoosesAndTheSelectionStays) {
    const FontsMouseCase& c = GetParam();
    TForm1& form = startShown(settingsFile(c.startFont, "8"));
    const int before = Fonts(form)->currentRow();
    const QModelIndexList selectedBefore = Fonts(form)->selectionModel()->selectedRows();
    // The row and the selection have to agree before the click: one selected row if currentRow is
    // 0 or more, none if it is negative. The comparisons afterwards rely on both values.
    ASSERT_EQ(selectedBefore.size(), before >= 0 ? 1 : 0);
    ASSERT_GE(Fonts(form)->count(), 3);
    // With row 4 selected at the start, a case on the selected entry clicks row 4 and the others
    // click row 5. With nothing selected they click row 1, which exists because of the count
    // checked above.
    const int row = c.onSelectedEntry ? before : (before >= 0 ? before + 1 : 1);
    ASSERT_GE(row, 0);
    clickEntry(form, row, c.button, c.modifiers);
    if (c.chooses) {
        EXPECT_EQ(Fonts(form)->currentRow(), row);
        EXPECT_EQ(Fonts(form)->selectionModel()->selectedRows(), QModelIndexList{Fonts(form)->entryIndex(row)});
        expectFontShown(form);
    } else {
        EXPECT_EQ(Fonts(form)->currentRow(), before);
        EXPECT_EQ(Fonts(form)->selectionModel()->selectedRows(), selectedBefore);
        // For the missing font this also shows that an ignored click does not swap the stored name
        // for one from the list.
        EXPECT_EQ(form.sample().fontName, c.startFont);
        EXPECT_EQ(form.flags().SettingsChanged, 0);
        // The start already reports its font in the status bar, even one that is not in the list,
        // so an ignored click has to leave that message standing.
        EXPECT_EQ(StatusBar1(form)->currentMessage(),
                  QStringLiteral("Selected font: ") + QString::fromLatin1(c.startFont));
    }
}

// In Qt's item views a Ctrl click can take the selection away from the entry it hits. The three
// Ctrl cases require it to act as a plain click instead, so the list does not end up without a
// selected entry.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, FontsMouseButton,
    testing::Values(
        FontsMouseCase{"rightOnAnotherEntry", "Default", false, Qt::RightButton, {}, false},
        FontsMouseCase{"middleOnAnotherEntry", "Default", false, Qt::MiddleButton, {}, false},
        FontsMouseCase{"rightOnTheSelectedEntry", "Default", true, Qt::RightButton, {}, false},
        FontsMouseCase{"rightWithNothingSelected", "No Such Family 4711", false, Qt::RightButton, {}, false},
        FontsMouseCase{"middleWithNothingSelected", "No Such Family 4711", false, Qt::MiddleButton, {}, false},
        FontsMouseCase{"ctrlLeftOnTheSelectedEntry", "Default", true, Qt::LeftButton, Qt::ControlModifier,
                       true},
        FontsMouseCase{"ctrlLeftOnAnotherEntry", "Default", false, Qt::LeftButton, Qt::ControlModifier, true},
        FontsMouseCase{"ctrlLeftWithNothingSelected", "No Such Family 4711", false, Qt::LeftButton,
                       Qt::ControlModifier, true}),
    [](const testing::TestParamInfo<FontsMouseCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, fontsRightDragAndCtrlSpace_leaveTheSelectedEntry) {
    TForm1& form = startShown(settingsFile("Default", "8"));
    const int row = Fonts(form)->currentRow();
    ASSERT_GE(row, 0);
    // The drag runs from the first to the second entry below the selected one, so both have to
    // exist.
    ASSERT_LT(row + 2, Fonts(form)->count());
    // An item view receives its mouse events in the viewport, and visualRect answers in viewport
    // coordinates. Sending the events to the list itself would shift the positions by its frame.
    QWidget* viewport = Fonts(form)->viewport();
    const auto centre = [&](int r) { return Fonts(form)->visualRect(Fonts(form)->entryIndex(r)).center(); };
    QTest::mousePress(viewport, Qt::RightButton, {}, centre(row + 1));
    QTest::mouseMove(viewport, centre(row + 2));
    QTest::mouseRelease(viewport, Qt::RightButton, {}, centre(row + 2));
    // Ctrl+Space is the keyboard's way to toggle the current item in a Qt item view. Here the
    // entry has to stay selected.
    QTest::keyClick(Fonts(form), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(Fonts(form)->currentRow(), row);
    EXPECT_EQ(Fonts(form)->selectionModel()->selectedRows(), QModelIndexList{Fonts(form)->entryIndex(row)});
    EXPECT_EQ(form.flags().SettingsChanged, 0);
}

TEST_F(MainWindowTest, fontsTypingALetter_jumpsToAMatchingEntryAndCountsAsAClick) {
    TForm1& form = startShown(settingsFile("No Such Family 4711", "8"));
    QTest::keyClick(Fonts(form), Qt::Key_D);
    ASSERT_GE(Fonts(form)->currentRow(), 0);
    // Just the first letter is compared, so the test does not depend on which fonts the list
    // holds, as long as one begins with D.
    EXPECT_TRUE(Fonts(form)->currentEntry().startsWith(QLatin1Char('D'), Qt::CaseInsensitive));
    expectFontShown(form);
}

TEST_F(MainWindowTest, fontsMouseClick_choosesTheEntry) {
    TForm1& form = startShown(settingsFile("No Such Family 4711", "8"));
    clickEntry(form, 1);
    EXPECT_EQ(Fonts(form)->currentRow(), 1);
    expectFontShown(form);
}

TEST_F(MainWindowTest, fontsClickOnTheSelectedEntry_stillCountsAndRefills) {
    TForm1& form = startShown(settingsFile("Default", "8"));
    const int row = rowOf(form, ovalith::platform::DefaultFontEntry);
    ASSERT_EQ(Fonts(form)->currentRow(), row);
    // The click below does not move the selection, so the response cannot rest on a changed row.
    // The flag has to be 0 here for the 1 found by expectFontShown to be the click's doing.
    ASSERT_EQ(form.flags().SettingsChanged, 0);
    clickEntry(form, row);
    expectFontShown(form);
}

TEST_F(MainWindowTest, fontsClick_keepsTheSampleSizeAndTheMapsOwnSizes) {
    TForm1& form = startShown(settingsFile("No Such Family 4711", "20"));
    clickEntry(form, 0);
    EXPECT_EQ(form.sample().size, 20);
    // The sample's size is in points and the widget's font is set in pixels, so 20 has to pass
    // through the same conversion that the window uses.
    EXPECT_EQ(Schrift(form)->font().pixelSize(), pixelsForPoints(20));
    // The character map and the single large character keep their own pixel sizes, 16 and 53,
    // whatever the sample's size is. Choosing a font has to change their family alone.
    EXPECT_EQ(Charset(form)->font().pixelSize(), 16);
    EXPECT_EQ(GetChar(form)->font().pixelSize(), 53);
    // The strategy is a set of bits, so the one bit is masked out before comparing. With it set,
    // Qt does not borrow missing characters from other fonts, and the preview shows what the
    // chosen font really contains.
    for (const QWidget* shown : {static_cast<QWidget*>(Schrift(form)), static_cast<QWidget*>(Charset(form)),
                                 static_cast<QWidget*>(GetChar(form))})
        EXPECT_EQ(shown->font().styleStrategy() & QFont::NoFontMerging, QFont::NoFontMerging);
}

TEST_F(MainWindowTest, sizeSlider_atItsRightEndGives160Points) {
    TForm1& form = startShown();
    TrackBar1(form)->setFocus();
    QTest::keyClick(TrackBar1(form), Qt::Key_End);
    EXPECT_EQ(Label2(form)->text(), QStringLiteral("Font-Size: 160"));
    EXPECT_EQ(form.sample().size, 160);
    EXPECT_EQ(Schrift(form)->font().pixelSize(), pixelsForPoints(160));
    // One step back from the end gives 159, which shows that a key press moves the slider by a
    // single point.
    QTest::keyClick(TrackBar1(form), Qt::Key_Left);
    EXPECT_EQ(Label2(form)->text(), QStringLiteral("Font-Size: 159"));
    EXPECT_EQ(form.sample().size, 159);
    // A size alone is no change of the settings.
    EXPECT_EQ(form.flags().SettingsChanged, 0);
}

TEST_F(MainWindowTest, sizeSlider_dragReportsEveryStep) {
    TForm1& form = startShown();
    TrackBar1(form)->setSliderDown(true);
    TrackBar1(form)->setSliderPosition(40);
    // The slider is still held down here, so the size has to follow during the drag and not just
    // on release.
    EXPECT_EQ(form.sample().size, 40);
    TrackBar1(form)->setSliderPosition(41);
    TrackBar1(form)->setSliderDown(false);
    EXPECT_EQ(form.sample().size, 41);
    EXPECT_EQ(Label2(form)->text(), QStringLiteral("Font-Size: 41"));
}

TEST_F(MainWindowTest, styleBoxes_flagsDecideTheStyle) {
    TForm1& form = startShown();
    QTest::mouseClick(FBoldx(form), Qt::LeftButton);
    QTest::mouseClick(FItalicx(form), Qt::LeftButton);
    // The second click on the bold box takes bold back, which leaves italic as the one bit in the
    // style.
    QTest::mouseClick(FBoldx(form), Qt::LeftButton);
    EXPECT_EQ(form.sample().style, ovalith::Italic);
    EXPECT_EQ(form.flags().BoldOn, 0);
    EXPECT_EQ(form.flags().ItalicOn, 1);
    EXPECT_FALSE(Schrift(form)->font().bold());
    EXPECT_TRUE(Schrift(form)->font().italic());
    QTest::mouseClick(FUnderlinex(form), Qt::LeftButton);
    QTest::mouseClick(FStrikeoutx(form), Qt::LeftButton);
    EXPECT_EQ(form.sample().style, ovalith::Italic | ovalith::Underline | ovalith::Strikeout);
    EXPECT_TRUE(Schrift(form)->font().underline());
    EXPECT_TRUE(Schrift(form)->font().strikeOut());
    EXPECT_EQ(form.flags().SettingsChanged, 0);
}

TEST_F(MainWindowTest, resetButton_unchecksTheCheckedBoxesEachReportingOnce) {
    TForm1& form = startShown();
    QTest::mouseClick(FBoldx(form), Qt::LeftButton);
    QTest::mouseClick(FUnderlinex(form), Qt::LeftButton);
    // Two boxes are checked and two are not, so the reset meets both kinds in one click.
    ASSERT_EQ(form.sample().style, ovalith::Bold | ovalith::Underline);
    QTest::mouseClick(Button1(form), Qt::LeftButton);
    for (QCheckBox* box : {FBoldx(form), FItalicx(form), FUnderlinex(form), FStrikeoutx(form)})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(form.sample().style, 0);
    // Had an unchecked box reported, or a checked one twice, its flag would now be 1.
    EXPECT_EQ(form.flags().BoldOn, 0);
    EXPECT_EQ(form.flags().ItalicOn, 0);
    EXPECT_EQ(form.flags().UnderlineOn, 0);
    EXPECT_EQ(form.flags().StrikeoutOn, 0);
    EXPECT_FALSE(Schrift(form)->font().bold());
    EXPECT_FALSE(Schrift(form)->font().underline());
    // With no box checked the button has nothing to undo. A reset that flipped the flags would
    // turn BoldOn to 1 here.
    QTest::mouseClick(Button1(form), Qt::LeftButton);
    EXPECT_EQ(form.flags().BoldOn, 0);
}

TEST_F(MainWindowTest, sampleText_typingCountsAsAChangeEvenWhenUndone) {
    TForm1& form = startShown();
    Schrift(form)->setFocus();
    Schrift(form)->moveCursor(QTextCursor::End);
    QTest::keyClick(Schrift(form), Qt::Key_X);
    EXPECT_EQ(form.sample().text, "Enter text here / Hier Text eingebenx");
    EXPECT_EQ(form.flags().SettingsChanged, 1);
    // Backspace restores the starting text exactly, yet the flag stays 1: it records that an edit
    // took place, not that the text differs.
    QTest::keyClick(Schrift(form), Qt::Key_Backspace);
    EXPECT_EQ(form.sample().text, "Enter text here / Hier Text eingeben");
    EXPECT_EQ(form.flags().SettingsChanged, 1);
}

TEST_F(MainWindowTest, sampleText_lineBreaksAreKeptAsCrLf) {
    TForm1& form = startShown(settingsFile("Default", "8", "ab"));
    Schrift(form)->setFocus();
    // These two moves put the cursor between "a" and "b". The key then splits the text there, and
    // the two stored characters become four, as the break counts as CR and LF.
    Schrift(form)->moveCursor(QTextCursor::Start);
    Schrift(form)->moveCursor(QTextCursor::NextCharacter);
    QTest::keyClick(Schrift(form), Qt::Key_Return);
    EXPECT_EQ(form.sample().text, "a\r\nb");
}

TEST_F(MainWindowTest, sampleText_assigningTheSameTextReportsNoChange) {
    TForm1& form = startShown();
    // Writing back an equal text must not mark the settings as changed. The different text
    // assigned next shows that this same path does report a real change.
    Schrift(form)->setPlainText(Schrift(form)->toPlainText());
    EXPECT_EQ(form.flags().SettingsChanged, 0);
    Schrift(form)->setPlainText(QStringLiteral("other"));
    EXPECT_EQ(form.flags().SettingsChanged, 1);
    EXPECT_EQ(form.sample().text, "other");
}

TEST_F(MainWindowTest, sampleText_typingStopsAt500CharactersButAFileTextIsTakenWhole) {
    // 600 characters are more than typing may reach. The text from the settings has to arrive
    // uncut, and the full box then refuses the next key without trimming the surplus.
    const std::string longText(600, 'a');
    TForm1& form = startShown(settingsFile("Default", "8", longText));
    EXPECT_EQ(form.sample().text, longText);
    Schrift(form)->setFocus();
    Schrift(form)->moveCursor(QTextCursor::End);
    QTest::keyClick(Schrift(form), Qt::Key_B);
    EXPECT_EQ(form.sample().text, longText);
    // A refused key leaves the text alone, so it does not count as a change either.
    EXPECT_EQ(form.flags().SettingsChanged, 0);
}

TEST_F(MainWindowTest, sampleText_typingAndPastingFillTheRoomUpTo500) {
    // 497 letters leave three places: "b" takes one, the line break two, and "c" is refused at
    // 500.
    TForm1& form = startShown(settingsFile("Default", "8", std::string(497, 'a')));
    Schrift(form)->setFocus();
    Schrift(form)->moveCursor(QTextCursor::End);
    QTest::keyClick(Schrift(form), Qt::Key_B);
    // A line break takes two places, as its CR LF does: two are left, so it still fits once.
    QTest::keyClick(Schrift(form), Qt::Key_Return);
    EXPECT_EQ(form.sample().text, std::string(497, 'a') + "b\r\n");
    QTest::keyClick(Schrift(form), Qt::Key_C);
    EXPECT_EQ(form.sample().text.size(), 500u);

    // Deleting the line break frees both of its places and leaves 498 characters. Of the three
    // pasted letters "x" and "y" fit and "z" is dropped.
    QTest::keyClick(Schrift(form), Qt::Key_Backspace);
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    Schrift(form)->paste();
    EXPECT_EQ(form.sample().text, std::string(497, 'a') + "bxy");
}

TEST_F(MainWindowTest, colourPicker_startsBlackAndThenOnTheLastAcceptedColour) {
    TForm1& form = startShown();
    // The answers are used in order, one for each time a colour is asked for; an empty one stands
    // for Cancel. They have to be set before the first click.
    services.colorAnswers = {QColor(255, 128, 0), std::nullopt};
    QTest::mouseClick(Textcolor(form), Qt::LeftButton);
    // The stored number holds red in its lowest byte, then green, then blue: red 255 gives FF,
    // green 128 gives 80 and blue 0 gives 00, hence 0x000080FF.
    EXPECT_EQ(form.sample().textColor, 0x000080FF);
    EXPECT_EQ(Schrift(form)->palette().color(QPalette::Text), QColor(255, 128, 0));

    QTest::mouseClick(BGColor(form), Qt::LeftButton);
    // Both buttons share one starting colour. The background button therefore begins with the
    // orange just accepted for the text, not with the white background.
    EXPECT_EQ(services.colorInitials, (QList<QColor>{QColor(Qt::black), QColor(255, 128, 0)}));
    // Cancelled: both colours stay.
    EXPECT_EQ(form.sample().backgroundColor, ovalith::clWhite);
    EXPECT_EQ(form.sample().textColor, 0x000080FF);
    EXPECT_EQ(Schrift(form)->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(form.flags().SettingsChanged, 0);
}

TEST_F(MainWindowTest, colourPicker_backgroundPaintsTheWholeBox) {
    TForm1& form = startShown();
    services.colorAnswers = {QColor(0, 0, 255)};
    QTest::mouseClick(BGColor(form), Qt::LeftButton);
    EXPECT_EQ(form.sample().backgroundColor, ovalith::clBlue);
    EXPECT_EQ(Schrift(form)->palette().color(QPalette::Base), QColor(0, 0, 255));
    // The palette alone does not prove what is painted, so a pixel is read from the picture, three
    // in from the right and bottom edges, away from the text, which starts at the top left.
    const QImage shown = Schrift(form)->viewport()->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(shown.width() - 3, shown.height() - 3)), QColor(0, 0, 255));
}

/*
 * Drives the main window with simulated clicks and key presses, then checks the comparison slots,
 * the statistics window, the about box and the window flags. Each test gets its form from
 * startShown and reads the outcome from form.sample(), form.flags() and the widgets themselves.
 * Answers to questions, colour choices and file choices are queued in services before the click or
 * key that needs them, and the questions asked are read back from services.confirmTexts. Slots are
 * counted from 1 to 5. An export copies the sample into a slot's memo, and a confirmed import
 * brings it back without its style.
 */
#include "test_mainfixture.h"

#include "platform/desktop/systemcolors.h"
#include "ui/widgets/charactermap.h"
#include "ui/widgets/displayfont.h"
#include "ui/widgets/limitedtextedit.h"
#include "ui/widgets/shape.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTextDocument>
#include <QWindow>

#include <array>
#include <deque>

using ovalith::ui::pixelsForPoints;

namespace {

// Compared as a one-element list with all the questions asked, so a second question fails a test
// just as a wrong wording does.
const QString ImportQuestion = QStringLiteral("This will overwrite the current settings. Continue?");

// The ordinal is the English word, not a number: "first" gives "This will empty the first
// comparison box. Continue?".
QString clearQuestion(const char* ordinal) {
    return QStringLiteral("This will empty the %1 comparison box. Continue?").arg(QLatin1String(ordinal));
}

// Tests build on these values: size 8 is where the slider starts, and typing x at the end of the
// text gives "Samplex".
const std::string StartFile = settingsFile("Default", "8", "Sample");

// The widgets belong to the form, so a row may be used only while that form lives.
struct SlotRow {
    ovalith::ui::Shape* shape;
    QPushButton* exportButton;
    QPushButton* importButton;
    QPlainTextEdit* memo;
};

// The memo is found by object name, so slot 2 looks for "Rem2". findChild gives null for a name
// that does not exist, and the callers use the pointers unchecked, so slot has to stay within 1 to
// 5.
SlotRow row(const TForm1& form, int slot) {
    return {slotShape(form, slot), exportButton(form, slot), importButton(form, slot),
            form.findChild<QPlainTextEdit*>(QStringLiteral("Rem%1").arg(slot))};
}

// Found by name whether it is shown or hidden, so tests can check its visibility before anything
// has opened it.
TForm2* comparisonWindow(const TForm1& form) { return form.findChild<TForm2*>(QStringLiteral("Form2")); }

void exportTo(TForm1& form, int slot) { QTest::mouseClick(row(form, slot).exportButton, Qt::LeftButton); }
// Goes through the real button, which is enabled only for a used slot. Export to the slot first,
// and queue the answer to the question before calling this.
void importFrom(TForm1& form, int slot) { QTest::mouseClick(row(form, slot).importButton, Qt::LeftButton); }

// A slot's state shows in three places that must agree: flag 1, a red indicator and an enabled
// import button when used; flag 0, lime and a disabled button when not.
void expectSlotUsed(const TForm1& form, int slot, bool used) {
    const SlotRow r = row(form, slot);
    EXPECT_EQ(form.flags().slotUsed(slot), used ? 1 : 0);
    EXPECT_EQ(r.shape->brushColor(), used ? ovalith::clRed : ovalith::clLime);
    EXPECT_EQ(r.importButton->isEnabled(), used);
}

} // namespace

// After the export every exported property is given another value, so whatever matches again after
// the import can only have come from the slot.
TEST_F(MainWindowTest, exportThenImport_bringsBackColoursFontSizeAndTextButNoStyle) {
    TForm1& form = startShown(StartFile);
    // With two fonts at least, End and Home choose different ones, and the return of the font can
    // be told from no change.
    ASSERT_GE(Fonts(form)->count(), 2);
    chooseFontWith(form, Qt::Key_End);
    const std::string font = form.sample().fontName;
    // Twelve steps up from the file's size 8 give the 20 expected below.
    moveSlider(form, Qt::Key_Right, 12);
    // The text colour comes first and the background second, as the memo's palette shows below.
    pickColors(form, services, QColor(255, 128, 0), QColor(0, 0, 255));
    replaceText(Schrift(form), {"Hello", "World"});
    QTest::mouseClick(FBoldx(form), Qt::LeftButton);
    QTest::mouseClick(FItalicx(form), Qt::LeftButton);
    // Hidden first, so that finding it visible below proves that the export shows it.
    comparisonWindow(form)->hide();

    exportTo(form, 2);
    const SlotRow slot = row(form, 2);
    EXPECT_TRUE(services.confirmTexts.isEmpty());
    expectSlotUsed(form, 2, true);
    expectSlotUsed(form, 1, false);
    EXPECT_TRUE(comparisonWindow(form)->isVisible());
    EXPECT_EQ(slot.memo->palette().color(QPalette::Base), QColor(0, 0, 255));
    EXPECT_EQ(slot.memo->palette().color(QPalette::Text), QColor(255, 128, 0));
    EXPECT_EQ(slot.memo->font().family(), ovalith::ui::displayFamily(font));
    EXPECT_EQ(slot.memo->font().pixelSize(), pixelsForPoints(20));
    // The memo does take over bold and italic; it is the import that leaves them out.
    EXPECT_TRUE(slot.memo->font().bold());
    EXPECT_TRUE(slot.memo->font().italic());
    EXPECT_EQ(slot.memo->toPlainText(), QStringLiteral("Hello\nWorld"));

    chooseFontWith(form, Qt::Key_Home);
    moveSlider(form, Qt::Key_Home);
    pickColors(form, services, QColor(0, 255, 0), QColor(0, 0, 0));
    replaceText(Schrift(form), {"other"});
    // Bold and italic are still on from before the export. With underline added, all three have to
    // go off when the import resets the style.
    QTest::mouseClick(FUnderlinex(form), Qt::LeftButton);
    ASSERT_NE(form.sample().fontName, font);

    // The answer must be queued before the click, because the question is asked while the click is
    // handled.
    services.confirmAnswers = {true};
    importFrom(form, 2);
    EXPECT_EQ(services.confirmTexts, QStringList{ImportQuestion});
    EXPECT_EQ(form.sample().fontName, font);
    EXPECT_EQ(form.sample().size, 20);
    // Sample colours hold red in the lowest byte: red 255 is FF, green 128 is 80 and blue 0 is 00,
    // which gives 0x000080FF.
    EXPECT_EQ(form.sample().textColor, 0x000080FF);
    EXPECT_EQ(form.sample().backgroundColor, ovalith::clBlue);
    // The sample separates lines with CR LF, while the edit's plain text has LF alone.
    EXPECT_EQ(form.sample().text, "Hello\r\nWorld");
    EXPECT_EQ(Schrift(form)->toPlainText(), QStringLiteral("Hello\nWorld"));
    EXPECT_EQ(Schrift(form)->palette().color(QPalette::Base), QColor(0, 0, 255));
    EXPECT_EQ(Schrift(form)->font().family(), ovalith::ui::displayFamily(font));
    EXPECT_EQ(Schrift(form)->font().pixelSize(), pixelsForPoints(20));
    expectStyleReset(form);
    EXPECT_EQ(Label2(form)->text(), QStringLiteral("Font-Size: 20"));
    EXPECT_EQ(TrackBar1(form)->value(), 20);
    EXPECT_EQ(Label6(form)->text(), QStringLiteral("Charset (%1):").arg(QString::fromStdString(font)));
    EXPECT_EQ(Charset(form)->font().family(), ovalith::ui::displayFamily(font));
    EXPECT_EQ(StatusBar1(form)->currentMessage(),
              QStringLiteral("Selected font: ") + QString::fromStdString(font));
    // Stops the test if no row is selected, since the entry compared next would then mean nothing.
    ASSERT_GE(Fonts(form)->currentRow(), 0);
    EXPECT_EQ(Fonts(form)->currentEntry().toStdString(), font);
    // The slot keeps its snapshot, its style included.
    expectSlotUsed(form, 2, true);
    EXPECT_TRUE(slot.memo->font().bold());
}

// The counterpart of the import of an edited memo, which ends with the flag at 1: here the slot's
// text equals the sample's, and the flag is 0 even though the size went up and came back to 8.
TEST_F(MainWindowTest, importOfTheCurrentText_doesNotMarkTheSettingsChanged) {
    TForm1& form = startShown(StartFile);
    exportTo(form, 1);
    moveSlider(form, Qt::Key_End);
    services.confirmAnswers = {true};
    importFrom(form, 1);
    EXPECT_EQ(form.sample().size, 8);
    EXPECT_EQ(Label2(form)->text(), QStringLiteral("Font-Size: 8"));
    EXPECT_EQ(form.flags().SettingsChanged, 0);
}

TEST_F(MainWindowTest, exportIntoAUsedSlot_replacesItWithoutAsking) {
    TForm1& form = startShown(StartFile);
    exportTo(form, 3);
    Schrift(form)->setFocus();
    // The key is inserted at the cursor, so the cursor has to be at the end for "Samplex" to come
    // out.
    Schrift(form)->moveCursor(QTextCursor::End);
    QTest::keyClick(Schrift(form), Qt::Key_X);
    exportTo(form, 3);
    EXPECT_TRUE(services.confirmTexts.isEmpty());
    EXPECT_EQ(row(form, 3).memo->toPlainText(), QStringLiteral("Samplex"));
    expectSlotUsed(form, 3, true);
}

TEST_F(MainWindowTest, importCancelled_changesNothing) {
    TForm1& form = startShown(StartFile);
    exportTo(form, 1);
    moveSlider(form, Qt::Key_End);
    pickColors(form, services, QColor(255, 0, 0), QColor(0, 0, 255));
    QTest::mouseClick(FBoldx(form), Qt::LeftButton);
    // A copy, not a reference: a reference would follow the form and compare the sample with
    // itself.
    const ovalith::Sample before = form.sample();

    importFrom(form, 1); // no answer queued: the box was closed, which counts as Cancel
    EXPECT_EQ(services.confirmTexts, QStringList{ImportQuestion});
    EXPECT_EQ(form.sample().size, before.size);
    EXPECT_EQ(form.sample().textColor, before.textColor);
    EXPECT_EQ(form.sample().backgroundColor, before.backgroundColor);
    EXPECT_EQ(form.sample().style, ovalith::Bold);
    EXPECT_TRUE(FBoldx(form)->isChecked());
    EXPECT_EQ(Label2(form)->text(), QStringLiteral("Font-Size: 160"));
}

// The slider stops at 160, and a QSlider signals only a value that changes. Coming from 8 it moves
// to 160 and the size ends as 160; already standing at 160 it does not move, and the slot's 200
// stays.
TEST_F(MainWindowTest, importOf200Points_becomes160UnlessTheSliderStandsAt160) {
    const struct {
        const char* name;
        Qt::Key sliderKey;
        int size;
    } cases[] = {{"sliderAt8", Qt::Key_Home, 160}, {"sliderAt160", Qt::Key_End, 200}};
    TForm1& form = startShown(StartFile);
    // A slot holds 200 pt only after a load brought that size with the slider at 160.
    writeFile(QStringLiteral("big.ovt"), settingsFile("Default", "200", "Sample"));
    moveSlider(form, Qt::Key_End);
    services.fileAnswers = {inFolder("big.ovt")};
    // Ctrl+L loads the file whose path was queued just before.
    QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(form.sample().size, 200);
    exportTo(form, 1);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A step off the end first: with the slider already at 160, End would move nothing and the
        // sample could keep its 200 points.
        moveSlider(form, Qt::Key_Left);
        moveSlider(form, c.sliderKey);
        // Makes sure that a 200 found after the import came from the slot and was not left over.
        ASSERT_NE(form.sample().size, 200);
        services.confirmAnswers = {true};
        importFrom(form, 1);
        EXPECT_EQ(form.sample().size, c.size);
        EXPECT_EQ(Label2(form)->text(), QStringLiteral("Font-Size: %1").arg(c.size));
        EXPECT_EQ(TrackBar1(form)->value(), 160);
        EXPECT_EQ(Schrift(form)->font().pixelSize(), pixelsForPoints(c.size));
    }
}

// A snapshot keeps what was exported, not what the display made of it: a system colour, the name
// "Default" and a size below the slider's range come back, and are saved as they came.
TEST_F(MainWindowTest, importOfSystemColours_keepsTheSystemColourValues) {
    TForm1& form = startShown(settingsFile("Default", "0", "Sample", "clInfoText", "clInfoBk"));
    exportTo(form, 1);
    pickColors(form, services, QColor(255, 0, 0), QColor(0, 0, 255));
    chooseFontWith(form, Qt::Key_End);
    // The slider stands at its lowest value, 8, although the sample's size is 0. One step up and
    // one back are real moves, and they leave the sample at 8, so the 0 expected later must come
    // from the slot.
    moveSlider(form, Qt::Key_Right);
    moveSlider(form, Qt::Key_Left);
    ASSERT_EQ(form.sample().size, 8);

    services.confirmAnswers = {true};
    importFrom(form, 1);
    EXPECT_EQ(form.sample().backgroundColor, ovalith::clInfoBk);
    EXPECT_EQ(form.sample().textColor, ovalith::clInfoText);
    EXPECT_EQ(form.sample().fontName, "Default");
    // The slider is already at 8, its nearest value to 0, so the import does not move it and the 0
    // is kept.
    EXPECT_EQ(form.sample().size, 0);
    EXPECT_EQ(Label2(form)->text(), QStringLiteral("Font-Size: 0"));
    // The sample keeps the symbolic value; only the edit's palette gets the colour it stands for
    // on this desktop.
    EXPECT_EQ(Schrift(form)->palette().color(QPalette::Base),
              ovalith::platform::displayColor(ovalith::clInfoBk));

    services.fileAnswers = {inFolder("system.ovt")};
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QFile saved(inFolder("system.ovt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The order is font, size, text colour, background and text, each ended by CR LF. The file is
    // opened without text mode, so the line ends are compared as written.
    EXPECT_EQ(saved.readAll().toStdString(), "Default\r\n0\r\nclInfoText\r\nclInfoBk\r\nSample\r\n");
}

// The import reads the memo as it stands now, not a copy kept from the export.
TEST_F(MainWindowTest, importAfterTheMemoWasEdited_bringsBackTheEditedText) {
    TForm1& form = startShown(StartFile);
    exportTo(form, 4);
    QPlainTextEdit* memo = row(form, 4).memo;
    // A text edit receives mouse events on its viewport, so the click goes there rather than to
    // the memo.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    replaceText(memo, {"edited", "twice"});
    services.confirmAnswers = {true};
    importFrom(form, 4);
    EXPECT_EQ(form.sample().text, "edited\r\ntwice");
    EXPECT_EQ(Schrift(form)->toPlainText(), QStringLiteral("edited\ntwice"));
    EXPECT_EQ(form.flags().SettingsChanged, 1);
}

TEST_F(MainWindowTest, comparisonButton_showsTheWindowAndChangesNothing) {
    TForm1& form = startShown(StartFile);
    // Without this, a window that was visible from the start would pass the check after the click.
    ASSERT_FALSE(comparisonWindow(form)->isVisible());
    QTest::mouseClick(Button10(form), Qt::LeftButton);
    EXPECT_TRUE(comparisonWindow(form)->isVisible());
    EXPECT_EQ(form.sample().text, "Sample");
    EXPECT_EQ(form.flags().SettingsChanged, 0);
    for (int slot = 1; slot <= 5; ++slot)
        expectSlotUsed(form, slot, false);
}

// Every slot is used; each indicator is then pressed with another button or a double click.
TEST_F(MainWindowTest, indicatorPress_asksAndClearsOnlyOnOK) {
    // The answers serve twice: they are queued for the questions, and their number is the number
    // of questions expected. Slot 4 has {false, true}, so the same question must come twice, and
    // only the second answer clears the slot.
    const struct {
        int slot;
        const char* ordinal;
        Qt::MouseButton button;
        bool doubleClick;
        std::deque<bool> answers;
        bool cleared;
    } cases[] = {
        {1, "first", Qt::LeftButton, false, {true}, true},
        {2, "second", Qt::RightButton, false, {true}, true},
        {3, "third", Qt::MiddleButton, false, {false}, false},
        // The second press of a double click asks again.
        {4, "fourth", Qt::LeftButton, true, {false, true}, true},
        {5, "fifth", Qt::LeftButton, false, {false}, false},
    };
    TForm1& form = startShown(StartFile);
    // Bold is set before the exports, so that a cleared memo can be told from a kept one by its
    // font as well as its text.
    QTest::mouseClick(FBoldx(form), Qt::LeftButton);
    pickColors(form, services, QColor(255, 0, 0), QColor(0, 0, 255));
    for (int slot = 1; slot <= 5; ++slot)
        exportTo(form, slot);
    comparisonWindow(form)->hide();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // The questions add up across cases, so the list is emptied before each press.
        services.confirmTexts.clear();
        services.confirmAnswers = c.answers;
        ovalith::ui::Shape* shape = row(form, c.slot).shape;
        // The double click is sent to the native window, so its position is mapped from the shape
        // to the form; the single click goes to the shape directly.
        if (c.doubleClick)
            QTest::mouseDClick(form.windowHandle(), c.button, {}, shape->mapTo(&form, shape->rect().center()));
        else
            QTest::mouseClick(shape, c.button);
        EXPECT_EQ(services.confirmTexts, QStringList(c.answers.size(), clearQuestion(c.ordinal)));
        expectSlotUsed(form, c.slot, !c.cleared);
        const QPlainTextEdit* memo = row(form, c.slot).memo;
        EXPECT_EQ(memo->toPlainText(), c.cleared ? QStringLiteral("Not used yet") : QStringLiteral("Sample"));
        EXPECT_EQ(memo->font().bold(), !c.cleared);
    }
    // The exports had shown the window and it was hidden before the loop, so neither clearing nor
    // cancelling may bring it up.
    EXPECT_FALSE(comparisonWindow(form)->isVisible());

    // An empty slot's indicator asks nothing.
    services.confirmTexts.clear();
    // Slots 1 and 2 were both cleared in the loop, so their indicators are tried after use, with
    // the buttons that worked before.
    QTest::mouseClick(slotShape(form, 1), Qt::LeftButton);
    QTest::mouseClick(slotShape(form, 2), Qt::RightButton);
    EXPECT_TRUE(services.confirmTexts.isEmpty());
}

TEST_F(MainWindowTest, indicatorOfANeverUsedSlot_asksNothing) {
    TForm1& form = startShown(StartFile);
    for (int slot = 1; slot <= 5; ++slot) {
        ovalith::ui::Shape* shape = row(form, slot).shape;
        QTest::mouseClick(shape, Qt::LeftButton);
        QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {},
                           shape->mapTo(&form, shape->rect().center()));
    }
    EXPECT_TRUE(services.confirmTexts.isEmpty());
    EXPECT_EQ(row(form, 1).memo->toPlainText(), QStringLiteral("Not used yet"));
}

// Both memos say "Not used yet", but clearing sets Arial at 8 points in black on white, while an
// untouched memo keeps the desktop's font family and palette.
TEST_F(MainWindowTest, clearedSlot_looksUnlikeANeverUsedOne) {
    TForm1& form = startShown(StartFile);
    pickColors(form, services, QColor(255, 0, 0), QColor(0, 0, 255));
    exportTo(form, 1);
    services.confirmAnswers = {true};
    QTest::mouseClick(slotShape(form, 1), Qt::LeftButton);

    const QPlainTextEdit* cleared = row(form, 1).memo;
    EXPECT_EQ(cleared->toPlainText(), QStringLiteral("Not used yet"));
    EXPECT_EQ(cleared->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(cleared->font().pixelSize(), pixelsForPoints(8));
    EXPECT_EQ(cleared->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(cleared->palette().color(QPalette::Text), QColor(Qt::black));

    const QPlainTextEdit* neverUsed = row(form, 2).memo;
    // A fresh edit supplies the palette that an untouched memo should have, whatever the desktop's
    // theme is.
    const QPlainTextEdit defaultEdit;
    EXPECT_EQ(neverUsed->toPlainText(), QStringLiteral("Not used yet"));
    EXPECT_EQ(neverUsed->font().family(), QApplication::font().family());
    EXPECT_EQ(neverUsed->font().pixelSize(), 11);
    EXPECT_EQ(neverUsed->palette().color(QPalette::Base), defaultEdit.palette().color(QPalette::Base));
    EXPECT_EQ(neverUsed->palette().color(QPalette::Text), defaultEdit.palette().color(QPalette::Text));
    // Only the family comparison after this point is lost; the checks above have already run.
    if (QApplication::font().family() == QStringLiteral("Arial"))
        GTEST_SKIP() << "the desktop font is Arial, so only the colours tell the two apart";
    EXPECT_NE(cleared->font().family(), neverUsed->font().family());
}

// One start of the window and the four texts expected from it. Without settings the window starts
// on its defaults, and without pickedText no colour is chosen.
struct StatsCase {
    const char* name;
    std::optional<std::string> settings;
    std::optional<QColor> pickedText;
    const char* textRgb;
    const char* textHex;
    const char* backgroundRgb;
    const char* backgroundHex;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const StatsCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class StatisticsButton : public MainWindowTest, public testing::WithParamInterface<StatsCase> {};

TEST_P(StatisticsButton, showsTheSampleColoursAsRgbAndHex) {
    const StatsCase& c = GetParam();
    TForm1& form = startShown(c.settings);
    if (c.pickedText) {
        services.colorAnswers = {*c.pickedText};
        QTest::mouseClick(Textcolor(form), Qt::LeftButton);
    }
    // The desktop's tooltip background is made distinct, so a system colour shows it is resolved.
    const QPalette desktop = QApplication::palette();
    QPalette changed = desktop;
    changed.setColor(QPalette::ToolTipBase, QColor(1, 2, 3));
    QApplication::setPalette(changed);
    // The press has to happen while the changed palette is in force, because that is when the
    // colours are resolved. The boxes are read later and still show 1, 2, 3.
    QTest::mouseClick(Button9(form), Qt::LeftButton);
    // The palette belongs to the whole application. It is put back before the first ASSERT, which
    // could leave the test early and hand the changed palette to later tests.
    QApplication::setPalette(desktop);

    auto* stats = form.findChild<TForm3*>(QStringLiteral("Form3"));
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(stats->isVisible());
    const auto box = [stats](const char* name) {
        // Turned into std::string so that EXPECT_EQ compares characters with the expected literals
        // and not addresses.
        return stats->findChild<QLineEdit*>(QLatin1String(name))->text().toStdString();
    };
    EXPECT_EQ(box("StatTRGB"), c.textRgb);
    EXPECT_EQ(box("StatTHEX"), c.textHex);
    EXPECT_EQ(box("StatBRGB"), c.backgroundRgb);
    EXPECT_EQ(box("StatBHEX"), c.backgroundHex);
}

// In "$00102030" the lowest byte is red: 30 is 48, 20 is 32 and 10 is 16, so the boxes show "48,
// 32, 16" and #302010. clNone shows as white for text and background alike, and clInfoBk gives the
// tooltip colour set in the test. The names become part of the test names, so they must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, StatisticsButton,
    testing::Values(StatsCase{"defaults", std::nullopt, std::nullopt, "0, 0, 0", "Hex: #000000",
                              "255, 255, 255", "Hex: #FFFFFF"},
                    StatsCase{"pureBlueText", std::nullopt, QColor(0, 0, 255), "0, 0, 255", "Hex: #0000FF",
                              "255, 255, 255", "Hex: #FFFFFF"},
                    StatsCase{"noneFromAFile", settingsFile("Default", "8", "Sample", "clNone", "clNone"),
                              std::nullopt, "255, 255, 255", "Hex: #FFFFFF", "255, 255, 255", "Hex: #FFFFFF"},
                    StatsCase{"systemColourFromAFile",
                              settingsFile("Default", "8", "Sample", "$00102030", "clInfoBk"), std::nullopt,
                              "48, 32, 16", "Hex: #302010", "1, 2, 3", "Hex: #010203"}),
    [](const testing::TestParamInfo<StatsCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, statistics_areASnapshotUntilTheButtonIsPressedAgain) {
    TForm1& form = startShown(StartFile);
    QTest::mouseClick(Button9(form), Qt::LeftButton);
    auto* stats = form.findChild<TForm3*>(QStringLiteral("Form3"));
    auto* textRgb = stats->findChild<QLineEdit*>(QStringLiteral("StatTRGB"));
    services.colorAnswers = {QColor(255, 128, 0)};
    QTest::mouseClick(Textcolor(form), Qt::LeftButton);
    // The sample is orange by now, but the open window still shows the black from its last press.
    EXPECT_EQ(textRgb->text(), QStringLiteral("0, 0, 0"));
    QTest::mouseClick(Button9(form), Qt::LeftButton);
    EXPECT_EQ(textRgb->text(), QStringLiteral("255, 128, 0"));
}

TEST_F(MainWindowTest, aboutTwice_leavesOneBoxAndTheMainWindowUsable) {
    TForm1& form = startShown(StartFile);
    QTest::keyClick(&form, Qt::Key_A, Qt::ControlModifier);
    // The about box may have become the active window, so the main window is activated again
    // before its menu is used.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::mouseClick(MainMenu1(form), Qt::LeftButton, {},
                      MainMenu1(form)->actionGeometry(Help1(form)->menuAction()).center());
    // The menu must be on screen before the click on its entry.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Help1(form)));
    QTest::mouseClick(Help1(form), Qt::LeftButton, {}, Help1(form)->actionGeometry(About1(form)).center());

    // Counts the visible about boxes among all top-level windows, so a second one would be found
    // whoever its parent is.
    int shown = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        shown += qobject_cast<TOKBottomDlg*>(widget) && widget->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // No modal window is active, so input still reaches the main window; the button and the key
    // below confirm it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    QTest::mouseClick(Button10(form), Qt::LeftButton);
    EXPECT_TRUE(comparisonWindow(form)->isVisible());
    Schrift(form)->setFocus();
    Schrift(form)->moveCursor(QTextCursor::End);
    QTest::keyClick(Schrift(form), Qt::Key_X);
    EXPECT_EQ(form.sample().text, "Samplex");
}

// The desktop gives a program's dialogs no task-bar entry of their own and keeps them with the
// window they belong to; each keeps the title-bar buttons it was designed with.
TEST_F(MainWindowTest, otherWindows_areDialogsOfTheMainWindowWithTheirDesignedButtons) {
    TForm1& form = startShown(StartFile);
    QTest::mouseClick(Button10(form), Qt::LeftButton);
    QTest::mouseClick(Button9(form), Qt::LeftButton);
    QTest::keyClick(&form, Qt::Key_A, Qt::ControlModifier);

    const struct {
        const char* name;
        bool closeBox;
    } windows[] = {{"Form2", true}, {"Form3", false}, {"OKBottomDlg", false}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        // Looks at direct children only, so the window is found only if the main window itself is
        // its parent.
        auto* window = form.findChild<QWidget*>(QLatin1String(w.name), Qt::FindDirectChildrenOnly);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowType(), Qt::Dialog);
        // A widget has a native window only once it is created, so this is checked before the
        // transient parent is read through it.
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowHandle()->transientParent(), form.windowHandle());
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
        // With CustomizeWindowHint the default title-bar buttons are off and only those asked for
        // appear. The masked flags become a bool so that they compare with closeBox.
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), w.closeBox);
        EXPECT_FALSE(flags & (Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    }
}

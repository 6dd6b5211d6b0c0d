/*
 * Drives the program's main window through the test fixture, from start-up to its menu shortcuts.
 * Each test opens the window with start or startShown. A test of stored settings hands start the
 * contents of a settings file, and without one the defaults apply. The checks then compare two
 * sides that must agree: the model, read through form.sample() and form.flags(), and the widgets,
 * found by their object names. Start-up errors are read from services.errorTexts. The table-driven
 * tests give each row a name, so that a failure points to its row.
 */
#include "test_mainfixture.h"

#include "model/colorvalue.h"
#include "platform/desktop/systemcolors.h"
#include "ui/widgets/charactermap.h"
#include "ui/widgets/displayfont.h"
#include "ui/widgets/limitedtextedit.h"
#include "ui/widgets/shape.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QTextDocument>

#include <cstdint>

using ovalith::ui::pixelsForPoints;

namespace {

// The sample text expected without a settings file. The shortcut test compares against it again to
// show that the keys changed nothing.
const QString DefaultText = QStringLiteral("Enter text here / Hier Text eingeben");

// Compares the family exactly, case included. Which fonts exist depends on the machine, so a test
// asks here before it expects an entry to be selected.
bool installed(const QString& family) { return QFontDatabase::families().contains(family); }

// Reads the selection and not the current row, because a list can have a current entry with
// nothing selected. The result is empty when no row is selected.
QString selectedEntry(const TForm1& window) {
    const QModelIndexList selected = Fonts(window)->selectionModel()->selectedRows();
    return selected.isEmpty() ? QString() : selected.first().data().toString();
}

// Covers the four style flags, the change flag and the used flags of slots 1 to 5, so a start-up
// that leaves one of them set fails the tests that call this.
bool allFlagsClear(const ovalith::StateFlags& flags) {
    return flags.BoldOn == 0 && flags.ItalicOn == 0 && flags.UnderlineOn == 0 && flags.StrikeoutOn == 0 &&
           flags.SettingsChanged == 0 && flags.slotUsed(1) == 0 && flags.slotUsed(2) == 0 &&
           flags.slotUsed(3) == 0 && flags.slotUsed(4) == 0 && flags.slotUsed(5) == 0;
}

} // namespace

TEST_F(MainWindowTest, startWithoutSettingsFile_showsTheDefaults) {
    TForm1& form = start();
    EXPECT_TRUE(services.errorTexts.isEmpty());
    EXPECT_EQ(Schrift(form)->toPlainText(), DefaultText);
    EXPECT_EQ(form.sample().text, DefaultText.toStdString());
    EXPECT_EQ(form.sample().fontName, "System");
    EXPECT_EQ(form.sample().size, 8);
    EXPECT_EQ(form.sample().style, 0);
    // QFont::family returns the family that was asked for, not the one found to draw it, so this
    // holds on machines without a font called System.
    EXPECT_EQ(Schrift(form)->font().family(), QStringLiteral("System"));
    // 8 points at 96 dots per inch are 8 * 96 / 72 = 10.67, which rounds to 11 pixels.
    EXPECT_EQ(Schrift(form)->font().pixelSize(), 11);
    EXPECT_EQ(Schrift(form)->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(Schrift(form)->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(Label2(form)->text(), QStringLiteral("Font-Size: 8"));
    EXPECT_EQ(TrackBar1(form)->value(), 8);
    EXPECT_EQ(Label6(form)->text(), QStringLiteral("Charset (System):"));
    EXPECT_EQ(StatusBar1(form)->currentMessage(), QStringLiteral("Selected font: System"));
    // The list can select only a family it holds, so the expected entry is empty where System is
    // not installed.
    EXPECT_EQ(selectedEntry(form), installed(QStringLiteral("System")) ? QStringLiteral("System") : QString());
    // Applying the text counted as a change, but start-up clears every flag afterwards.
    EXPECT_TRUE(allFlagsClear(form.flags()));
    // The character map and the enlarged character take the name, but keep their own sizes.
    EXPECT_EQ(Charset(form)->font().family(), QStringLiteral("System"));
    EXPECT_EQ(Charset(form)->font().pixelSize(), 16);
    EXPECT_EQ(GetChar(form)->font().family(), QStringLiteral("System"));
    EXPECT_EQ(GetChar(form)->font().pixelSize(), 53);
    // The column comes first and the row second: with 16 columns, row 4 and column 1 give code 4 *
    // 16 + 1 = 65, the letter A. It shows that the map was filled.
    EXPECT_EQ(Charset(form)->cellText(1, 4), QStringLiteral("A"));
}

// One start from a settings file. The size is text because it goes into the file as written, even
// when it is out of range. The sample's size and the slider's position are expected separately, as
// they differ for sizes below the slider's range: 0 stays 0 in the sample while the slider stands
// at 8.
struct StartCase {
    const char* name;
    std::string font;
    std::string size;
    int sampleSize;
    int sliderPosition;
    const char* sizeLabel;
    int displayPixels;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its
// messages. Without it the struct would be shown as raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartWithSettingsFile : public MainWindowTest, public testing::WithParamInterface<StartCase> {};

TEST_P(StartWithSettingsFile, restoresTheSampleAndMovesTheSlider) {
    const StartCase& c = GetParam();
    TForm1& form = start(settingsFile(c.font, c.size, "Hello"));
    EXPECT_TRUE(services.errorTexts.isEmpty());
    EXPECT_EQ(form.sample().fontName, c.font);
    // A size above the range comes back from the slider: 200 moves it from 8 to its end at 160,
    // and 160 replaces the size in the sample. A size of 0 or -5 leaves the slider at 8, where it
    // already stood, so no change is reported and the sample keeps the number from the file.
    EXPECT_EQ(form.sample().size, c.sampleSize);
    EXPECT_EQ(TrackBar1(form)->value(), c.sliderPosition);
    EXPECT_EQ(Label2(form)->text(), QString::fromLatin1(c.sizeLabel));
    // The displayed size is checked apart from the sample's, since a font cannot be drawn at 0 or
    // -5 points; those cases expect the pixels of 1 point.
    EXPECT_EQ(Schrift(form)->font().pixelSize(), c.displayPixels);
    EXPECT_EQ(Schrift(form)->toPlainText(), QStringLiteral("Hello"));
    EXPECT_EQ(Label6(form)->text(), QStringLiteral("Charset (%1):").arg(QString::fromStdString(c.font)));
    EXPECT_EQ(StatusBar1(form)->currentMessage(),
              QStringLiteral("Selected font: %1").arg(QString::fromStdString(c.font)));
    // Restoring a file sets the text and may move the slider, yet the window must not open as if
    // the user had changed something.
    EXPECT_TRUE(allFlagsClear(form.flags()));
}

// The last argument names the test instances. GoogleTest accepts only letters, digits and
// underscores there and needs each name to be unique, which a new row's name must respect.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, StartWithSettingsFile,
    testing::Values(
        StartCase{"size12", "Default", "12", 12, 12, "Font-Size: 12", 16},
        StartCase{"size200_becomes160", "Default", "200", 160, 160, "Font-Size: 160", pixelsForPoints(160)},
        // The slider already stands at 8, so a smaller size stays in the sample and the label;
        // only the display is held to a size it can draw.
        StartCase{"size0_keptButDrawnAt1", "Default", "0", 0, 8, "Font-Size: 0", pixelsForPoints(1)},
        StartCase{"sizeNegative_kept", "Default", "-5", -5, 8, "Font-Size: -5", pixelsForPoints(1)},
        StartCase{"hugeSize_becomes160", "Default", "2000000000", 160, 160, "Font-Size: 160",
                  pixelsForPoints(160)},
        StartCase{"missingFont", "No Such Family 4711", "8", 8, 8, "Font-Size: 8", 11}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, startWithAnInstalledFont_selectsItsEntryWithoutCountingAClick) {
    TForm1& form = start(settingsFile("Default", "8"));
    EXPECT_EQ(selectedEntry(form), QStringLiteral("Default"));
    // The entry has to be current as well as selected, because the arrow keys move on from the
    // current one.
    EXPECT_EQ(Fonts(form)->currentRow(),
              Fonts(form)->rowOf("Default"));
    EXPECT_EQ(form.flags().SettingsChanged, 0);
}

// A font that is not installed is no error: the list has nothing to select, but the sample's text
// box is still given the name from the file.
TEST_F(MainWindowTest, startWithAMissingFont_selectsNoEntry) {
    TForm1& form = start(settingsFile("No Such Family 4711", "8"));
    EXPECT_TRUE(Fonts(form)->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(Schrift(form)->font().family(), QStringLiteral("No Such Family 4711"));
}

TEST_F(MainWindowTest, startWithAFontInOtherCase_selectsNoEntry) {
    TForm1& form = start(settingsFile("default", "8"));
    // The entry is looked up with its case, so "default" does not find the entry "Default".
    EXPECT_TRUE(Fonts(form)->selectionModel()->selectedRows().isEmpty());
    // "Default" in any case is shown in the window's own family.
    EXPECT_EQ(Schrift(form)->font().family(), QApplication::font().family());
}

TEST_F(MainWindowTest, startWithMultiLineText_showsItsLinesAsParagraphs) {
    TForm1& form = start(settingsFile("Default", "8", "Hello\r\nWorld", "clRed", "clInfoBk"));
    EXPECT_EQ(form.sample().text, "Hello\r\nWorld");
    // A CR LF pair is one paragraph break, so two lines give two blocks and no empty one between
    // them. The sample keeps the pair as it was in the file, while toPlainText joins the blocks
    // with a single line feed.
    EXPECT_EQ(Schrift(form)->document()->blockCount(), 2);
    EXPECT_EQ(Schrift(form)->toPlainText(), QStringLiteral("Hello\nWorld"));
    EXPECT_EQ(form.sample().textColor, ovalith::clRed);
    EXPECT_EQ(form.sample().backgroundColor, ovalith::clInfoBk);
    // clRed is a fixed colour and can be compared with its numbers. clInfoBk is a system colour,
    // so the check below has to resolve it through displayColor first.
    EXPECT_EQ(Schrift(form)->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(Schrift(form)->palette().color(QPalette::Base),
              ovalith::platform::displayColor(ovalith::clInfoBk));
}

// A start that fails part of the way. The file is given raw, since it has to be malformed, and the
// last three fields say what the sample holds afterwards: values from the lines before the bad
// one, defaults from there on.
struct FailedStartCase {
    const char* name;
    std::string file;
    const char* error;
    std::string fontName;
    std::int32_t sampleSize;
    ovalith::ColorValue textColor;
};

void PrintTo(const FailedStartCase& c, std::ostream* os) { *os << c.name; }

class StartWithMalformedFile : public MainWindowTest, public testing::WithParamInterface<FailedStartCase> {};

TEST_P(StartWithMalformedFile, showsTheErrorAndOpensWithWhatWasApplied) {
    const FailedStartCase& c = GetParam();
    TForm1& form = start(c.file);
    // Exactly one error is expected, so the start must stop at the first bad line. The message
    // holds an umlaut and is therefore read as UTF-8.
    EXPECT_EQ(services.errorTexts, QStringList{QString::fromUtf8(c.error)});
    EXPECT_EQ(form.sample().fontName, c.fontName);
    EXPECT_EQ(form.sample().size, c.sampleSize);
    EXPECT_EQ(form.sample().textColor, c.textColor);
    // The text was never reached, and the rest of the start-up was skipped.
    EXPECT_EQ(Schrift(form)->toPlainText(), QString());
    // The labels still have their captions without a value, because filling them comes after the
    // settings are read. In the case with three lines the sample already has size 12, yet the
    // label shows no number and the slider stays at 8.
    EXPECT_EQ(Label2(form)->text(), QStringLiteral("Font-Size:"));
    EXPECT_EQ(Label6(form)->text(), QStringLiteral("Charset:"));
    EXPECT_EQ(TrackBar1(form)->value(), 8);
    EXPECT_TRUE(Fonts(form)->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(StatusBar1(form)->currentMessage(), QString());
    // The font list and the character map do not depend on the settings, so they are filled even
    // after a failed start and the window stays usable.
    EXPECT_GT(Fonts(form)->count(), 0);
    EXPECT_EQ(Charset(form)->cellText(1, 4), QStringLiteral("A"));
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
}

// The lines are applied in the order font, size, text colour, background, text. In the first case
// "12 " is refused for its trailing blank, so only the font is taken, and size 8 and black remain.
// In the second, size 12 and red are applied before the missing fourth line is read as an empty
// string, which is no number either.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, StartWithMalformedFile,
    testing::Values(FailedStartCase{"trailingBlankInSize", "Default\r\n12 \r\nclRed\r\nclWhite\r\nText\r\n",
                                    "'12 ' ist kein gültiger Integerwert.", "Default", 8, ovalith::clBlack},
                    FailedStartCase{"onlyThreeLines", "Default\r\n12\r\nclRed\r\n",
                                    "'' ist kein gültiger Integerwert.", "Default", 12, ovalith::clRed}),
    [](const testing::TestParamInfo<FailedStartCase>& info) { return std::string(info.param.name); });

// What one control should look like. The geometry is relative to the parent. A null text means
// that the control is not a button and its caption is not checked, while an empty text demands a
// button without a caption. An empty hint demands that there is no tooltip.
struct ControlCase {
    const char* name;
    const char* parent;
    QRect geometry;
    const char* text;
    const char* hint;
};

TEST_F(MainWindowTest, controls_sitWhereDesignedWithTheirTextsAndHints) {
    start();
    const ControlCase cases[] = {
        {"Panel1", "ClientArea", {602, 6, 157, 449}, nullptr, ""},
        {"Shape1",
         "Panel1",
         {8, 206, 33, 11},
         nullptr,
         "Field 1 of the extra-window / Feld 1 des Extra-Fensters"},
        {"Shape2",
         "Panel1",
         {8, 226, 33, 11},
         nullptr,
         "Field  2 of the extra-window / Feld 2 des Extra-Fensters"},
        {"Shape3",
         "Panel1",
         {8, 244, 33, 11},
         nullptr,
         "Field  3 of the extra-window / Feld 3 des Extra-Fensters"},
        {"Shape4",
         "Panel1",
         {8, 264, 33, 11},
         nullptr,
         "Field  4 of the extra-window / Feld 4 des Extra-Fensters"},
        {"Shape5",
         "Panel1",
         {8, 284, 33, 11},
         nullptr,
         "Field  5 of the extra-window / Feld 5 des Extra-Fensters"},
        {"TrackBar1",
         "Panel1",
         {1, 21, 155, 24},
         nullptr,
         "Shift to change the font-size / Verschieben, um die Schriftgröße zu ändern"},
        {"TrackBar2", "Panel1", {4, 420, 150, 45}, nullptr, "Change the char-size / Zeichengröße ändern"},
        {"Button9", "Panel1", {120, 118, 30, 8}, "", ""},
        {"Button10", "Panel1", {120, 190, 30, 8}, "", ""},
        {"Button1", "Panel1", {120, 56, 30, 8}, "", ""},
        {"Fonts", "ClientArea", {3, 217, 186, 241}, nullptr, "Installed fonts / Installierte Schriftarten"},
        {"Schrift", "ClientArea", {3, 7, 596, 191}, nullptr, "Enter text here / Hier Text eingeben"},
        {"FBoldx", "ClientArea", {612, 76, 61, 17}, "Bold", ""},
        {"FItalicx", "ClientArea", {612, 94, 61, 17}, "Italic", ""},
        {"FUnderlinex", "ClientArea", {685, 78, 71, 17}, "Underline", ""},
        {"FStrikeoutx", "ClientArea", {685, 95, 66, 17}, "Strikeout", ""},
        {"Textcolor", "ClientArea", {611, 138, 142, 20}, "Text", "Change the text color / Textfarbe ändern"},
        {"BGColor",
         "ClientArea",
         {611, 161, 142, 20},
         "Background",
         "Change the background color / Hintergrundfarbe ändern"},
        {"Charset", "ClientArea", {195, 216, 406, 241}, nullptr, "Available characters / Verfügbare Zeichen"},
        {"GetChar", "ClientArea", {610, 326, 141, 100}, nullptr, ""},
        {"BCE1", "ClientArea", {649, 210, 49, 15}, "Export", ""},
        {"BCI1", "ClientArea", {703, 210, 49, 15}, "Import", ""},
        {"BCE2", "ClientArea", {650, 230, 49, 15}, "Export", ""},
        {"BCI2", "ClientArea", {704, 230, 49, 15}, "Import", ""},
        {"BCE3", "ClientArea", {650, 249, 49, 15}, "Export", ""},
        {"BCI3", "ClientArea", {704, 249, 49, 15}, "Import", ""},
        {"BCE4", "ClientArea", {650, 268, 49, 15}, "Export", ""},
        {"BCI4", "ClientArea", {704, 268, 49, 15}, "Import", ""},
        {"BCE5", "ClientArea", {650, 288, 49, 15}, "Export", ""},
        {"BCI5", "ClientArea", {704, 288, 49, 15}, "Import", ""},
        {"StatusBar1", "ClientArea", {0, 462, 764, 19}, nullptr, ""},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* widget = control<QWidget>(c.name);
        ASSERT_NE(widget, nullptr);
        // The parent is checked along with the geometry because neither is enough alone. TrackBar1
        // at (1, 21) in Panel1, which itself stands at (602, 6), is at (603, 27) in the client
        // area. FBoldx lies over the panel too, but is a child of the client area and counts from
        // there.
        EXPECT_EQ(widget->parentWidget()->objectName(), QLatin1String(c.parent));
        EXPECT_EQ(widget->geometry(), c.geometry);
        EXPECT_EQ(widget->toolTip(), QString::fromUtf8(c.hint));
        if (c.text) {
            auto* button = qobject_cast<QAbstractButton*>(widget);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), QString::fromUtf8(c.text));
        }
    }
    // No slot is in use after a start, so there is nothing to import yet.
    for (const char* name : {"BCI1", "BCI2", "BCI3", "BCI4", "BCI5"})
        EXPECT_FALSE(control<QPushButton>(name)->isEnabled()) << name;
    for (const char* name : {"Shape1", "Shape2", "Shape3", "Shape4", "Shape5"})
        EXPECT_EQ(control<ovalith::ui::Shape>(name)->brushColor(), ovalith::clLime) << name;
}

TEST_F(MainWindowTest, labels_areBoldAtTheirDesignedPlaces) {
    start();
    // Only the position is listed, not the size, because the width follows the text and the font.
    // The texts are those after a complete start, with the font name and the size already filled
    // in.
    const struct {
        const char* name;
        const char* parent;
        QPoint position;
        const char* text;
    } cases[] = {
        {"Label1", "ClientArea", {5, 201}, "Installed fonts:"},
        {"Label6", "ClientArea", {195, 201}, "Charset (System):"},
        {"Label2", "Panel1", {6, 6}, "Font-Size: 8"},
        {"Label3", "Panel1", {5, 54}, "Font-Style:"},
        {"Label4", "Panel1", {7, 116}, "Colors:"},
        {"Label8", "Panel1", {7, 186}, "Comparison:"},
        {"Label7", "Panel1", {7, 305}, "Selected char:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* label = control<QLabel>(c.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->parentWidget()->objectName(), QLatin1String(c.parent));
        EXPECT_EQ(label->pos(), c.position);
        EXPECT_EQ(label->text(), QLatin1String(c.text));
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->font().pixelSize(), 11);
        // Sized to the text.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    }
}

// The desktop can close the window, so it has the close function, which brings its close box;
// no other title-bar button. (Qt adds the system menu's hint to a window with any button.)
TEST_F(MainWindowTest, window_isFixedWithTheCloseBoxAloneOnTheTooltipBackground) {
    TForm1& form = startShown();
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Ovalith (Version 2 .0)")));
    // The designed size is that of the central widget; the menu bar and the window's frame come on
    // top of it.
    EXPECT_EQ(form.centralWidget()->size(), QSize(764, 481));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    // This hint makes Qt drop its default title-bar buttons and show those asked for by their own
    // hints, so the close button has to be set explicitly.
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // The mask joins several bits, and the result is false only if none of them is set.
    EXPECT_FALSE(flags & (Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(form.centralWidget()->palette().color(QPalette::Window),
              ovalith::platform::displayColor(ovalith::clInfoBk));
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_EQ(Fonts(form)->font().pixelSize(), 9);
    EXPECT_EQ(Fonts(form)->visualRect(Fonts(form)->entryIndex(0)).height(), 13);
    for (QCheckBox* box : {FBoldx(form), FItalicx(form), FUnderlinex(form), FStrikeoutx(form)}) {
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(box->palette().color(box->backgroundRole()),
                  ovalith::platform::displayColor(ovalith::clInactiveCaptionText));
    }
}

TEST_F(MainWindowTest, tabOrder_runsAsDesignedAndFontsHasTheFirstFocus) {
    TForm1& form = startShown();
    EXPECT_EQ(QApplication::focusWidget(), Fonts(form));
    // The slot buttons go in pairs, export before import. The controls inside the panel come after
    // those of the client area, although some of them stand further up in the window.
    const char* order[] = {"Fonts",       "Schrift",   "FBoldx",  "FItalicx", "FUnderlinex",
                           "FStrikeoutx", "Textcolor", "BGColor", "Charset",  "GetChar",
                           "BCE1",        "BCI1",      "BCE2",    "BCI2",     "BCE3",
                           "BCI3",        "BCE4",      "BCI4",    "BCE5",     "BCI5",
                           "TrackBar1",   "TrackBar2", "Button9", "Button10", "Button1"};
    QStringList expected;
    for (const char* name : order)
        expected.append(QLatin1String(name));
    QStringList reached;
    // The focus chain is a ring, so the walk starts at the font list and ends when it is back
    // there. It is followed directly instead of by pressing Tab, since Tab skips disabled widgets
    // and the import buttons are disabled after a start.
    QWidget* widget = Fonts(form);
    do {
        // The chain also holds widgets that are not in the table, such as labels, and these are
        // passed over. Each name is noted at its first place only.
        if (expected.contains(widget->objectName()) && !reached.contains(widget->objectName()))
            reached.append(widget->objectName());
        widget = widget->nextInFocusChain();
    } while (widget != Fonts(form));
    EXPECT_EQ(reached, expected);
}

TEST_F(MainWindowTest, menus_carryTheirItemsAndShortcuts) {
    TForm1& form = start();
    EXPECT_EQ(File1(form)->title(), QStringLiteral("&File"));
    EXPECT_EQ(Help1(form)->title(), QStringLiteral("&Help"));
    const struct {
        QAction* action;
        const char* text;
        QKeySequence shortcut;
    } items[] = {
        {Savesettings1(form), "&Save settings", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {Loadsettings1(form), "&Load settings ...", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {control<QAction>("FontInformation1"), "Font &information...", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {Quit1(form), "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {Instruction1(form), "&Instruction", QKeySequence(Qt::Key_F1)},
        {About1(form), "&About", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {File1(form)->menuAction(), "&File", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {Help1(form)->menuAction(), "&Help", QKeySequence(Qt::CTRL | Qt::Key_H)},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.text);
        EXPECT_EQ(item.action->text(), QLatin1String(item.text));
        EXPECT_EQ(item.action->shortcut(), item.shortcut);
        // With this context a shortcut works from whichever window of the program is active; the
        // shortcut tests below depend on it.
        EXPECT_EQ(item.action->shortcutContext(), Qt::ApplicationShortcut);
    }
    // The items that act on a font (test_actions) stand between the font information and N1.
    QList<QAction*> fileItems = File1(form)->actions();
    // Keeps the first three entries and the last two, the separator N1 and Quit, whatever number
    // of font items stands between them. With eight entries, those at 3 to 5 are removed; with
    // exactly five, the range is empty.
    fileItems.erase(fileItems.begin() + 3, fileItems.end() - 2);
    EXPECT_EQ(fileItems, (QList<QAction*>{Savesettings1(form), Loadsettings1(form),
                                          control<QAction>("FontInformation1"), N1(form), Quit1(form)}));
    EXPECT_EQ(Help1(form)->actions(), (QList<QAction*>{Instruction1(form), N2(form), About1(form)}));
    EXPECT_TRUE(N1(form)->isSeparator());
    EXPECT_TRUE(N2(form)->isSeparator());
}

// Ctrl+A is the text box's own key for selecting all, and Qt offers a key to the focused widget
// before it looks for a shortcut. The menu gets the key only if the box leaves it alone.
TEST_F(MainWindowTest, menuShortcut_winsOverTheFocusedTextBox) {
    TForm1& form = startShown();
    QSignalSpy about(About1(form), &QAction::triggered);
    QSignalSpy fileMenu(File1(form)->menuAction(), &QAction::triggered);
    Schrift(form)->setFocus();
    QTest::keyClick(Schrift(form), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Schrift(form), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(about.count(), 1);
    EXPECT_EQ(fileMenu.count(), 1);
    // The text box did not select all, and the menu taking Ctrl+F changed nothing.
    EXPECT_FALSE(Schrift(form)->textCursor().hasSelection());
    EXPECT_EQ(form.sample().text, DefaultText.toStdString());
    EXPECT_EQ(Schrift(form)->toPlainText(), DefaultText);
    EXPECT_EQ(form.flags().SettingsChanged, 0);
}

namespace {

// Takes one of the two kinds of text box, QPlainTextEdit or QLineEdit. With another widget the
// second cast would give null, so a new kind of box needs its own branch.
bool hasSelection(const QWidget* box) {
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(box))
        return edit->textCursor().hasSelection();
    return qobject_cast<const QLineEdit*>(box)->hasSelectedText();
}

} // namespace

// Every text box of the program's windows would take Ctrl+A for selecting all.
TEST_F(MainWindowTest, menuShortcut_winsOverTheTextBoxesOfEveryWindow) {
    TForm1& form = startShown();
    // The two buttons bring up further windows whose boxes are in the list below; the loop
    // requires each box's window to be visible.
    QTest::mouseClick(Button9(form), Qt::LeftButton);
    QTest::mouseClick(Button10(form), Qt::LeftButton);
    // An empty box can have no selection, so without a character in it the check on GetChar would
    // pass even if the box took the key.
    GetChar(form)->setPlainText(QStringLiteral("A"));
    QSignalSpy about(About1(form), &QAction::triggered);
    // The about box's own memo comes last, when the first Ctrl+A has shown the box.
    for (const char* name : {"Schrift", "GetChar", "Rem1", "Rem5", "StatTRGB", "StatBHEX", "Memo1"}) {
        SCOPED_TRACE(name);
        auto* box = controlOf<QWidget>(form, QLatin1String(name));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->window()->isVisible());
        box->window()->activateWindow();
        // Activation is up to the desktop and arrives later, so the test waits for it before it
        // gives the box the focus and sends the key.
        ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
        box->setFocus();
        // One spy counts for the whole loop, so each box is measured by the increase, which must
        // be exactly one.
        const qsizetype before = about.count();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(about.count(), before + 1);
        EXPECT_FALSE(hasSelection(box));
    }
}

TEST_F(MainWindowTest, menuShortcut_worksFromAnotherWindowOfTheProgram) {
    TForm1& form = startShown();
    QSignalSpy save(Savesettings1(form), &QAction::triggered);
    // A window without a parent, unrelated to the main window, so the shortcut can reach the menu
    // only through its application-wide context.
    QLineEdit other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QTest::keyClick(&other, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(save.count(), 1);
    EXPECT_EQ(other.text(), QString());
}

// Qt lets application shortcuts through a modal dialog while the dialog shows a popup of its own,
// such as the completion list of a file dialog's name box.
TEST_F(MainWindowTest, menuShortcut_doesNothingWhileAModalDialogIsOpen) {
    TForm1& form = startShown();
    // The dialog is a child of the form but lives on the stack. It is destroyed at the end of the
    // test, before the form, and thereby leaves the form's children, so it is not deleted twice.
    QDialog dialog(&form);
    dialog.setModal(true);
    auto* name = new QLineEdit(&dialog);
    auto* completions = new QCompleter(QStringList{QStringLiteral("sub"), QStringLiteral("subfolder")}, name);
    name->setCompleter(completions);
    // Shown with show and not exec, which would block here until the dialog is closed. setModal
    // still makes it block the program's other windows.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Both entries begin with "su", so typing it opens the completion list. The check that follows
    // is needed because without the open popup the case in question would not be tested.
    QTest::keyClicks(name, QStringLiteral("su"));
    ASSERT_TRUE(completions->popup()->isVisible());

    // The keys go to the popup because an open popup is what receives the keyboard.
    QTest::keyClick(completions->popup(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(completions->popup(), Qt::Key_A, Qt::ControlModifier);
    // Ctrl+S would have asked for a file dialog and Ctrl+A would have shown the about box, so both
    // signs together prove that neither menu item ran.
    EXPECT_TRUE(services.fileDialogs.isEmpty());
    EXPECT_FALSE(form.findChild<TOKBottomDlg*>()->isVisible());
}

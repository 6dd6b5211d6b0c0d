/*
 * Tests TForm3, a window that shows a text colour and a background colour, each as decimal RGB and
 * as hex, in four line edits. The parameterised test sends pairs of colours through showColors()
 * and compares the boxes; the others check layout, palette and closing. Where a test swaps the
 * application palette, which all tests share, it puts the old one back before its first check, so
 * a failure can't leave the change to later tests.
 */
#include "../support/quitcheck.h"
#include "ui/statistic.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace ovalith;

struct StatsCase {
    // Ends up in the test's name, so it must be unique among the cases and hold only letters,
    // digits or underscores.
    const char* name;
    ColorValue text;
    ColorValue background;
    const char* textRgb;
    const char* textHex;
    const char* backgroundRgb;
    const char* backgroundHex;
};

// A distinct tooltip background so that the case with a system colour proves the desktop's value is shown.
const QColor DesktopInfoBk(1, 2, 3);

// The mixed colours have three different channels, so swapped red and blue would show, and they
// prove the padding to two digits: 10, 0, 171 gives 0A00AB.
const StatsCase Cases[] = {
    {"defaults", clBlack, clWhite, "0, 0, 0", "Hex: #000000", "255, 255, 255", "Hex: #FFFFFF"},
    {"pureBlue", clBlue, clWhite, "0, 0, 255", "Hex: #0000FF", "255, 255, 255", "Hex: #FFFFFF"},
    {"mixed", plainColor(255, 128, 0), plainColor(10, 0, 171), "255, 128, 0", "Hex: #FF8000", "10, 0, 171",
     "Hex: #0A00AB"},
    {"noneDropsTopByte", clNone, clNone, "255, 255, 255", "Hex: #FFFFFF", "255, 255, 255", "Hex: #FFFFFF"},
    {"systemColour", clBlack, clInfoBk, "0, 0, 0", "Hex: #000000", "1, 2, 3", "Hex: #010203"},
};

// The case's name, not its bytes: those hold pointers, which would rename the test in every build.
void PrintTo(const StatsCase& c, std::ostream* os) { *os << c.name; }

class StatisticsWindow : public ::testing::TestWithParam<StatsCase> {};

// Dereferences the box without a check, so the name must be one that the window has.
QString boxText(const TForm3& window, const char* name) {
    return window.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

} // namespace

TEST_P(StatisticsWindow, showColors_fillsTheFourBoxesAndShows) {
    const StatsCase& c = GetParam();
    const QPalette desktop = QApplication::palette();
    QPalette changed = desktop;
    changed.setColor(QPalette::ToolTipBase, DesktopInfoBk);
    QApplication::setPalette(changed);

    TForm3 window;
    window.showColors(c.text, c.background);
    // The boxes are read after this, so they must hold the texts worked out in showColors(): 1, 2,
    // 3 for clInfoBk, not the desktop's own tooltip colour.
    QApplication::setPalette(desktop);

    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(boxText(window, "StatTRGB"), QString::fromLatin1(c.textRgb));
    EXPECT_EQ(boxText(window, "StatTHEX"), QString::fromLatin1(c.textHex));
    EXPECT_EQ(boxText(window, "StatBRGB"), QString::fromLatin1(c.backgroundRgb));
    EXPECT_EQ(boxText(window, "StatBHEX"), QString::fromLatin1(c.backgroundHex));
}

INSTANTIATE_TEST_SUITE_P(Colours, StatisticsWindow, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StatisticsWindowLayout, controls_haveTheirTextsPlacesAndTabOrder) {
    TForm3 window;
    window.showColors(clBlack, clWhite);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Stats"));
    EXPECT_EQ(window.size(), QSize(107, 217));

    const struct {
        const char* name;
        const char* text;
        QPoint position;
    } labels[] = {{"Label1", "Textcolor (RGB):", {8, 7}},
                  {"Label3", "Textcolor (HEX):", {8, 56}},
                  {"Label2", "Background (RGB)", {9, 103}},
                  {"Label4", "Background (HEX)", {10, 149}}};
    for (const auto& expected : labels) {
        SCOPED_TRACE(expected.name);
        auto* label = window.findChild<QLabel*>(QString::fromLatin1(expected.name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromLatin1(expected.text));
        EXPECT_EQ(label->pos(), expected.position);
        // A label reaching past the window's width of 107 would have its text cut off.
        EXPECT_LE(label->geometry().right(), window.width());
    }

    const char* tabOrder[] = {"StatTRGB", "StatTHEX", "StatBRGB", "StatBHEX", "ButtonStat"};
    const int tops[] = {25, 70, 120, 165, 195};
    QWidget* first = window.findChild<QWidget*>(QString::fromLatin1(tabOrder[0]));
    QWidget* current = first;
    for (std::size_t i = 0; i < std::size(tabOrder); ++i) {
        SCOPED_TRACE(tabOrder[i]);
        // The focus chain also holds widgets that take no focus, so a label between two boxes
        // fails here. The walk stops at the first wrong name, as every later one would be off too.
        ASSERT_EQ(current->objectName(), QString::fromLatin1(tabOrder[i]));
        // The first four entries are boxes 21 high; for the last, i + 1 is 5 and no longer below
        // the size, which gives the button's 18.
        EXPECT_EQ(current->geometry(), QRect(10, tops[i], 89, i + 1 < std::size(tabOrder) ? 21 : 18));
        current = current->nextInFocusChain();
    }
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("ButtonStat"))->text(), QStringLiteral("Close"));
}

TEST(StatisticsWindowLayout, boxes_areEditableInTheirColours) {
    QPalette changed = QApplication::palette();
    const QPalette desktop = changed;
    changed.setColor(QPalette::Light, QColor(4, 5, 6));             // button highlight
    changed.setColor(QPalette::ToolTipBase, QColor(1, 2, 3));       // info background
    changed.setColor(QPalette::ToolTipText, QColor(200, 210, 220)); // info text
    QApplication::setPalette(changed);
    TForm3 window;
    // Widgets that merely inherit their colours follow the palette back, so the checks below pass
    // only if the window set the colours on its controls while it was built.
    QApplication::setPalette(desktop);

    auto* box = window.findChild<QLineEdit*>(QStringLiteral("StatTHEX"));
    EXPECT_FALSE(box->isReadOnly());
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(4, 5, 6));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(200, 210, 220));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label1"))->palette().color(QPalette::WindowText),
              QColor(200, 210, 220));
}

TEST(StatisticsWindowLayout, close_hidesAndShowingAgainRefills) {
    TForm3 window;
    window.showColors(clBlack, clWhite);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("ButtonStat")), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());

    // Both colours differ from the first pair, so texts left over from before the close would
    // fail.
    window.showColors(clBlue, plainColor(255, 128, 0));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(boxText(window, "StatTRGB"), QStringLiteral("0, 0, 255"));
    EXPECT_EQ(boxText(window, "StatBHEX"), QStringLiteral("Hex: #FF8000"));
}

TEST(StatisticsWindowLayout, closeFromTheWindowManager_isRefused) {
    TForm3 window;
    window.showColors(clBlack, clWhite);
    QCloseEvent close;
    // Qt marks events from the window system as spontaneous, which tells this close from one the
    // program asks for. A new event starts out accepted, so the window has to refuse it itself.
    QSpontaneKeyEvent::setSpontaneous(&close);
    // Goes to notify() directly because sendEvent() would clear the spontaneous mark.
    QApplication::instance()->notify(&window, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(window.isVisible());
}

// Nothing closes this window first, and it turns down the window manager's close, so it must not
// hold the program open.
TEST(StatisticsWindowLayout, mainWindowClosing_endsTheProgramWhileTheWindowIsShown) {
    TForm3 window;
    window.showColors(clBlack, clWhite);
    EXPECT_TRUE(programEndsWhenMainWindowCloses());
}

/*
 * Checks the main window's character map, a grid of sixteen by sixteen cells in which a cell
 * stands for the code row * 16 + column, together with the GetChar box that shows the picked
 * character. Tests start the form through the fixture, send mouse, wheel or key events, then read
 * back the current cell, the box's text and the cellSelected reports. Others grab the viewport as
 * an image and compare its pixels with the expected colours and text drawing. Several clicks rely
 * on a freshly shown map having row 0 at the top.
 */
#include "test_mainfixture.h"

#include "platform/desktop/systemcolors.h"
#include "ui/widgets/charactermap.h"
#include "ui/widgets/displayfont.h"
#include "ui/widgets/limitedtextedit.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOption>

using ovalith::ui::CharacterMap;
using ovalith::ui::pixelsForPoints;

namespace {

QPoint centreOf(const TForm1& form, int column, int row) {
    return Charset(form)->cellRect(column, row).center();
}

// The click goes to the viewport, which is the widget that receives a scroll area's mouse events.
// Nothing is scrolled first, so the cell must already be in view; the tests here click rows 0 and
// 4.
void clickCell(TForm1& form, int column, int row) {
    QTest::mouseClick(Charset(form)->viewport(), Qt::LeftButton, {}, centreOf(form, column, row));
}

// Sends one wheel event for the whole turn. Qt counts 120 units to a usual wheel notch and a
// negative delta turns towards the user, so -2 arrives as a single delta of -240 and asks for two
// rows down.
void turnWheel(QWidget* viewport, int steps) {
    const QPoint at = viewport->rect().center();
    QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, QPoint(0, 120 * steps), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

} // namespace

TEST_F(MainWindowTest, characterMap_holdsTheWindows1252CodesRowByRow) {
    TForm1& form = start();
    // The characters follow Windows-1252: column 1 of row 4 is code 65, "A"; column 0 of row 8 is
    // code 128, which that code page maps to U+20AC. Code 129 has no character there and is
    // expected as U+0081.
    const struct {
        int column;
        int row;
        char32_t character;
    } cases[] = {
        {1, 4, U'A'},     {0, 2, U' '},    {15, 7, 0x7F},   {0, 8, 0x20AC},  // €
        {1, 8, 0x0081},   {13, 8, 0x008D}, {10, 8, 0x0160}, {9, 14, 0x00E9}, // Š, é
        {15, 15, 0x00FF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
        EXPECT_EQ(Charset(form)->cellText(c.column, c.row), QString::fromUcs4(&c.character, 1));
    }
    // Code zero gives a string holding one NUL character, which QString tells apart from an empty
    // string.
    EXPECT_EQ(Charset(form)->cellText(0, 0), QString(QChar(0)));
}

// A cell is 23 by 26 pixels and a one-pixel grid line follows it, so cells repeat every 24 pixels
// across and 27 down. The last column starts at 15 * 24 = 360 and its right() is 382; adding 2
// takes in the grid line and turns the last index into a width, 384.
TEST_F(MainWindowTest, characterMap_cellsAndScrollingAreLaidOutAsDesigned) {
    TForm1& form = startShown();
    EXPECT_EQ(Charset(form)->cellRect(0, 0), QRect(0, 0, 23, 26));
    EXPECT_EQ(Charset(form)->cellRect(1, 1), QRect(24, 27, 23, 26));
    // All sixteen columns with their grid lines fit beside the scroll bar.
    EXPECT_LE(Charset(form)->cellRect(15, 0).right() + 2, Charset(form)->viewport()->width());
    EXPECT_EQ(Charset(form)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(Charset(form)->verticalScrollBar()->isVisible());
    // About nine rows show at a time: eight whole ones and part of the ninth.
    EXPECT_EQ(Charset(form)->fullyVisibleRows(), 8);
    EXPECT_GT(Charset(form)->viewport()->height(), 8 * 27);
    // At the end of the bar the top row is 8, so the eight whole rows are 8 to 15. cellAt must
    // undo cellRect in this scrolled state too.
    Charset(form)->verticalScrollBar()->setValue(Charset(form)->verticalScrollBar()->maximum());
    EXPECT_EQ(Charset(form)->topRow(), 8);
    EXPECT_EQ(Charset(form)->cellAt(centreOf(form, 3, 15)), QPoint(3, 15));
}

TEST_F(MainWindowTest, characterMap_clickShowsTheCharacterAndCodeZeroEmptiesIt) {
    TForm1& form = startShown();
    clickCell(form, 1, 4);
    EXPECT_EQ(GetChar(form)->toPlainText(), QStringLiteral("A"));
    EXPECT_EQ(Charset(form)->currentCell(), QPoint(1, 4));
    clickCell(form, 0, 0);
    EXPECT_EQ(GetChar(form)->toPlainText(), QString());
    // The map is no place to type, and picking changes no setting.
    EXPECT_EQ(form.flags().SettingsChanged, 0);
}

TEST_F(MainWindowTest, characterMap_pressOnTheCurrentCellReportsAgain) {
    TForm1& form = startShown();
    QSignalSpy picked(Charset(form), &CharacterMap::cellSelected);
    clickCell(form, 2, 4);
    // Emptying the box makes the second click prove that it fills it again; the "B" left by the
    // first click would pass otherwise.
    GetChar(form)->setPlainText(QString());
    clickCell(form, 2, 4);
    EXPECT_EQ(picked.count(), 2);
    EXPECT_EQ(GetChar(form)->toPlainText(), QStringLiteral("B"));
}

TEST_F(MainWindowTest, characterMap_dragReportsEachNewCell) {
    TForm1& form = startShown();
    QWidget* viewport = Charset(form)->viewport();
    QSignalSpy picked(Charset(form), &CharacterMap::cellSelected);
    QTest::mousePress(viewport, Qt::LeftButton, {}, centreOf(form, 1, 4));
    // The first target is three pixels right of the centre, still inside a cell 23 pixels wide;
    // the other two enter new cells.
    for (const QPoint& to : {centreOf(form, 1, 4) + QPoint(3, 0), centreOf(form, 2, 4), centreOf(form, 3, 4)}) {
        QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centreOf(form, 3, 4));
    EXPECT_EQ(picked.count(), 3); // the press, then two new cells; moving within a cell reports nothing
    EXPECT_EQ(GetChar(form)->toPlainText(), QStringLiteral("C"));
}

TEST_F(MainWindowTest, characterMap_keysMoveTheCurrentCellAndScrollToIt) {
    TForm1& form = startShown();
    clickCell(form, 1, 4);
    QSignalSpy picked(Charset(form), &CharacterMap::cellSelected);
    // The keys build on one another, so their order matters: from 1,4 Right gives code 66, "B",
    // and Down then gives code 82, "R". Page Down moves by the eight whole rows, from row 5 to row
    // 13, code 208.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint cell;
        const char* shown;
    } steps[] = {
        {Qt::Key_Right, {}, {2, 4}, "B"},
        {Qt::Key_Down, {}, {2, 5}, "R"},
        {Qt::Key_End, {}, {15, 5}, "_"},
        {Qt::Key_Home, {}, {0, 5}, "P"},
        {Qt::Key_PageDown, {}, {0, 13}, "\u00D0"},
        {Qt::Key_End, Qt::ControlModifier, {15, 15}, "\u00FF"},
        {Qt::Key_Home, Qt::ControlModifier, {0, 0}, ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shown);
        QTest::keyClick(Charset(form), step.key, step.modifiers);
        EXPECT_EQ(Charset(form)->currentCell(), step.cell);
        EXPECT_EQ(GetChar(form)->toPlainText(), QString::fromUtf8(step.shown));
        // topRow plus fullyVisibleRows is one past the last whole row, hence the strict comparison
        // below. A cell cut off at the lower edge does not count as scrolled to.
        EXPECT_GE(step.cell.y(), Charset(form)->topRow());
        EXPECT_LT(step.cell.y(), Charset(form)->topRow() + Charset(form)->fullyVisibleRows());
    }
    EXPECT_EQ(picked.count(), static_cast<int>(std::size(steps)));
    // A key that cannot move the cell reports nothing.
    QTest::keyClick(Charset(form), Qt::Key_Up);
    QTest::keyClick(Charset(form), Qt::Key_Left);
    EXPECT_EQ(picked.count(), static_cast<int>(std::size(steps)));
}

TEST_F(MainWindowTest, characterMap_eachWheelStepMovesOneRow) {
    TForm1& form = startShown();
    clickCell(form, 1, 4);
    // The wheel moves the current cell and not merely the view: two steps down from row 4 reach
    // row 6, code 97, "a", and one step back gives row 5, code 81, "Q".
    turnWheel(Charset(form)->viewport(), -2);
    EXPECT_EQ(Charset(form)->currentCell(), QPoint(1, 6));
    EXPECT_EQ(GetChar(form)->toPlainText(), QStringLiteral("a"));
    turnWheel(Charset(form)->viewport(), 1);
    EXPECT_EQ(Charset(form)->currentCell(), QPoint(1, 5));
    EXPECT_EQ(GetChar(form)->toPlainText(), QStringLiteral("Q"));
}

TEST_F(MainWindowTest, characterMap_currentCellIsHighlightedOnlyWithoutTheFocus) {
    TForm1& form = startShown();
    // The point lies two pixels in from the lower right corner, away from the glyph, which starts
    // at the upper left. The test relies on 0,0 being the current cell of a freshly shown window.
    const QPoint corner = Charset(form)->cellRect(0, 0).bottomRight() - QPoint(2, 2);
    const QColor highlight = ovalith::platform::displayColor(ovalith::systemColor(ovalith::Highlight));
    Fonts(form)->setFocus();
    EXPECT_EQ(QColor(Charset(form)->viewport()->grab().toImage().pixel(corner)), highlight);
    Charset(form)->setFocus();
    EXPECT_NE(QColor(Charset(form)->viewport()->grab().toImage().pixel(corner)), highlight);
}

TEST_F(MainWindowTest, characterMap_anotherFontRedrawsButKeepsTheCurrentCellAndGetChar) {
    // This family is not expected to exist, so Home in the font list chooses another font. Had the
    // form started on the first entry, the key would have changed nothing.
    TForm1& form = startShown(settingsFile("No Such Family 4711", "30"));
    clickCell(form, 1, 4);
    Fonts(form)->setFocus();
    QTest::keyClick(Fonts(form), Qt::Key_Home);
    EXPECT_EQ(Charset(form)->currentCell(), QPoint(1, 4));
    EXPECT_EQ(GetChar(form)->toPlainText(), QStringLiteral("A"));
    EXPECT_EQ(Charset(form)->cellText(1, 4), QStringLiteral("A"));
    EXPECT_EQ(Charset(form)->font().family(),
              ovalith::ui::displayFamily(Fonts(form)->entryAt(0).toStdString()));
}

TEST_F(MainWindowTest, characterMap_aSymbolFontShowsItsOwnGlyphForEachByte) {
    const QString symbolFamily = QStringLiteral("Standard Symbols PS");
    bool symbolFound = false;
    for (const QString& family : QFontDatabase::families())
        symbolFound |= family.startsWith(symbolFamily);
    if (!symbolFound)
        GTEST_SKIP() << "no symbol-encoded font installed";
    TForm1& form = startShown(settingsFile(symbolFamily.toStdString(), "8"));
    EXPECT_TRUE(Charset(form)->symbolEncoded());
    // The byte itself reaches the font's symbol encoding; 0x80 is no euro sign there.
    EXPECT_EQ(Charset(form)->cellText(0, 8), QString(QChar(0x80)));
    EXPECT_EQ(Charset(form)->cellText(1, 4), QStringLiteral("A"));
}

// Each cell shows its character as the text drawing of the map's font draws it, pixel for pixel:
// letters, controls (a tab is a space), the soft hyphen, symbol bytes and characters the font
// lacks or composes from pieces.
TEST_F(MainWindowTest, characterMap_drawsEachCellAsItsTextWouldBeDrawn) {
    const QStringList installed = QFontDatabase::families();
    // Counts the fonts that were compared, so the test is skipped when none is installed but still
    // runs with a single one.
    int checked = 0;
    for (const char* family :
         {"DejaVu Sans", "Standard Symbols PS", "Noto Sans Math", "Noto Sans Devanagari"}) {
        if (!installed.contains(QLatin1String(family)))
            continue;
        SCOPED_TRACE(family);
        TForm1& form = startShown(settingsFile(family, "8"));
        CharacterMap* map = Charset(form);
        map->setFocus();
        const QColor background = ovalith::platform::displayColor(ovalith::systemColor(ovalith::Window));
        const QColor text = ovalith::platform::displayColor(ovalith::systemColor(ovalith::WindowText));
        // Two scroll positions cover the map: with eight whole rows, tops 0 and 8 give rows 0 to 7
        // and 8 to 15.
        for (int top : {0, CharacterMap::Rows - map->fullyVisibleRows()}) {
            map->verticalScrollBar()->setValue(top);
            // QImage equality compares the pixel format too, so the grab is brought to the format
            // of the expected image.
            const QImage shown = map->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (int row = top; row < top + map->fullyVisibleRows(); ++row) {
                for (int column = 0; column < CharacterMap::Columns; ++column) {
                    if (QPoint(column, row) == map->currentCell())
                        continue;
                    const QRect cell = map->cellRect(column, row);
                    // The expected picture has the viewport's size and the text is drawn at the
                    // cell's own position, so glyphs land on the same pixels in both. Comparing
                    // the cell's rectangle leaves out the grid lines but would show a glyph
                    // spilling over from a neighbour.
                    QImage expected(shown.size(), QImage::Format_RGB32);
                    expected.fill(background);
                    QPainter painter(&expected);
                    painter.setFont(map->font());
                    painter.setPen(text);
                    painter.drawText(cell.adjusted(2, 2, 0, 0),
                                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                                     map->cellText(column, row));
                    painter.end();
                    EXPECT_EQ(shown.copy(cell), expected.copy(cell)) << "cell " << column << "," << row;
                }
            }
        }
        ++checked;
    }
    if (checked == 0)
        GTEST_SKIP() << "none of the fonts is installed";
}

TEST_F(MainWindowTest, getCharSlider_setsItsSizeWhateverTheSampleDoes) {
    TForm1& form = startShown(settingsFile("Default", "100"));
    EXPECT_EQ(GetChar(form)->font().pixelSize(), 53);
    TrackBar2(form)->setFocus();
    QTest::keyClick(TrackBar2(form), Qt::Key_End);
    EXPECT_EQ(TrackBar2(form)->value(), 80);
    EXPECT_EQ(GetChar(form)->font().pixelSize(), pixelsForPoints(80));
    TrackBar1(form)->setFocus();
    // Changing the sample's size and then its font must leave GetChar at the size its own slider
    // gave it, and the map at 16 pixels.
    QTest::keyClick(TrackBar1(form), Qt::Key_Home);
    Fonts(form)->setFocus();
    QTest::keyClick(Fonts(form), Qt::Key_Down);
    EXPECT_EQ(GetChar(form)->font().pixelSize(), pixelsForPoints(80));
    EXPECT_EQ(Charset(form)->font().pixelSize(), 16);
}

TEST_F(MainWindowTest, getChar_takesOneTypedCharacterCentred) {
    TForm1& form = startShown();
    GetChar(form)->setFocus();
    QTest::keyClicks(GetChar(form), QStringLiteral("xy"));
    EXPECT_EQ(GetChar(form)->toPlainText(), QStringLiteral("x"));
    EXPECT_EQ(GetChar(form)->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
}

// On a dark palette the map is dark too: its cells on the palette's base colour, its characters in
// the text colour and its grid in the colour the style gives a table's grid on that palette.
TEST_F(MainWindowTest, characterMap_paintsInItsPaletteWithTheStylesGridColour) {
    startShown(settingsFile("DejaVu Sans", "8"));
    auto* map = control<CharacterMap>("Charset");
    QPalette dark = map->palette();
    dark.setColor(QPalette::Base, QColor(20, 30, 60));
    dark.setColor(QPalette::Text, QColor(250, 240, 120));
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::Mid, QColor(90, 100, 110));
    dark.setColor(QPalette::Dark, QColor(70, 80, 90));
    map->setPalette(dark);
    // The option is filled after the palette is set, so the style answers for the dark palette.
    // The hint is an int that carries a QRgb, hence the cast before it is read as a colour.
    QStyleOption option;
    option.initFrom(map);
    const QColor grid = QColor::fromRgba(
        static_cast<QRgb>(map->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, map)));
    // With a style that gave this fixed grey, a map that ignored the palette could pass the grid
    // checks below, so the test stops here.
    ASSERT_NE(grid, QColor(192, 192, 192)) << "the style's grid colour does not follow the palette";

    const QImage shown = map->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect cell = map->cellRect(1, 4); // "A"
    EXPECT_EQ(QColor(shown.pixel(cell.bottomRight() - QPoint(1, 1))), dark.color(QPalette::Base));
    // right() and bottom() are the last pixels inside the cell, so the grid line is one further:
    // with row 0 on top this cell covers 24 to 46 across and 108 to 133 down, and its lines are at
    // 47 and 134.
    EXPECT_EQ(QColor(shown.pixel(cell.right() + 1, cell.center().y())), grid);
    EXPECT_EQ(QColor(shown.pixel(cell.center().x(), cell.bottom() + 1)), grid);
    int white = 0;
    int nearerText = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor pixel(shown.pixel(x, y));
            white += pixel == QColor(Qt::white);
            nearerText += pixel.red() > 140 && pixel.blue() < 120;
        }
    }
    EXPECT_EQ(white, 0);
    EXPECT_GT(nearerText, 5) << "no pixel of the character in the text colour";
}

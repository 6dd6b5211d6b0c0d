/*
 * Drives the character window the way a person would, with keys, clicks and wheel turns, and reads
 * the outcome back from child widgets looked up by object name. The fixture starts the main window
 * on a settings file, opens the character window from it and keeps a pointer to it, which the
 * tests and the helpers share. A search goes through one helper that waits for the name index,
 * since the names are not ready at once. Two further tests leave the windows out and hold the
 * coverage counts, which the block list also shows, against fontconfig's own character sets.
 */
#include "platform/fonts/familycoverage.h"
#include "platform/unicode/unicodedata.h"
#include "test_mainfixture.h"
#include "ui/unicodechars.h"
#include "ui/widgets/codepointgrid.h"

#include <fontconfig/fontconfig.h>

#include <QClipboard>
#include <QFontDatabase>
#include <QListWidget>
#include <QSignalSpy>
#include <QWheelEvent>

using ovalith::platform::FamilyCoverage;
using ovalith::ui::CodePointGrid;
using ovalith::unicode::UnicodeData;

namespace {

// The name must match exactly, case included. Tests use this to skip, rather than fail, on a
// machine without the family.
bool installed(const QString& family) { return QFontDatabase::families().contains(family); }

// The window opened from the main window with Ctrl+U, its family DejaVu Sans.
class UnicodeCharsTest : public MainWindowTest {
protected:
    // A skip or a failed ASSERT in here keeps the test body from running, so the tests may use
    // m_chars without checking it.
    void SetUp() override {
        MainWindowTest::SetUp();
        if (!installed(QStringLiteral("DejaVu Sans")))
            GTEST_SKIP() << "DejaVu Sans is not installed";
        startShown(settingsFile("DejaVu Sans", "12"));
        // The shortcut goes to whatever holds the focus, so the main window has to be shown first;
        // startShown comes before it for that reason.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::ControlModifier);
        m_chars = window().findChild<TUnicodeChars*>();
        ASSERT_NE(m_chars, nullptr);
        // Tests click at item positions and grab painted cells, which needs a window that is laid
        // out and on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_chars));
    }

    // ASSERT cannot be used in a function that returns a value, so a missing widget is recorded
    // with EXPECT, its name in the message, and the result is null.
    template <typename Control> Control* part(const char* name) const {
        auto* found = m_chars->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    CodePointGrid* grid() const { return part<CodePointGrid>("UnicodeGrid"); }
    QLineEdit* search() const { return part<QLineEdit>("UnicodeSearch"); }
    QString status() const { return part<QLabel>("UnicodeStatus")->text(); }

    // Typed into the search field, the name index awaited, then Enter: the grid shows the first found.
    void searchAndJump(const QString& text) {
        search()->setFocus();
        // A test may search twice. Without clearing, "U+00E9" would be typed onto the end of
        // "euro".
        search()->clear();
        QSignalSpy indexed(m_chars, &TUnicodeChars::namesIndexed);
        QTest::keyClicks(search(), text);
        // wait() counts only signals that arrive while it waits. An index finished during the
        // typing, or by an earlier search of the same test, would leave it waiting the full ten
        // seconds, so readiness is asked first.
        if (!m_chars->namesReady()) {
            ASSERT_TRUE(indexed.wait(10000));
        }
        QTest::keyClick(search(), Qt::Key_Return);
        // Enter hands the focus to the grid. An ASSERT failing here ends this helper alone; the
        // calling test goes on.
        ASSERT_EQ(QApplication::focusWidget(), grid());
    }

    // The pixels of a code point's cell in the grid as painted.
    QImage cellPixels(char32_t codePoint) const {
        // cellRect counts in the viewport's coordinates, so the viewport is grabbed and not the
        // grid around it.
        return grid()->viewport()->grab(grid()->cellRect(codePoint)).toImage();
    }

    // Found among the main window's children, so it belongs to that window and is not deleted
    // here.
    TUnicodeChars* m_chars = nullptr;
};

// Counts the distinct colours of an image: 1 is a cell of plain background, while an image without
// pixels gives 0 and so cannot pass for an empty cell.
int colours(const QImage& image) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            seen.insert(image.pixel(x, y));
    return static_cast<int>(seen.size());
}

TEST_F(UnicodeCharsTest, ctrlU_opensTheWindowOnTheFamilyWithItsBlocksCounted) {
    EXPECT_TRUE(m_chars->isVisible());
    EXPECT_EQ(m_chars->family(), QStringLiteral("DejaVu Sans"));
    auto* blocks = part<QListWidget>("UnicodeBlocks");
    const FamilyCoverage coverage = FamilyCoverage::read(QStringLiteral("DejaVu Sans"));
    ASSERT_GT(blocks->count(), 10);
    // The second number is the size of the block: 0 to 0x7F are 128 code points, control codes
    // included.
    EXPECT_EQ(blocks->item(0)->text(), QStringLiteral("Basic Latin %1/128").arg(coverage.countIn(0, 0x7F)));
    const QList<QListWidgetItem*> greek =
        blocks->findItems(QStringLiteral("Greek and Coptic "), Qt::MatchStartsWith);
    ASSERT_EQ(greek.size(), 1);
    // The block runs from 0x370 to 0x3FF, which is 144 code points, of which 135 are assigned. The
    // total in the list therefore leaves unassigned ones out.
    EXPECT_TRUE(greek.front()->text().endsWith(QStringLiteral("/135")));
    // Blocks the family does not cover come with the choice to show all of them.
    const int covered = blocks->count();
    part<QCheckBox>("UnicodeAllBlocks")->click();
    EXPECT_EQ(blocks->count(), static_cast<int>(UnicodeData::blocks().size()));
    // Strictly more, so the list had really left blocks out before the click.
    EXPECT_GT(blocks->count(), covered);
}

TEST_F(UnicodeCharsTest, choosingABlock_showsItsFirstCodePointAndItsDetails) {
    auto* blocks = part<QListWidget>("UnicodeBlocks");
    const QList<QListWidgetItem*> greek =
        blocks->findItems(QStringLiteral("Greek and Coptic "), Qt::MatchStartsWith);
    ASSERT_EQ(greek.size(), 1);
    blocks->setFocus();
    QTest::mouseClick(blocks->viewport(), Qt::LeftButton, {}, blocks->visualItemRect(greek.front()).center());
    EXPECT_EQ(grid()->current(), 0x370U);
    EXPECT_EQ(part<QLabel>("UnicodeCodePoint")->text(), QStringLiteral("U+0370"));
    EXPECT_EQ(part<QLabel>("UnicodeBlock")->text(), QStringLiteral("Greek and Coptic"));
    // Down moves on through the whole of the listed blocks, also into the next one.
    grid()->setFocus();
    // Ctrl+End goes to the last listed code point, kept for the check at the end of the test, and
    // Ctrl+Home back to the first.
    QTest::keyClick(grid(), Qt::Key_End, Qt::ControlModifier);
    const char32_t last = grid()->current();
    QTest::keyClick(grid(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid()->current(), 0x0U);
    // A row holds 16 cells, so eight steps down from U+0000 reach 8 * 16 = 128, or 0x80, the first
    // code point of the next block.
    for (int row = 0; row < 8; ++row)
        QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(grid()->current(), 0x80U);
    EXPECT_EQ(part<QLabel>("UnicodeBlock")->text(), QStringLiteral("Latin-1 Supplement"));
    // True from 0xFFFF upwards: the listed blocks reach at least to the end of the sixteen-bit
    // range.
    EXPECT_GT(last, 0xFFFFU - 1);
}

TEST_F(UnicodeCharsTest, searchByWordsAndCtrlC_copyTheCharacterThroughTheKeys) {
    // The words stand in another order than in the character's name, so a search for the phrase as
    // a whole would find nothing.
    searchAndJump(QStringLiteral("e acute small"));
    EXPECT_EQ(grid()->current(), 0xE9U);
    EXPECT_EQ(part<QLabel>("UnicodeName")->text(), QStringLiteral("LATIN SMALL LETTER E WITH ACUTE"));
    // 0xE9 is 11101001 in binary. UTF-8 spreads it over two bytes, 110 00011 and 10 101001, which
    // are C3 and A9.
    EXPECT_EQ(part<QLabel>("UnicodeUtf8")->text(), QStringLiteral("C3 A9"));
    EXPECT_EQ(part<QLabel>("UnicodeEntity")->text(), QStringLiteral("&eacute;  &#233;"));
    // The index depends on the font file's release, so only the glyph's name is fixed.
    EXPECT_TRUE(part<QLabel>("UnicodeGlyphName")->text().startsWith(QStringLiteral("eacute, index ")));
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("é"));
}

TEST_F(UnicodeCharsTest, enterAndDoubleClick_collectCharactersCopiedAsOneString) {
    searchAndJump(QStringLiteral("euro"));
    EXPECT_EQ(grid()->current(), 0x20ACU);
    QTest::keyClick(grid(), Qt::Key_Return);
    searchAndJump(QStringLiteral("U+00E9"));
    // The double click has to add its character once, although it is made up of two presses.
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, grid()->cellRect(0xE9).center());
    auto* collected = part<QLineEdit>("UnicodeCollected");
    EXPECT_EQ(collected->text(), QStringLiteral("€é"));
    // Other text is put on the clipboard first, so the check below cannot pass on something left
    // there earlier.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(part<QPushButton>("UnicodeCopyCollected"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("€é"));
}

TEST_F(UnicodeCharsTest, controlCodes_areNeitherCopiedNorCollected_andSaySo) {
    searchAndJump(QStringLiteral("U+000A"));
    EXPECT_EQ(grid()->current(), 0x0AU);
    // A known text that must survive: a refused copy leaves the clipboard as it was instead of
    // emptying it.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
    EXPECT_TRUE(status().contains(QStringLiteral("control code"))) << status().toStdString();
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_TRUE(part<QLineEdit>("UnicodeCollected")->text().isEmpty());
    // Typed into the collect field, a control code and a lone surrogate half are left out of the copy.
    part<QLineEdit>("UnicodeCollected")
        ->setText(QStringLiteral("a") + QChar(0xD800) + QChar(0x7) + QStringLiteral("b"));
    // The field accepts what the grid refuses, so the copy filters again: of a, 0xD800, 0x7 and b
    // the two letters remain.
    QTest::mouseClick(part<QPushButton>("UnicodeCopyCollected"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ab"));
    EXPECT_TRUE(status().contains(QStringLiteral("left out"))) << status().toStdString();
}

TEST_F(UnicodeCharsTest, cellSize_followsCtrlPlusMinusCtrlWheelAndTheSlider) {
    auto* slider = part<QSlider>("UnicodeCellSize");
    const int before = grid()->cellSize();
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(grid()->cellSize(), before + CodePointGrid::CellSizeStep);
    EXPECT_EQ(slider->value(), grid()->cellSize());
    // One step up and two down end one step below the starting size.
    QTest::keyClick(grid(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(grid(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(grid()->cellSize(), before - CodePointGrid::CellSizeStep);
    const QPointF at = grid()->viewport()->rect().center();
    // 120 is one notch of a common wheel, turned forward. It adds one step, which brings the size
    // back to where it began.
    QWheelEvent wheel(at, grid()->viewport()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid()->viewport(), &wheel);
    EXPECT_EQ(grid()->cellSize(), before);
    // Size and slider follow each other both ways: the keys moved the slider above, and here the
    // slider sets the size.
    slider->setValue(80);
    EXPECT_EQ(grid()->cellSize(), 80);
}

// A character the family lacks leaves its cell empty, where a family that has it draws it: no
// other font stands in for the family.
TEST_F(UnicodeCharsTest, characterTheFamilyLacks_isNotDrawnFromAnotherFont) {
    const QString other = QStringLiteral("Droid Sans Fallback");
    if (!installed(other))
        GTEST_SKIP() << "Droid Sans Fallback is not installed";
    searchAndJump(QStringLiteral("U+4E00"));
    ASSERT_EQ(grid()->current(), 0x4E00U);
    QTest::keyClick(grid(), Qt::Key_Right);
    // U+4E00 is no longer the current cell, so it shows only what the family draws there.
    EXPECT_FALSE(grid()->drawsGlyph(0x4E00));
    // One colour means background and nothing else; a glyph borrowed from another font would add
    // its own.
    EXPECT_EQ(colours(cellPixels(0x4E00)), 1);
    // The label tells of the current cell, by now the one to the right of U+4E00.
    EXPECT_TRUE(part<QLabel>("UnicodeGlyphName")->text().contains(QStringLiteral("none")));
    m_chars->showFamily(other);
    EXPECT_TRUE(grid()->drawsGlyph(0x4E00));
    // Background and ink alone would make two colours; the smoothed edges of a drawn glyph add
    // shades between them.
    EXPECT_GT(colours(cellPixels(0x4E00)), 2);
}

TEST_F(UnicodeCharsTest, anOpenWindow_followsTheFamilyChosenInTheMainWindow) {
    if (!installed(QStringLiteral("DejaVu Serif")))
        GTEST_SKIP() << "DejaVu Serif is not installed";
    auto* fonts = Fonts(window());
    const QModelIndex serif = fonts->entryIndex(fonts->rowOf(QStringLiteral("DejaVu Serif")));
    ASSERT_TRUE(serif.isValid());
    // The row may lie outside the visible part of the list, where a click at its rectangle would
    // miss it.
    fonts->scrollTo(serif);
    QTest::mouseClick(fonts->viewport(), Qt::LeftButton, {}, fonts->visualRect(serif).center());
    EXPECT_EQ(m_chars->family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(m_chars->windowTitle().endsWith(QStringLiteral("DejaVu Serif")));
}

// fontconfig's own answer for the family's regular face, asked code point by code point.
TEST(FamilyCoverageTest, countsOfDejaVuSans_agreeWithFontconfigsCharacterSet) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:style=Book"));
    // Restricts the listing to the two properties read below.
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_CHARSET, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    FcPatternDestroy(pattern);
    FcObjectSetDestroy(objects);
    FcCharSet* characters = nullptr;
    for (int index = 0; fonts && index < fonts->nfont; ++index) {
        FcChar8* file = nullptr;
        // Other faces of the family can answer to the same pattern, so the regular one is picked
        // by its file name.
        if (FcPatternGetString(fonts->fonts[index], FC_FILE, 0, &file) == FcResultMatch &&
            QString::fromUtf8(reinterpret_cast<const char*>(file)).endsWith(QStringLiteral("/DejaVuSans.ttf")))
            FcPatternGetCharSet(fonts->fonts[index], FC_CHARSET, 0, &characters);
    }
    // The character set belongs to the pattern it was read from, so the font list is kept until
    // the last comparison and freed on both ways out. GTEST_SKIP returns, hence the release before
    // it.
    if (!characters) {
        if (fonts)
            FcFontSetDestroy(fonts);
        GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    }
    const FamilyCoverage coverage = FamilyCoverage::read(QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(coverage.error().isEmpty());
    EXPECT_TRUE(coverage.file().endsWith(QStringLiteral("/DejaVuSans.ttf"))) << coverage.file().toStdString();
    EXPECT_EQ(coverage.count(), static_cast<int>(FcCharSetCount(characters)));
    // Blocks without a single covered character are compared too, with 0 expected. Both ends of a
    // block belong to it.
    for (const ovalith::unicode::Block& block : UnicodeData::blocks()) {
        int expected = 0;
        for (char32_t codePoint = block.first; codePoint <= block.last; ++codePoint)
            expected += FcCharSetHasChar(characters, codePoint) ? 1 : 0;
        EXPECT_EQ(coverage.countIn(block.first, block.last), expected) << block.name;
    }
    FcFontSetDestroy(fonts);
}

// fontconfig's matching offers a substitute for an unknown name. No count, no "A" and an error
// naming the family show that no substitute's characters are reported.
TEST(FamilyCoverageTest, unknownFamily_coversNothingAndSaysWhy) {
    const FamilyCoverage coverage = FamilyCoverage::read(QStringLiteral("No Such Family 4711"));
    EXPECT_EQ(coverage.count(), 0);
    EXPECT_FALSE(coverage.covers(0x41));
    EXPECT_TRUE(coverage.error().contains(QStringLiteral("No Such Family 4711")));
}

} // namespace

// Which glyphs of a face FreeType can draw, and which faces a family is drawn in.
#include "../support/damagedfont.h"
#include "../support/files.h"
#include "platform/fonts/glyphcheck.h"

#include <QFile>
#include <QFileInfo>
#include <QRawFont>

#include <gtest/gtest.h>

#include <vector>

using ovalith::platform::characterMapCharacters;
using ovalith::platform::FontFace;
using ovalith::platform::GlyphCheck;

namespace {

using testfiles::contentsOf;

const QString DejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const QString DejaVuSansBold = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");

class GlyphCheckTest : public testing::Test {
protected:
    void SetUp() override {
        // Both files are required, since the last test asks for the bold face as well.
        if (!QFileInfo(DejaVuSans).isReadable() || !QFileInfo(DejaVuSansBold).isReadable())
            GTEST_SKIP() << "DejaVu Sans is not installed";
    }
};

// A face is given either by its path with empty bytes, or by its bytes. In the second form "copy"
// is only a name and no such file is needed.
TEST_F(GlyphCheckTest, intactFont_drawsEveryCharacterOfTheMap_fromItsFileAndFromItsBytes) {
    GlyphCheck check;
    EXPECT_TRUE(check.failing({DejaVuSans, 0, {}}, characterMapCharacters()).empty());
    EXPECT_TRUE(
        check.failing({QStringLiteral("copy"), 0, contentsOf(DejaVuSans)}, characterMapCharacters()).empty());
}

// The accented letters are built of the letter's glyph, and fail with it.
TEST_F(GlyphCheckTest, damagedGlyph_failsTheCharactersDrawnWithIt_andTheAnswerIsKept) {
    // A glyph's index does not depend on the size, so the 12 is arbitrary.
    const quint32 glyph = QRawFont(DejaVuSans, 12).glyphIndexesForString(QStringLiteral("e")).value(0);
    for (const GlyphDamage damage : {GlyphDamage::Unloadable, GlyphDamage::Outsized}) {
        // Both rounds name their face "damaged" with index 0. A new check for each keeps an answer
        // about one damage from being given for the other.
        GlyphCheck check;
        const FontFace face{QStringLiteral("damaged"), 0, damagedGlyph(contentsOf(DejaVuSans), glyph, damage)};
        // Empty bytes would make this a face to be read from a path called "damaged", and every
        // character would then fail for the wrong reason.
        ASSERT_FALSE(face.bytes.isEmpty());
        EXPECT_EQ(check.failing(face, characterMapCharacters()),
                  (std::vector<char32_t>{U'e', U'\u00E8', U'\u00E9', U'\u00EA', U'\u00EB'}));
        const char32_t typed[] = {U'h', U'e', U'e', U'y'};
        // Asks the same check about the same face again, now with a few characters. The two e's
        // give one entry, and h and y, whose glyphs are intact, give none.
        EXPECT_EQ(check.failing(face, typed), std::vector<char32_t>{U'e'});
    }
}

// A path that does not exist and bytes that are no font end alike: the characters asked for come
// back as failing, in their order, and not an empty list that would read as all drawable.
TEST_F(GlyphCheckTest, faceThatCannotBeRead_failsEveryCharacter) {
    GlyphCheck check;
    const char32_t characters[] = {U'a', U'b'};
    EXPECT_EQ(check.failing({QStringLiteral("/no/such/font.ttf"), 0, {}}, characters),
              (std::vector<char32_t>{U'a', U'b'}));
    EXPECT_EQ(check.failing({QStringLiteral("bytes"), 0, QByteArray("not a font")}, characters),
              (std::vector<char32_t>{U'a', U'b'}));
}

// The first flag asks for bold. Exactly one face is expected for each style, though the family has
// several.
TEST_F(GlyphCheckTest, drawnFaces_areTheFamilysClosestToTheStyle_itsNameComparedIgnoringCase) {
    GlyphCheck check;
    const std::vector<FontFace> regular = check.drawnFaces(QStringLiteral("dejavu sans"), false, false);
    ASSERT_EQ(regular.size(), 1u);
    EXPECT_EQ(regular.front().file, DejaVuSans);
    const std::vector<FontFace> bold = check.drawnFaces(QStringLiteral("DejaVu Sans"), true, false);
    ASSERT_EQ(bold.size(), 1u);
    EXPECT_EQ(bold.front().file, DejaVuSansBold);
    // A family that is not installed yields no faces, where fontconfig's own matching would offer
    // a substitute.
    EXPECT_TRUE(check.drawnFaces(QStringLiteral("No Such Family"), false, false).empty());
}

} // namespace

/*
 * Checks character lookup by code point and character search by text against fixed expected
 * values. The lookup tests call the functions directly and stand alone. Most search tests go
 * through searchAll, which passes the shared index from names() and a filter that accepts every
 * character. Tests that need a narrower filter, or no index at all, call searchCharacters
 * themselves. An answer is judged by its code points, by fragments of its note and by its flag for
 * names still pending.
 */
#include "platform/unicode/charactersearch.h"
#include "platform/unicode/nameindex.h"
#include "platform/unicode/unicodedata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace ovalith::unicode;

namespace {

struct KnownCharacter {
    char32_t codePoint;
    const char* name;
    const char* block;
    const char* script;
    const char* category;
    const char* categoryCode;
};

TEST(UnicodeDataTest, knownCharacters_haveTheirNamesBlocksScriptsAndCategories) {
    const KnownCharacter known[] = {
        {0x41, "LATIN CAPITAL LETTER A", "Basic Latin", "Latin", "Uppercase Letter", "Lu"},
        {0x0A, "<control-000A>", "Basic Latin", "Common", "Control", "Cc"},
        {0xE9, "LATIN SMALL LETTER E WITH ACUTE", "Latin-1 Supplement", "Latin", "Lowercase Letter", "Ll"},
        {0x100, "LATIN CAPITAL LETTER A WITH MACRON", "Latin Extended-A", "Latin", "Uppercase Letter", "Lu"},
        {0x3B1, "GREEK SMALL LETTER ALPHA", "Greek and Coptic", "Greek", "Lowercase Letter", "Ll"},
        {0x378, "<unassigned-0378>", "Greek and Coptic", "Unknown", "Unassigned", "Cn"},
        {0x20AC, "EURO SIGN", "Currency Symbols", "Common", "Currency Symbol", "Sc"},
        {0x4E00, "CJK UNIFIED IDEOGRAPH-4E00", "CJK Unified Ideographs", "Han", "Other Letter", "Lo"},
        {0xE000, "<private use area-E000>", "Private Use Area", "Unknown", "Private Use", "Co"},
        {0x1F600, "GRINNING FACE", "Emoticons", "Common", "Other Symbol", "So"},
    };
    for (const KnownCharacter& character : known) {
        SCOPED_TRACE(codePointLabel(character.codePoint));
        EXPECT_EQ(UnicodeData::name(character.codePoint), character.name);
        const int block = UnicodeData::blockIndexOf(character.codePoint);
        // Has to stop the test, not just record a failure: the index is used as a subscript next,
        // and -1, the answer for no block, would become a huge std::size_t.
        ASSERT_GE(block, 0);
        EXPECT_EQ(UnicodeData::blocks()[static_cast<std::size_t>(block)].name, character.block);
        EXPECT_EQ(UnicodeData::scriptName(character.codePoint), character.script);
        EXPECT_EQ(UnicodeData::categoryName(character.codePoint), character.category);
        EXPECT_EQ(UnicodeData::categoryCode(character.codePoint), character.categoryCode);
    }
}

TEST(UnicodeDataTest, blocks_areInCodePointOrderWithTheirAssignedCounts) {
    const std::vector<Block>& blocks = UnicodeData::blocks();
    // With an empty table the loop below would compare nothing and pass.
    ASSERT_GT(blocks.size(), 300U);
    // Starts at 1 because each block is compared with the one before it. The strict comparison
    // rules out overlaps but allows gaps, such as the one around 0x2FE0 checked below.
    for (std::size_t index = 1; index < blocks.size(); ++index)
        EXPECT_GT(blocks[index].first, blocks[index - 1].last) << blocks[index].name;
    // Returns a copy of the block. Call it only with names the table holds, since the search
    // result is dereferenced directly.
    const auto named = [&](const std::string& name) {
        return *std::find_if(blocks.begin(), blocks.end(),
                             [&](const Block& block) { return block.name == name; });
    };
    EXPECT_EQ(named("Basic Latin").assigned, 128);
    EXPECT_EQ(named("Latin Extended-A").first, 0x100U);
    EXPECT_EQ(named("Latin Extended-A").assigned, 128);
    // Counts characters, not the width of the block: 0x370 to 0x3FF spans 144 code points, and
    // unassigned ones such as 0x378 are left out.
    EXPECT_EQ(named("Greek and Coptic").assigned, 135);
    EXPECT_EQ(UnicodeData::blockIndexOf(0x2FE0), -1); // between two blocks
    EXPECT_EQ(UnicodeData::blockIndexOf(0x110000), -1);
}

TEST(UnicodeDataTest, codePointKinds_tellCharactersFromWhatIsNone) {
    EXPECT_EQ(UnicodeData::kind(0x41), CodePointKind::Character);
    EXPECT_EQ(UnicodeData::kind(0x0A), CodePointKind::Control);
    // Controls come in two ranges; this one lies in the second, 0x80 to 0x9F, outside ASCII.
    EXPECT_EQ(UnicodeData::kind(0x85), CodePointKind::Control);
    EXPECT_EQ(UnicodeData::kind(0x378), CodePointKind::Unassigned);
    // The two ends of the surrogate range, 0xD800 and 0xDFFF.
    EXPECT_EQ(UnicodeData::kind(0xD800), CodePointKind::Surrogate);
    EXPECT_EQ(UnicodeData::kind(0xDFFF), CodePointKind::Surrogate);
    // Noncharacters come in two forms: the run from 0xFDD0 to 0xFDEF, and the last two code points
    // of each plane, of which 0x10FFFF is one.
    EXPECT_EQ(UnicodeData::kind(0xFDD0), CodePointKind::Noncharacter);
    EXPECT_EQ(UnicodeData::kind(0x10FFFF), CodePointKind::Noncharacter);
    EXPECT_EQ(UnicodeData::kind(0x110000), CodePointKind::PastUnicode);
}

TEST(UnicodeDataTest, encodingsAndEntities) {
    EXPECT_EQ(utf8Bytes(0x41), "41");
    // The 16 bits of 0x20AC split into 4, 6 and 6: 0010, 000010 and 101100. With the lead 1110 and
    // the continuation marks 10 they become E2, 82 and AC.
    EXPECT_EQ(utf8Bytes(0x20AC), "E2 82 AC");
    EXPECT_EQ(utf8Bytes(0x1F600), "F0 9F 98 80");
    // A surrogate has no UTF-8 form, so a dash stands in place of bytes.
    EXPECT_EQ(utf8Bytes(0xD800), "—");
    EXPECT_EQ(utf16Units(0x20AC), "20AC");
    // 0x1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, are added to 0xD800 and its lower
    // ten, 0x200, to 0xDC00.
    EXPECT_EQ(utf16Units(0x1F600), "D83D DE00");
    EXPECT_EQ(codePointLabel(0x41), "U+0041");
    EXPECT_EQ(codePointLabel(0x1F600), "U+1F600");
    EXPECT_EQ(htmlEntityName(0x20AC), "&euro;");
    EXPECT_EQ(htmlEntityName(0xE9), "&eacute;");
    EXPECT_EQ(htmlEntityName(0x4E00), "");
    EXPECT_EQ(numericEntity(0x20AC), "&#8364;");
}

// One index for all the search tests: it reads every name.
const NameIndex& names() {
    // Built at the first call and held by the static pointer, so the returned reference stays
    // valid for all tests.
    static const std::shared_ptr<const NameIndex> index = NameIndex::build();
    return *index;
}

SearchAnswer searchAll(const std::string& text) {
    return searchCharacters(
        text, &names(), [](char32_t) { return true; }, 50);
}

TEST(CharacterSearchTest, index_holdsEveryNamedCharacter) { EXPECT_GT(names().size(), 140000U); }

TEST(CharacterSearchTest, inputs_findTheirCharacterFirst) {
    // Words may come in either order and case. A code point may be written in several hexadecimal
    // ways, as a decimal or hexadecimal entity, or as the character itself with spaces around it.
    const struct {
        const char* text;
        char32_t first;
    } inputs[] = {
        {"euro", 0x20AC},        {"e acute small", 0xE9},
        {"small e acute", 0xE9}, {"LATIN SMALL LETTER E WITH ACUTE", 0xE9},
        {"U+20AC", 0x20AC},      {"u+20ac", 0x20AC},
        {"20ac", 0x20AC},        {"0x20AC", 0x20AC},
        {"&#8364;", 0x20AC},     {"&#x20AC;", 0x20AC},
        {"€", 0x20AC},           {"  €  ", 0x20AC},
        {"grinning", 0x1F600},   {"😀", 0x1F600},
        {"4e00", 0x4E00},        {"alpha greek small", 0x3B1},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.text);
        const SearchAnswer answer = searchAll(input.text);
        // front() of an empty vector is undefined, so an empty answer has to end the test here.
        ASSERT_FALSE(answer.codePoints.empty());
        EXPECT_EQ(answer.codePoints.front(), input.first);
    }
}

TEST(CharacterSearchTest, codePointsThatAreNoCharacters_areNamed) {
    // A code point can be listed and still carry a note. 57343 is 0xDFFF, the last surrogate.
    // 0xFFFFFFFF still fits 32 bits and is reported as past the end, while the nine digits of
    // U+123456789 do not fit and are answered like an unknown word.
    const struct {
        const char* text;
        const char* note;
        bool listed;
    } inputs[] = {
        {"U+D800", "surrogate", true},          {"&#57343;", "surrogate", true},
        {"U+FFFE", "noncharacter", true},       {"U+10FFFF", "noncharacter", true},
        {"U+0378", "not assigned", true},       {"U+110000", "past U+10FFFF", false},
        {"0xFFFFFFFF", "past U+10FFFF", false}, {"U+123456789", "No character", false},
        {"zzqqxw", "No character", false},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.text);
        const SearchAnswer answer = searchAll(input.text);
        EXPECT_NE(answer.note.find(input.note), std::string::npos) << answer.note;
        EXPECT_EQ(!answer.codePoints.empty(), input.listed);
    }
}

TEST(CharacterSearchTest, restricted_keepsOnlyTheFamilysCharactersFoundByName) {
    // Stands for a font family that holds nothing but U+0061.
    const auto onlyLowerA = [](char32_t codePoint) { return codePoint == 0x61; };
    const SearchAnswer byName = searchCharacters("latin small letter a", &names(), onlyLowerA, 50);
    EXPECT_EQ(byName.codePoints, std::vector<char32_t>{0x61});
    // The name exists but the filter drops its character, and the note has to tell this apart from
    // a text that matches no name.
    const SearchAnswer elsewhere = searchCharacters("euro sign", &names(), onlyLowerA, 50);
    EXPECT_TRUE(elsewhere.codePoints.empty());
    EXPECT_NE(elsewhere.note.find("none of them here"), std::string::npos) << elsewhere.note;
    // A code point asked for by itself is found whatever the font holds.
    const SearchAnswer byCodePoint = searchCharacters("U+20AC", &names(), onlyLowerA, 50);
    EXPECT_EQ(byCodePoint.codePoints, std::vector<char32_t>{0x20AC});
}

TEST(CharacterSearchTest, withoutIndex_answersCodePointsAndSaysNamesArePending) {
    // A null index means the names cannot be searched yet. The flag lets a caller tell that from a
    // search that found nothing.
    const SearchAnswer answer = searchCharacters(
        "euro", nullptr, [](char32_t) { return true; }, 50);
    EXPECT_TRUE(answer.namesPending);
    EXPECT_TRUE(answer.codePoints.empty());
    EXPECT_EQ(searchCharacters(
                  "U+20AC", nullptr, [](char32_t) { return true; }, 50)
                  .codePoints.front(),
              0x20ACU);
}

TEST(CharacterSearchTest, hugeText_isCutAndAnswered) {
    // A single word of 1048576 bytes, which no name contains.
    const SearchAnswer letters = searchAll(std::string(1 << 20, 'a'));
    EXPECT_TRUE(letters.codePoints.empty());
    std::string words;
    for (int word = 0; word < 100000; ++word)
        words += "letter ";
    EXPECT_FALSE(searchAll(words).codePoints.empty());
    // Half a character at the cut, and bytes that are no UTF-8 at all.
    EXPECT_NO_THROW(searchAll(std::string(MaxSearchBytes - 1, 'x') + "€"));
    // 0xFF and 0xFE never occur in UTF-8, and 0x80 may only continue a character, never start one.
    EXPECT_NO_THROW(searchAll("\xff\xfe\x80"));
}

} // namespace

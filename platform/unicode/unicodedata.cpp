/*
 * Answers questions about single code points from ICU's property data and writes them in the
 * notations a user may want: label, UTF-8 bytes, UTF-16 units and HTML entities. The block list is
 * the one thing kept: it is read on first use and shared by later calls, while the other answers
 * are worked out at each call. Block lookups depend on that list being in ascending order, which
 * the way it is read provides. Values past the end of Unicode are turned away where a conversion
 * could not take them.
 */
#include "platform/unicode/unicodedata.h"

#include <libxml/HTMLparser.h>
#include <unicode/uchar.h>
#include <unicode/ucpmap.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>

namespace ovalith::unicode {

namespace {

// ICU's long names of property values join their words with underscores ("Latin_Extended_A",
// "Greek_And_Coptic"); Unicode writes them as "Latin Extended-A" and "Greek and Coptic": a single
// letter or digit joins the word before it with a hyphen (but an extension keeps its blank), and
// the small words are in lower case.
std::string readableName(const char* propertyName) {
    // "Latin_Extended_A" splits in three, and the lone "A" after "Extended" joins with a hyphen;
    // in "Ideographs_Extension_B" the word before is "Extension", so a blank is used. A null name
    // gives an empty string.
    std::vector<std::string> words;
    std::stringstream stream(propertyName ? propertyName : "");
    for (std::string word; std::getline(stream, word, '_');)
        words.push_back(word);
    std::string name;
    for (std::size_t index = 0; index < words.size(); ++index) {
        std::string word = words[index];
        if (index > 0 && (word == "And" || word == "For" || word == "Of"))
            word[0] = static_cast<char>(word[0] - 'A' + 'a');
        const bool joins = index > 0 && word.size() == 1 && words[index - 1] != "Extension";
        if (index > 0)
            name += joins ? "-" : " ";
        name += word;
    }
    return name;
}

// Works in two passes: the first makes the blocks from the runs of the block property, the second
// adds up their assigned code points. If the second map cannot be had, the blocks are returned
// with counts of 0.
std::vector<Block> readBlocks() {
    std::vector<Block> blocks;
    UErrorCode error = U_ZERO_ERROR;
    const UCPMap* map = u_getIntPropertyMap(UCHAR_BLOCK, &error);
    if (U_FAILURE(error))
        return blocks;
    UChar32 start = 0;
    uint32_t value = 0;
    while (start <= static_cast<UChar32>(LastCodePoint)) {
        // Gives the last code point of the run that shares the value at `start`, so the loop steps
        // by runs and not by single code points.
        const UChar32 end = ucpmap_getRange(map, start, UCPMAP_RANGE_NORMAL, 0, nullptr, nullptr, &value);
        if (end < 0)
            break;
        // Stretches outside any block are left out, so the list can have gaps between neighbours.
        if (value != UBLOCK_NO_BLOCK) {
            const auto id = static_cast<int>(value);
            blocks.push_back({id, static_cast<char32_t>(start), static_cast<char32_t>(end),
                              readableName(u_getPropertyValueName(UCHAR_BLOCK, id, U_LONG_PROPERTY_NAME)), 0});
        }
        start = end + 1;
    }
    // The assigned code points, counted by the ranges of one general category each.
    const UCPMap* categories = u_getIntPropertyMap(UCHAR_GENERAL_CATEGORY, &error);
    if (U_FAILURE(error))
        return blocks;
    start = 0;
    while (start <= static_cast<UChar32>(LastCodePoint)) {
        const UChar32 end =
            ucpmap_getRange(categories, start, UCPMAP_RANGE_NORMAL, 0, nullptr, nullptr, &value);
        if (end < 0)
            break;
        // Every other category counts as assigned, including control codes, surrogates and private
        // use.
        if (value != U_UNASSIGNED) {
            // Finds the first block beginning after the run's start; the block before it may still
            // contain that start, hence the step back.
            auto block = std::upper_bound(blocks.begin(), blocks.end(), static_cast<char32_t>(start),
                                          [](char32_t at, const Block& b) { return at < b.first; });
            if (block != blocks.begin())
                --block;
            // One run can cross several blocks, and each gets only its overlap: a run 0170 to 0190
            // adds 16 to a block ending at 017F.
            for (; block != blocks.end() && block->first <= static_cast<char32_t>(end); ++block) {
                const char32_t from = std::max(block->first, static_cast<char32_t>(start));
                const char32_t to = std::min(block->last, static_cast<char32_t>(end));
                // Fails when the block stepped back to ends before the run begins.
                if (from <= to)
                    block->assigned += static_cast<int>(to - from + 1);
            }
        }
        start = end + 1;
    }
    return blocks;
}

// `digits` is the least width, not a limit: with 4, 41 hexadecimal becomes "0041" and 1F600 stays
// five digits long.
std::string hex(unsigned value, int digits) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%0*X", digits, value);
    return text.data();
}

} // namespace

const std::vector<Block>& UnicodeData::blocks() {
    // Initialised once, at the first call, even when several threads arrive together.
    static const std::vector<Block> all = readBlocks();
    return all;
}

// The only candidate is the last block beginning at or before the code point. The result is -1
// when there is none or when the code point lies past that block's end, in a gap.
int UnicodeData::blockIndexOf(char32_t codePoint) {
    const std::vector<Block>& all = blocks();
    auto block = std::upper_bound(all.begin(), all.end(), codePoint,
                                  [](char32_t at, const Block& b) { return at < b.first; });
    if (block == all.begin())
        return -1;
    --block;
    return codePoint <= block->last ? static_cast<int>(block - all.begin()) : -1;
}

// Falls back to ICU's extended names for code points without a name of their own, so a line feed
// gives "<control-000A>".
std::string UnicodeData::name(char32_t codePoint) {
    if (codePoint > LastCodePoint)
        return {};
    std::array<char, 128> text{};
    UErrorCode error = U_ZERO_ERROR;
    const auto character = static_cast<UChar32>(codePoint);
    int32_t length = u_charName(character, U_UNICODE_CHAR_NAME, text.data(), text.size(), &error);
    if (U_SUCCESS(error) && length > 0)
        return std::string(text.data(), static_cast<std::size_t>(length));
    // ICU functions return at once when handed a failed code, so it is cleared before the second
    // try.
    error = U_ZERO_ERROR;
    length = u_charName(character, U_EXTENDED_CHAR_NAME, text.data(), text.size(), &error);
    return U_SUCCESS(error) ? std::string(text.data(), static_cast<std::size_t>(length)) : std::string();
}

std::string UnicodeData::scriptName(char32_t codePoint) {
    UErrorCode error = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(codePoint), &error);
    if (U_FAILURE(error))
        return {};
    return readableName(uscript_getName(script));
}

std::string UnicodeData::categoryName(char32_t codePoint) {
    const auto category = static_cast<int>(u_charType(static_cast<UChar32>(codePoint)));
    return readableName(u_getPropertyValueName(UCHAR_GENERAL_CATEGORY, category, U_LONG_PROPERTY_NAME));
}

std::string UnicodeData::categoryCode(char32_t codePoint) {
    const auto category = static_cast<int>(u_charType(static_cast<UChar32>(codePoint)));
    const char* code = u_getPropertyValueName(UCHAR_GENERAL_CATEGORY, category, U_SHORT_PROPERTY_NAME);
    return code ? code : "";
}

bool UnicodeData::isAssigned(char32_t codePoint) {
    return codePoint <= LastCodePoint && u_charType(static_cast<UChar32>(codePoint)) != U_UNASSIGNED;
}

// The order of the tests matters: ICU gives noncharacters the unassigned category, so they must be
// caught before it is looked at, and a surrogate has a category of its own and would otherwise
// pass for a character.
CodePointKind UnicodeData::kind(char32_t codePoint) {
    if (codePoint > LastCodePoint)
        return CodePointKind::PastUnicode;
    const auto character = static_cast<UChar32>(codePoint);
    if (U_IS_SURROGATE(character))
        return CodePointKind::Surrogate;
    if (U_IS_UNICODE_NONCHAR(character))
        return CodePointKind::Noncharacter;
    const int8_t category = u_charType(character);
    if (category == U_CONTROL_CHAR)
        return CodePointKind::Control;
    return category == U_UNASSIGNED ? CodePointKind::Unassigned : CodePointKind::Character;
}

std::string codePointLabel(char32_t codePoint) { return "U+" + hex(codePoint, 4); }

std::string utf8Bytes(char32_t codePoint) {
    // Empty for a surrogate or a value past Unicode, which are shown as a dash.
    const std::string text = utf8Text(codePoint);
    if (text.empty())
        return "—";
    std::string bytes;
    for (const char byte : text) {
        if (!bytes.empty())
            bytes += ' ';
        // Without the cast a byte from 80 up could be negative and widen to eight digits. U+20AC
        // gives "E2 82 AC".
        bytes += hex(static_cast<unsigned char>(byte), 2);
    }
    return bytes;
}

std::string utf16Units(char32_t codePoint) {
    if (codePoint > LastCodePoint)
        return "—";
    // A surrogate also has length 1 here and is shown as its own unit.
    if (U16_LENGTH(codePoint) == 1)
        return hex(codePoint, 4);
    // U+1F600 becomes "D83D DE00".
    return hex(U16_LEAD(codePoint), 4) + ' ' + hex(U16_TRAIL(codePoint), 4);
}

std::string utf8Text(char32_t codePoint) {
    if (codePoint > LastCodePoint || U_IS_SURROGATE(codePoint))
        return {};
    std::array<uint8_t, U8_MAX_LENGTH> bytes{};
    int32_t length = 0;
    // This macro checks nothing, so the test above must come first; it also advances `length` to
    // the number of bytes written.
    U8_APPEND_UNSAFE(bytes.data(), length, codePoint);
    return std::string(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(length));
}

std::string htmlEntityName(char32_t codePoint) {
    // The entry belongs to libxml2's own table and is not freed here. It is null for a code point
    // without a named entity, which gives an empty string.
    const htmlEntityDesc* entity = htmlEntityValueLookup(codePoint);
    std::string name;
    if (entity && entity->name) {
        name += '&';
        name += entity->name;
        name += ';';
    }
    return name;
}

// Written in decimal, so U+20AC gives "&#8364;", a form parseCodePoint reads back.
std::string numericEntity(char32_t codePoint) { return "&#" + std::to_string(codePoint) + ";"; }

} // namespace ovalith::unicode

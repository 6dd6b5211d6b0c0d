#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ovalith::unicode {

constexpr char32_t LastCodePoint = 0x10FFFF;
constexpr char32_t CodePointCount = LastCodePoint + 1;

// A Unicode block: its range, its name as Unicode writes it ("Latin Extended-A") and how many of
// its code points are assigned to characters.
struct Block {
    int id = 0; // ICU's value of the block property
    char32_t first = 0;
    char32_t last = 0;
    std::string name;
    int assigned = 0;
};

// What kind of code point a value is, for the answers a search or a copy gives about it.
enum class CodePointKind {
    Character,    // assigned to a character
    Unassigned,   // not assigned (yet)
    Surrogate,    // U+D800 ... U+DFFF: a half of a UTF-16 pair, no character of its own
    Noncharacter, // U+FDD0 ... U+FDEF and the last two of each plane
    Control,      // a C0 or C1 control code
    PastUnicode,  // above U+10FFFF
};

// Facts about code points, all of them from ICU.
class UnicodeData {
public:
    // Every block in code-point order, each with its count of assigned code points. Built once.
    static const std::vector<Block>& blocks();
    // The index into blocks() of the block holding the code point, or -1 for one in no block.
    static int blockIndexOf(char32_t codePoint);

    // The character's name ("EURO SIGN"); for a control, its alias ("LINE FEED"); for an
    // unnamed code point ICU's label ("<private-use-E000>"); empty past U+10FFFF.
    static std::string name(char32_t codePoint);
    // The script's name ("Latin", "Common"); the general category ("Currency Symbol") and its
    // two-letter code ("Sc").
    static std::string scriptName(char32_t codePoint);
    static std::string categoryName(char32_t codePoint);
    static std::string categoryCode(char32_t codePoint);
    static bool isAssigned(char32_t codePoint);
    static CodePointKind kind(char32_t codePoint);
};

// "U+20AC", with at least four hexadecimal digits.
std::string codePointLabel(char32_t codePoint);
// The UTF-8 bytes ("E2 82 AC") and UTF-16 units ("20AC", "D83D DE00") of a code point; a
// surrogate has no UTF-8 form and gives "—" there.
std::string utf8Bytes(char32_t codePoint);
std::string utf16Units(char32_t codePoint);
// The character as UTF-8 text; empty for a surrogate or a value past U+10FFFF.
std::string utf8Text(char32_t codePoint);
// The HTML entity of the character: its name where HTML 4 gives one ("&euro;"), else empty.
std::string htmlEntityName(char32_t codePoint);
// The numeric character reference, "&#8364;".
std::string numericEntity(char32_t codePoint);

} // namespace ovalith::unicode

/*
 * Turns what a user typed into a list of code points by trying three readings of it in turn: a
 * written code point, the characters themselves, and words of character names. searchCharacters
 * drives this and puts every hit through one duplicate check, so the order of the readings is the
 * order of the answer. Notes explain a code point that is no ordinary character, or a search that
 * found nothing.
 */
#include "platform/unicode/charactersearch.h"

#include "platform/unicode/unicodedata.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace ovalith::unicode {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t at = 0; at < prefix.size(); ++at) {
        if (std::tolower(static_cast<unsigned char>(text[at])) != prefix[at])
            return false;
    }
    return true;
}

// The whole text as a number in the base, of at most `maxDigits` digits.
std::optional<std::uint32_t> number(std::string_view digits, int base, std::size_t minDigits,
                                    std::size_t maxDigits) {
    if (digits.size() < minDigits || digits.size() > maxDigits)
        return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // from_chars stops at the first character that is no digit of the base, so "20ag" parses as
    // 20a but is refused here for its leftover "g".
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// The code points of UTF-8 text; a byte that is no part of a character gives none.
std::vector<char32_t> codePointsOf(std::string_view text) {
    std::vector<char32_t> codePoints;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t at = 0; at < length;) {
        UChar32 codePoint = 0;
        // U8_NEXT moves `at` past what it read and gives a negative value for an ill-formed
        // sequence, so the loop always advances.
        U8_NEXT(bytes, at, length, codePoint);
        if (codePoint >= 0)
            codePoints.push_back(static_cast<char32_t>(codePoint));
    }
    return codePoints;
}

bool plainAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string noteFor(std::uint32_t value) {
    // Tested before the cast, as the parsed number may be any 32-bit value.
    if (value > LastCodePoint)
        return "There is no code point past U+10FFFF";
    const auto codePoint = static_cast<char32_t>(value);
    switch (UnicodeData::kind(codePoint)) {
    case CodePointKind::Surrogate:
        return codePointLabel(codePoint) + " is a surrogate, one half of a UTF-16 pair, not a character";
    case CodePointKind::Noncharacter:
        return codePointLabel(codePoint) + " is a noncharacter, never used for a character";
    case CodePointKind::Unassigned:
        return codePointLabel(codePoint) + " is not assigned to a character";
    case CodePointKind::Control:
        return codePointLabel(codePoint) + " is a control code";
    default:
        return {};
    }
}

} // namespace

std::optional<std::uint32_t> parseCodePoint(std::string_view text) {
    text = trimmed(text);
    // Eight hexadecimal digits reach past U+10FFFF without overflowing 32 bits.
    constexpr std::size_t MaxHexDigits = 8;
    // The largest nine-digit number, 999999999, still fits in 32 bits.
    constexpr std::size_t MaxDecimalDigits = 9;
    if (startsWithIgnoringCase(text, "u+") || startsWithIgnoringCase(text, "0x"))
        return number(text.substr(2), 16, 1, MaxHexDigits);
    if (startsWithIgnoringCase(text, "&#")) {
        std::string_view digits = text.substr(2);
        // The closing semicolon may be missing: "&#8364" reads the same as "&#8364;".
        if (!digits.empty() && digits.back() == ';')
            digits.remove_suffix(1);
        if (startsWithIgnoringCase(digits, "x"))
            return number(digits.substr(1), 16, 1, MaxHexDigits);
        return number(digits, 10, 1, MaxDecimalDigits);
    }
    // Bare digits need at least four, so short words such as "bed" are left to the name search.
    // "face" is read as U+FACE and searched as a name too.
    return number(text, 16, 4, MaxHexDigits);
}

SearchAnswer searchCharacters(std::string_view text, const NameIndex* index,
                              const std::function<bool(char32_t)>& keep, std::size_t limit) {
    // The cut counts bytes and may split a character at the end; codePointsOf then drops the
    // broken piece.
    text = trimmed(text.substr(0, MaxSearchBytes));
    SearchAnswer answer;
    if (text.empty())
        return answer;
    std::vector<char32_t>& found = answer.codePoints;
    // Keeps the first place of a code point that several readings give, such as a character asked
    // for by number and found again by name.
    const auto add = [&](char32_t codePoint) {
        if (std::find(found.begin(), found.end(), codePoint) == found.end())
            found.push_back(codePoint);
    };
    if (const std::optional<std::uint32_t> value = parseCodePoint(text)) {
        // The note does not keep the code point out: a surrogate is both explained and listed,
        // while a value past the last code point gives the note alone.
        answer.note = noteFor(*value);
        if (*value <= LastCodePoint)
            add(static_cast<char32_t>(*value));
    }
    const std::vector<char32_t> characters = codePointsOf(text);
    // A single character stands for itself, also a letter ("e"), which is found by name too.
    if (characters.size() == 1)
        add(characters.front());
    // Text with any character outside ASCII is taken as pasted characters and never as name words,
    // so it is answered without the index.
    if (!plainAscii(text)) {
        for (char32_t character : characters) {
            if (found.size() >= limit)
                break;
            add(character);
        }
        return answer;
    }
    // What was asked for directly does not use up the limit: with one such code point and a limit
    // of 100, up to 101 can be returned.
    const std::size_t asked = found.size();
    // What was found so far is still returned, and the flag tells the caller that a search with an
    // index could add more.
    if (!index) {
        answer.namesPending = true;
        return answer;
    }
    const std::vector<char32_t> named = index->find(text);
    for (char32_t codePoint : named) {
        if (found.size() >= asked + limit)
            break;
        if (keep(codePoint))
            add(codePoint);
    }
    // An earlier note wins: "110000" keeps the one about the end of Unicode instead of being told
    // that no name matches.
    if (found.empty() && answer.note.empty())
        answer.note = named.empty() ? "No character's name holds these words"
                                    : std::to_string(named.size()) + " characters of Unicode have such names, none of them here";
    return answer;
}

} // namespace ovalith::unicode

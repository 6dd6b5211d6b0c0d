#pragma once

#include "platform/unicode/nameindex.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ovalith::unicode {

// A code point written as "U+20AC", "0x20AC", "&#8364;", "&#x20AC;" or bare hexadecimal of four
// to eight digits ("20ac"); values past U+10FFFF are given back as they are, for the answer to
// name them. Blanks around the text do not count.
std::optional<std::uint32_t> parseCodePoint(std::string_view text);

// What a search found: the code points, the closest first, and a note to show with them when
// the text asked for something that is no character or found nothing.
struct SearchAnswer {
    std::vector<char32_t> codePoints;
    std::string note;
    bool namesPending = false; // the names were not searched: the index is not built yet
};

// Searches a UTF-8 text: a code point in any of the forms above, the characters themselves
// (pasted or typed, when they are not plain ASCII words), and name words in any order. A code
// point or character asked for by itself comes first and is kept whatever `keep` says; the
// characters found by name are only those `keep` accepts, at most `limit` of them. Without an
// index the names are not searched.
SearchAnswer searchCharacters(std::string_view text, const NameIndex* index,
                              const std::function<bool(char32_t)>& keep, std::size_t limit);

// The search text cut to what a search reads of it.
constexpr std::size_t MaxSearchBytes = 256;

} // namespace ovalith::unicode

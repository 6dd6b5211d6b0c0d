#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ovalith::unicode {

// Every named code point of Unicode by the words of its name, for finding characters by words in
// any order. Words are what the names hold between blanks and hyphens; a word of a search matches
// a name's word it begins ("acu" finds "ACUTE").
class NameIndex {
public:
    // Reads every name ICU knows; takes a few tens of milliseconds, so callers build it away from
    // the window's thread.
    static std::shared_ptr<const NameIndex> build();

    std::size_t size() const { return m_entries.size(); }

    // The code points whose names hold a match for every word, the closest first: those whose names
    // hold more of the words whole, then the shorter names. `words` is ASCII; case does not matter.
    std::vector<char32_t> find(std::string_view words) const;

private:
    struct Entry {
        char32_t codePoint;
        std::uint32_t firstWord; // into m_entryWords
        std::uint16_t nameLength;
        std::uint16_t wordCount;
    };
    struct WordRange {
        std::uint32_t first; // word ids in sorted order: a prefix is one range of them
        std::uint32_t last;  // one past
        std::uint32_t exact; // the id of the whole word, or last when the word is none
    };
    WordRange wordsStartingWith(std::string_view prefix) const;
    bool holds(const Entry& entry, const WordRange& range) const;

    std::string_view word(std::uint32_t id) const {
        return std::string_view(m_text).substr(m_wordStart[id], m_wordStart[id + 1] - m_wordStart[id]);
    }
    std::uint32_t wordCount() const { return static_cast<std::uint32_t>(m_wordStart.size() - 1); }

    std::string m_text;                        // every word once, in sorted order
    std::vector<std::uint32_t> m_wordStart;    // per word id, into m_text; one more at the end
    std::vector<Entry> m_entries;              // in code-point order
    std::vector<std::uint32_t> m_entryWords;   // each entry's word ids
    std::vector<std::uint32_t> m_postingStart; // per word id, into m_postings; one more at the end
    std::vector<std::uint32_t> m_postings;     // entry indexes, per word
};

} // namespace ovalith::unicode

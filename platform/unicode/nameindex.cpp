/*
 * Builds and searches an inverted index from the words of character names to the characters. build
 * collects the names from ICU, numbers the distinct words in sorted order and lists for each word
 * the entries that hold it. find turns each search word into a range of word ids, takes its
 * candidates from the range with the fewest postings, checks them against the other ranges and
 * ranks what is left. Sorted ids are what both halves rest on, as they make a prefix one unbroken
 * range.
 */
#include "platform/unicode/nameindex.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cctype>
#include <numeric>
#include <unordered_map>

namespace ovalith::unicode {

namespace {

// Bounds the work of one search; find ignores the words after the sixteenth.
constexpr std::size_t MaxSearchWords = 16;

template <typename Visit> void forEachWord(std::string_view text, Visit visit) {
    std::size_t start = 0;
    // Runs one step past the end so that the last word is visited too; the end is tested first, so
    // text[at] is not read there. Neighbouring separators give no empty word.
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == ' ' || text[at] == '-') {
            if (at > start)
                visit(text.substr(start, at - start));
            start = at + 1;
        }
    }
}

// Places are kept as offsets, not pointers, because the string may move while it grows.
struct Collected {
    std::string names;
    std::vector<std::pair<char32_t, std::pair<std::uint32_t, std::uint32_t>>> entries; // offset, length
};

UBool collectName(void* context, UChar32 codePoint, UCharNameChoice, const char* name, int32_t length) {
    auto* collected = static_cast<Collected*>(context);
    collected->entries.push_back(
        {static_cast<char32_t>(codePoint),
         {static_cast<std::uint32_t>(collected->names.size()), static_cast<std::uint32_t>(length)}});
    collected->names.append(name, static_cast<std::size_t>(length));
    // A true result makes ICU go on to the next name.
    return true;
}

} // namespace

std::shared_ptr<const NameIndex> NameIndex::build() {
    Collected collected;
    collected.names.reserve(4 << 20);
    collected.entries.reserve(160000);
    UErrorCode error = U_ZERO_ERROR;
    // The limit is exclusive, hence the one added to the last code point.
    u_enumCharNames(0, UCHAR_MAX_VALUE + 1, collectName, &collected, U_UNICODE_CHAR_NAME, &error);

    auto index = std::make_shared<NameIndex>();
    // Each distinct word once, then sorted, so that the words a prefix begins are one range of ids.
    std::unordered_map<std::string_view, std::uint32_t> firstIds;
    firstIds.reserve(1 << 18);
    std::vector<std::string_view> words;
    std::vector<std::uint32_t> entryWords;
    entryWords.reserve(collected.entries.size() * 4);
    index->m_entries.reserve(collected.entries.size());
    for (const auto& [codePoint, place] : collected.entries) {
        // The views point into collected.names, which no longer changes, so they hold until build
        // returns. The index itself keeps copies in m_text.
        const std::string_view name(collected.names.data() + place.first, place.second);
        const auto first = static_cast<std::uint32_t>(entryWords.size());
        forEachWord(name, [&](std::string_view word) {
            // A new word gets the next free id, and a repeated one gives back the id it already
            // has. These ids follow the order of first meeting and are renumbered below.
            const auto [found, added] = firstIds.try_emplace(word, static_cast<std::uint32_t>(words.size()));
            if (added)
                words.push_back(word);
            entryWords.push_back(found->second);
        });
        index->m_entries.push_back({codePoint, first, static_cast<std::uint16_t>(name.size()),
                                    static_cast<std::uint16_t>(entryWords.size() - first)});
    }
    std::vector<std::uint32_t> order(words.size());
    std::iota(order.begin(), order.end(), 0U);
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return words[a] < words[b]; });
    // The inverse of `order`: from a first-met id to its sorted place. For LATIN, SMALL, ACUTE met
    // as 0, 1, 2, order is 2, 0, 1 and sortedId is 1, 2, 0.
    std::vector<std::uint32_t> sortedId(words.size());
    std::size_t textSize = 0;
    for (std::uint32_t id : order)
        textSize += words[id].size();
    index->m_text.reserve(textSize);
    for (std::uint32_t place = 0; place < order.size(); ++place) {
        sortedId[order[place]] = place;
        index->m_text.append(words[order[place]]);
    }
    index->m_wordStart.reserve(order.size() + 1);
    std::uint32_t offset = 0;
    for (std::uint32_t id : order) {
        index->m_wordStart.push_back(offset);
        offset += static_cast<std::uint32_t>(words[id].size());
    }
    // The closing offset gives the last word its length, and wordCount relies on there being
    // exactly one extra element.
    index->m_wordStart.push_back(offset);
    for (std::uint32_t& id : entryWords)
        id = sortedId[id];
    index->m_entryWords = std::move(entryWords);

    // The entries of each word, counted first and then placed.
    index->m_postingStart.assign(index->wordCount() + 1, 0);
    // Counting one slot further on makes the running sum give each word's start: counts of 2, 0
    // and 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
    for (std::uint32_t id : index->m_entryWords)
        ++index->m_postingStart[id + 1];
    std::partial_sum(index->m_postingStart.begin(), index->m_postingStart.end(), index->m_postingStart.begin());
    index->m_postings.resize(index->m_entryWords.size());
    // The next free slot of each word. A separate copy, as m_postingStart must keep the starts.
    std::vector<std::uint32_t> next(index->m_postingStart.begin(), index->m_postingStart.end() - 1);
    // Entries are taken in ascending order, so each word's postings ascend too. A name that
    // repeats a word is listed under it once per repeat.
    for (std::uint32_t entry = 0; entry < index->m_entries.size(); ++entry) {
        const Entry& e = index->m_entries[entry];
        for (std::uint32_t word = e.firstWord; word < e.firstWord + e.wordCount; ++word)
            index->m_postings[next[index->m_entryWords[word]]++] = entry;
    }
    return index;
}

// Two binary searches over the sorted words: the first word not before the prefix, then the
// first after it that does not begin with it.
NameIndex::WordRange NameIndex::wordsStartingWith(std::string_view prefix) const {
    // `before` must hold for a leading stretch of the words from `from` on and for none after it;
    // otherwise the halving could settle on a wrong place.
    const auto firstWhere = [this](std::uint32_t from, auto before) {
        std::uint32_t low = from;
        std::uint32_t high = wordCount();
        while (low < high) {
            const std::uint32_t middle = low + (high - low) / 2;
            if (before(word(middle)))
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    };
    const std::uint32_t first = firstWhere(0, [&](std::string_view word) { return word < prefix; });
    const std::uint32_t last =
        firstWhere(first, [&](std::string_view word) { return word.substr(0, prefix.size()) == prefix; });
    // A word sorts ahead of all longer words that begin with it, so only the first of the range
    // can be the whole word. An empty range has no word to compare.
    const bool whole = first != last && word(first) == prefix;
    return {first, last, whole ? first : last};
}

bool NameIndex::holds(const Entry& entry, const WordRange& range) const {
    for (std::uint32_t word = entry.firstWord; word < entry.firstWord + entry.wordCount; ++word) {
        const std::uint32_t id = m_entryWords[word];
        if (id >= range.first && id < range.last)
            return true;
    }
    return false;
}

// Each search word must match some word of the name, in any position. Text without words finds
// nothing, and a word that begins no known word has an empty range, which empties the whole
// result.
std::vector<char32_t> NameIndex::find(std::string_view text) const {
    std::vector<std::string> words;
    forEachWord(text, [&](std::string_view word) {
        if (words.size() >= MaxSearchWords)
            return;
        std::string upper(word);
        // The indexed names are in capitals and are compared byte by byte, so the search words
        // must be too.
        for (char& letter : upper)
            letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        words.push_back(upper);
    });
    if (words.empty())
        return {};
    std::vector<WordRange> ranges;
    for (const std::string& word : words)
        ranges.push_back(wordsStartingWith(word));
    // The candidates come from the word with the fewest entries; the other words check them.
    const auto count = [&](const WordRange& range) {
        // Postings of neighbouring ids lie side by side, so two starts give the count for the
        // whole range without walking it.
        return m_postingStart[range.last] - m_postingStart[range.first];
    };
    const auto narrowest = std::min_element(ranges.begin(), ranges.end(),
                                            [&](const auto& a, const auto& b) { return count(a) < count(b); });
    std::vector<std::uint32_t> candidates(m_postings.begin() + m_postingStart[narrowest->first],
                                          m_postings.begin() + m_postingStart[narrowest->last]);
    // One name can hold several words of the range, or one word twice, and then appears more than
    // once. Sorting brings the repeats together for unique and restores code-point order.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

    struct Found {
        char32_t codePoint;
        int wholeWords;
        int nameLength;
    };
    std::vector<Found> found;
    for (std::uint32_t candidate : candidates) {
        const Entry& entry = m_entries[candidate];
        int whole = 0;
        bool all = true;
        for (const WordRange& range : ranges) {
            // The candidates came from the narrowest range and need no check against it. It is
            // told apart by address, since two search words can give equal ranges.
            if (&range != &*narrowest && !holds(entry, range)) {
                all = false;
                break;
            }
            // Counts the search words found whole, not their occurrences in the name: each adds at
            // most one, through a range of that single id.
            if (range.exact != range.last)
                whole += holds(entry, {range.exact, range.exact + 1, range.exact});
        }
        if (all)
            found.push_back({entry.codePoint, whole, entry.nameLength});
    }
    // A stable sort leaves names equal in both respects in code-point order.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.wholeWords != b.wholeWords)
            return a.wholeWords > b.wholeWords;
        return a.nameLength < b.nameLength;
    });
    std::vector<char32_t> codePoints;
    codePoints.reserve(found.size());
    for (const Found& each : found)
        codePoints.push_back(each.codePoint);
    return codePoints;
}

} // namespace ovalith::unicode

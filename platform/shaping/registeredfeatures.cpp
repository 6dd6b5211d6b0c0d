/*
 * Turns OpenType feature tags into readable names and checks the spelling of tags.
 * registeredFeatureName first tries the two numbered families through numberOf, whose names are
 * built from the number, and then looks the tag up in the sorted table with find. An unknown tag
 * passes through all three steps and ends as an empty text, which callers can take as the sign to
 * use a name of their own. Nothing here changes state, and the table is fixed at compile time.
 */
#include "platform/shaping/facelayout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace ovalith::shaping {

namespace {

// The registered OpenType feature tags and their names, from the feature registry of the OpenType
// format (the numbered ssNN and cvNN tags are made below). HarfBuzz has no such table.
constexpr std::array<std::pair<std::string_view, std::string_view>, 124> Registered{{
    {"aalt", "Access All Alternates"},
    {"abvf", "Above-base Forms"},
    {"abvm", "Above-base Mark Positioning"},
    {"abvs", "Above-base Substitutions"},
    {"afrc", "Alternative Fractions"},
    {"akhn", "Akhand"},
    {"apkn", "Kerning for Alternate Proportional Widths"},
    {"blwf", "Below-base Forms"},
    {"blwm", "Below-base Mark Positioning"},
    {"blws", "Below-base Substitutions"},
    {"c2pc", "Petite Capitals From Capitals"},
    {"c2sc", "Small Capitals From Capitals"},
    {"calt", "Contextual Alternates"},
    {"case", "Case-Sensitive Forms"},
    {"ccmp", "Glyph Composition / Decomposition"},
    {"cfar", "Conjunct Form After Ro"},
    {"chws", "Contextual Half-width Spacing"},
    {"cjct", "Conjunct Forms"},
    {"clig", "Contextual Ligatures"},
    {"cpct", "Centered CJK Punctuation"},
    {"cpsp", "Capital Spacing"},
    {"cswh", "Contextual Swash"},
    {"curs", "Cursive Positioning"},
    {"dist", "Distances"},
    {"dlig", "Discretionary Ligatures"},
    {"dnom", "Denominators"},
    {"dtls", "Dotless Forms"},
    {"expt", "Expert Forms"},
    {"falt", "Final Glyph on Line Alternates"},
    {"fin2", "Terminal Forms #2"},
    {"fin3", "Terminal Forms #3"},
    {"fina", "Terminal Forms"},
    {"flac", "Flattened Accent Forms"},
    {"frac", "Fractions"},
    {"fwid", "Full Widths"},
    {"half", "Half Forms"},
    {"haln", "Halant Forms"},
    {"halt", "Alternate Half Widths"},
    {"hist", "Historical Forms"},
    {"hkna", "Horizontal Kana Alternates"},
    {"hlig", "Historical Ligatures"},
    {"hngl", "Hangul"},
    {"hojo", "Hojo Kanji Forms"},
    {"hwid", "Half Widths"},
    {"init", "Initial Forms"},
    {"isol", "Isolated Forms"},
    {"ital", "Italics"},
    {"jalt", "Justification Alternates"},
    {"jp04", "JIS2004 Forms"},
    {"jp78", "JIS78 Forms"},
    {"jp83", "JIS83 Forms"},
    {"jp90", "JIS90 Forms"},
    {"kern", "Kerning"},
    {"lfbd", "Left Bounds"},
    {"liga", "Standard Ligatures"},
    {"ljmo", "Leading Jamo Forms"},
    {"lnum", "Lining Figures"},
    {"locl", "Localized Forms"},
    {"ltra", "Left-to-right Alternates"},
    {"ltrm", "Left-to-right Mirrored Forms"},
    {"mark", "Mark Positioning"},
    {"med2", "Medial Forms #2"},
    {"medi", "Medial Forms"},
    {"mgrk", "Mathematical Greek"},
    {"mkmk", "Mark to Mark Positioning"},
    {"mset", "Mark Positioning via Substitution"},
    {"nalt", "Alternate Annotation Forms"},
    {"nlck", "NLC Kanji Forms"},
    {"nukt", "Nukta Forms"},
    {"numr", "Numerators"},
    {"onum", "Oldstyle Figures"},
    {"opbd", "Optical Bounds"},
    {"ordn", "Ordinals"},
    {"ornm", "Ornaments"},
    {"palt", "Proportional Alternate Widths"},
    {"pcap", "Petite Capitals"},
    {"pkna", "Proportional Kana"},
    {"pnum", "Proportional Figures"},
    {"pref", "Pre-base Forms"},
    {"pres", "Pre-base Substitutions"},
    {"pstf", "Post-base Forms"},
    {"psts", "Post-base Substitutions"},
    {"pwid", "Proportional Widths"},
    {"qwid", "Quarter Widths"},
    {"rand", "Randomize"},
    {"rclt", "Required Contextual Alternates"},
    {"rkrf", "Rakar Forms"},
    {"rlig", "Required Ligatures"},
    {"rphf", "Reph Form"},
    {"rtbd", "Right Bounds"},
    {"rtla", "Right-to-left Alternates"},
    {"rtlm", "Right-to-left Mirrored Forms"},
    {"ruby", "Ruby Notation Forms"},
    {"rvrn", "Required Variation Alternates"},
    {"salt", "Stylistic Alternates"},
    {"sinf", "Scientific Inferiors"},
    {"size", "Optical Size"},
    {"smcp", "Small Capitals"},
    {"smpl", "Simplified Forms"},
    {"ssty", "Math Script-style Alternates"},
    {"stch", "Stretching Glyph Decomposition"},
    {"subs", "Subscript"},
    {"sups", "Superscript"},
    {"swsh", "Swash"},
    {"titl", "Titling"},
    {"tjmo", "Trailing Jamo Forms"},
    {"tnam", "Traditional Name Forms"},
    {"tnum", "Tabular Figures"},
    {"trad", "Traditional Forms"},
    {"twid", "Third Widths"},
    {"unic", "Unicase"},
    {"valt", "Alternate Vertical Metrics"},
    {"vapk", "Kerning for Alternate Proportional Vertical Metrics"},
    {"vatu", "Vattu Variants"},
    {"vchw", "Vertical Contextual Half-width Spacing"},
    {"vert", "Vertical Alternates"},
    {"vhal", "Alternate Vertical Half Metrics"},
    {"vjmo", "Vowel Jamo Forms"},
    {"vkna", "Vertical Kana Alternates"},
    {"vkrn", "Vertical Kerning"},
    {"vpal", "Proportional Alternate Vertical Metrics"},
    {"vrt2", "Vertical Alternates and Rotation"},
    {"vrtr", "Vertical Alternates for Rotation"},
    {"zero", "Slashed Zero"},
}};

// The number of a numbered tag ("ss07" is 7), or 0.
int numberOf(std::string_view tag, std::string_view prefix, int highest) {
    // The size is tested first, so the characters read after it exist. The casts are needed
    // because isdigit is undefined for a negative char, which a byte above 127 can be. "ssty"
    // starts like a stylistic set but stops here at the "t", and so reaches the table.
    if (tag.size() != 4 || tag.substr(0, 2) != prefix || !std::isdigit(static_cast<unsigned char>(tag[2])) ||
        !std::isdigit(static_cast<unsigned char>(tag[3])))
        return 0;
    const int number = (tag[2] - '0') * 10 + (tag[3] - '0');
    // Zero serves as "no number", so it can never be a valid result: "ss00" gives 0, and so does
    // "ss21" with a highest of 20, while "cv07" gives 7.
    return number >= 1 && number <= highest ? number : 0;
}

// A binary search, so the entries of Registered must stay sorted by tag in byte order, where
// digits come before letters: "fin3" stands before "fina". An entry added out of order could hide
// itself or others. The view returned points at a string literal and stays valid.
std::string_view find(std::string_view tag) {
    const auto found =
        std::lower_bound(Registered.begin(), Registered.end(), tag,
                         [](const auto& entry, std::string_view key) { return entry.first < key; });
    // lower_bound gives the first entry not less than the tag, which need not be the tag itself:
    // "smzz" lands on "ssty" and gives an empty view. A tag past the last entry, such as "zzzz",
    // gives end(), which has to be ruled out before it is read.
    return found != Registered.end() && found->first == tag ? found->second : std::string_view{};
}

} // namespace

// The number is written without its leading zero, so "ss07" becomes "Stylistic Set 7". A numbered
// tag out of range falls through to the table, which has no such entry, and ends as an empty name.
std::string registeredFeatureName(std::string_view tag) {
    if (const int set = numberOf(tag, "ss", 20))
        return "Stylistic Set " + std::to_string(set);
    if (const int variant = numberOf(tag, "cv", 99))
        return "Character Variant " + std::to_string(variant);
    return std::string(find(tag));
}

bool isTag(std::string_view text) {
    // Checks the form only, not whether the tag is registered. Spaces count, so "abc " passes.
    // Bytes of non-ASCII characters fail whether char is signed or not: they are either negative
    // or above the tilde.
    return text.size() == 4 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

} // namespace ovalith::shaping

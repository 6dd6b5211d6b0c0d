#pragma once

#include <cstdint>
#include <string>

namespace ovalith::platform {

// Qt asks fontconfig for the rendering settings of every font engine it creates (one for each
// family, style and pixel size shown) by matching a pattern that names the engine's font file
// against every installed font: about 3 ms with two thousand families, three times for each
// family the font list shows. Once turned on, such a match is made against the fonts of that
// file alone, which gives the same answer: the file is the first thing fontconfig compares, so
// the best match is always one of the file's own fonts, and those keep their order: the installed
// ones first, then those the application added (font files opened for the run), as fontconfig
// compares its two sets. Adding fonts rebuilds the grouping at the next match. Any other match goes
// to fontconfig unchanged. main turns it on before the first font is used. It stays off, and false
// is returned, where fontMatchFrontInPlace() is false.
bool matchFontsByFile(bool on = true);

// Groups the installed fonts by file now rather than at the first match, which may then run on
// another thread while this one does other work.
void prepareMatchesByFile();

// Qt finds the substitute for a family that is not installed by asking fontconfig for every
// installed font in order of preference and then looking each family of that list up in its own
// list of families, one by one: seconds for each such name with twenty thousand families. Once
// turned on, the list fontconfig gives for a family that no font has keeps only the fonts that
// add characters the fonts before them lack (fontconfig's own trimmed list). Qt's choice stays
// the same: it takes the first family of the list it has, and the first font of the list is kept,
// as is, for every character, the first font that has it. The list for an installed family, which
// Qt uses to borrow the glyphs a font lacks, stays whole. main turns it on with the match above;
// like it, it stays off where fontMatchFrontInPlace() is false.
bool trimSubstituteLists(bool on = true);

// Both shortcuts work by defining fontconfig's FcFontMatch and FcFontSort in the executable, in
// front of fontconfig's own, which they call for everything they do not answer. That holds only
// while the executable exports both (the link's dynamic list) and fontconfig's own are found behind
// them; without them every call goes to fontconfig as it would without this file.
bool fontMatchFrontInPlace();

// The matches that reached the front since the start, how many of them were answered by file, and
// the sorts that reached it.
struct MatchCounts {
    std::uint64_t matches = 0;
    std::uint64_t byFile = 0;
    std::uint64_t sorts = 0;
};
MatchCounts matchCounts();

// The family Qt shows for an upright font of a family that no font has: the first of fontconfig's
// list for it. A family that is installed, and one for which fontconfig has nothing, is itself.
std::string substituteFamily(const std::string& family);

} // namespace ovalith::platform

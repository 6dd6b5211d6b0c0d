#pragma once

namespace ovalith::platform {

// Qt asks fontconfig for the rendering settings of every font engine it creates (one for each
// family, style and pixel size shown) by matching a pattern that names the engine's font file
// against every installed font: about 3 ms with two thousand families, three times for each
// family the font list shows. Once turned on, such a match is made against the fonts of that
// file alone, which gives the same answer: the file is the first thing fontconfig compares, so
// the best match is always one of the file's own fonts, and those keep their order. Any other
// match, and any match while the configuration holds fonts the application added, goes to
// fontconfig unchanged. main turns it on before the first font is used.
void matchFontsByFile(bool on = true);

} // namespace ovalith::platform

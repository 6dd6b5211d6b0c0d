#pragma once

#include "platform/fonts/glyphcheck.h"

#include <QString>

#include <memory>

namespace ovalith::platform {

// How many faces a font file holds, from FreeType's reading of its header; the face's index is
// not used.
struct FaceCount {
    long count = 0;
    bool notFont = false; // FreeType knows no format the file is in
    QString error;        // any other failure to open it
};
FaceCount countFaces(const FontFace& file);

// The names and glyphs of one face of a font file, read through FreeType.
struct FaceTables {
    QString error; // empty when the face was read
    long glyphs = 0;
    // The face's own name records, by name id (0 copyright, 5 version, 8 manufacturer, 9 designer,
    // 11 vendor URL, 13 licence, 14 licence URL); empty where the font has none.
    static constexpr int NameIds = 15;
    QString names[NameIds];
    // How many of the given characters the face maps to a glyph of its own.
    int mappedCount = 0;
};

// Reads a face of a file; `characters` are the ones mappedCount counts. A symbol font,
// which maps bytes rather than characters, is asked for the byte codes 0 to 255 instead.
FaceTables readFaceTables(const FontFace& face, const char32_t* characters, int count);

// The FreeType message for an error code, or its number where the library keeps no texts.
QString freeTypeError(int error);

} // namespace ovalith::platform

#pragma once

#include <QString>

#include <memory>

namespace ovalith::platform {

// One face of a font file kept open, asked for the glyphs of characters: their index in the font
// and the name the font gives them.
class FaceGlyphs {
public:
    FaceGlyphs();
    ~FaceGlyphs();
    FaceGlyphs(const FaceGlyphs&) = delete;
    FaceGlyphs& operator=(const FaceGlyphs&) = delete;

    // Opens the face, closing any before; false when FreeType cannot open it.
    bool open(const QString& file, int index);

    struct Glyph {
        unsigned index = 0; // 0: the font maps no glyph to the character
        QString name;       // empty where the font names no glyphs
    };
    Glyph glyphOf(char32_t codePoint) const;
    // Whether the face maps byte codes to symbols rather than characters to glyphs.
    bool isSymbolFont() const;

private:
    struct Face;
    std::unique_ptr<Face> m_face;
};

} // namespace ovalith::platform

#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace ovalith::platform {

// One face of a font file kept open, asked for the glyphs of characters: their index in the font,
// the name the font gives them, and their image at a pixel size, drawn by FreeType from the face
// itself (so never from another font) and kept by no cache.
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
    unsigned glyphIndex(char32_t codePoint) const;
    // Whether the face maps byte codes to symbols rather than characters to glyphs.
    bool isSymbolFont() const;

    // The size the images are drawn at; false when the face has no outlines to scale.
    bool setPixelSize(int pixels);
    int ascent() const;
    int descent() const;
    // A glyph's coverage, one byte a pixel (0 transparent, 255 covered), placed by its offset from
    // the glyph's origin on the baseline (left, and down to its top row: negative above the line),
    // and how far the glyph advances. Empty pixels for a blank glyph or one FreeType cannot draw.
    struct Image {
        std::vector<unsigned char> coverage;
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        int advance = 0;
    };
    // Draws into the image given, whose memory it reuses.
    void render(unsigned glyph, Image& image) const;

private:
    struct Face;
    std::unique_ptr<Face> m_face;
};

} // namespace ovalith::platform

#include "platform/fonts/faceglyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <QFile>

#include <array>

namespace ovalith::platform {

struct FaceGlyphs::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

FaceGlyphs::FaceGlyphs() = default;
FaceGlyphs::~FaceGlyphs() = default;

bool FaceGlyphs::open(const QString& file, int index) {
    m_face.reset();
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0 ||
        FT_New_Face(face->library, QFile::encodeName(file).constData(), index, &face->face) != 0)
        return false;
    // A symbol font has no Unicode map; its own, which maps the private-use code points that
    // fontconfig reports for it, is the first.
    if (FT_Select_Charmap(face->face, FT_ENCODING_UNICODE) != 0 && face->face->num_charmaps > 0)
        FT_Set_Charmap(face->face, face->face->charmaps[0]);
    m_face = std::move(face);
    return true;
}

bool FaceGlyphs::isSymbolFont() const {
    return m_face && m_face->face->charmap && m_face->face->charmap->encoding == FT_ENCODING_MS_SYMBOL;
}

FaceGlyphs::Glyph FaceGlyphs::glyphOf(char32_t codePoint) const {
    Glyph glyph;
    if (!m_face)
        return glyph;
    glyph.index = FT_Get_Char_Index(m_face->face, codePoint);
    // A symbol font's map holds its byte codes, often moved up to U+F000; fontconfig and the
    // platform take the byte codes for characters.
    constexpr char32_t SymbolMapStart = 0xF000;
    if (glyph.index == 0 && isSymbolFont() && codePoint < 0x100)
        glyph.index = FT_Get_Char_Index(m_face->face, SymbolMapStart + codePoint);
    if (glyph.index != 0 && FT_HAS_GLYPH_NAMES(m_face->face)) {
        std::array<char, 128> name{};
        if (FT_Get_Glyph_Name(m_face->face, glyph.index, name.data(), name.size()) == 0)
            glyph.name = QString::fromLatin1(name.data());
    }
    return glyph;
}

} // namespace ovalith::platform

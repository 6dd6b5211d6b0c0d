#include "platform/fonts/faceglyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <QFile>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>

namespace ovalith::platform {

namespace {

// A font file mapped into memory once for all the faces open on it: each face reading the file
// through a mapping of its own would count every page it touches again.
struct MappedFile {
    QFile file;
    const uchar* data = nullptr;
    qint64 size = 0;
};

std::shared_ptr<MappedFile> mappedFile(const QString& path) {
    static std::mutex guard;
    static std::map<QString, std::weak_ptr<MappedFile>> mapped;
    const std::lock_guard lock(guard);
    if (std::shared_ptr<MappedFile> open = mapped[path].lock())
        return open;
    auto file = std::make_shared<MappedFile>();
    file->file.setFileName(path);
    if (!file->file.open(QIODevice::ReadOnly) || file->file.size() == 0)
        return nullptr;
    file->size = file->file.size();
    file->data = file->file.map(0, file->size);
    if (!file->data)
        return nullptr;
    mapped[path] = file;
    return file;
}

} // namespace

struct FaceGlyphs::Face {
    std::shared_ptr<MappedFile> file; // outlives the face, which reads from it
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
    face->file = mappedFile(file);
    if (!face->file || FT_Init_FreeType(&face->library) != 0 ||
        FT_New_Memory_Face(face->library, face->file->data, static_cast<FT_Long>(face->file->size), index,
                           &face->face) != 0)
        return false;
    // A symbol font has no Unicode map; its own, which maps the private-use code points that
    // fontconfig reports for it, is the first.
    if (FT_Select_Charmap(face->face, FT_ENCODING_UNICODE) != 0 && face->face->num_charmaps > 0)
        FT_Set_Charmap(face->face, face->face->charmaps[0]);
    m_face = std::move(face);
    return true;
}

// FreeType may offer a Unicode map of its own making beside a symbol font's map of byte codes.
bool FaceGlyphs::isSymbolFont() const {
    if (!m_face)
        return false;
    for (int index = 0; index < m_face->face->num_charmaps; ++index) {
        if (m_face->face->charmaps[index]->encoding == FT_ENCODING_MS_SYMBOL)
            return true;
    }
    return false;
}

unsigned FaceGlyphs::glyphIndex(char32_t codePoint) const {
    if (!m_face)
        return 0;
    unsigned index = FT_Get_Char_Index(m_face->face, codePoint);
    // A symbol font's map holds its byte codes, often moved up to U+F000; fontconfig and the
    // platform take the byte codes for characters.
    constexpr char32_t SymbolMapStart = 0xF000;
    if (index == 0 && isSymbolFont() && codePoint < 0x100)
        index = FT_Get_Char_Index(m_face->face, SymbolMapStart + codePoint);
    return index;
}

FaceGlyphs::Glyph FaceGlyphs::glyphOf(char32_t codePoint) const {
    Glyph glyph;
    glyph.index = glyphIndex(codePoint);
    if (glyph.index != 0 && FT_HAS_GLYPH_NAMES(m_face->face)) {
        std::array<char, 128> name{};
        if (FT_Get_Glyph_Name(m_face->face, glyph.index, name.data(), name.size()) == 0)
            glyph.name = QString::fromLatin1(name.data());
    }
    return glyph;
}

} // namespace ovalith::platform

namespace ovalith::platform {

bool FaceGlyphs::setPixelSize(int pixels) {
    return m_face && FT_IS_SCALABLE(m_face->face) &&
           FT_Set_Pixel_Sizes(m_face->face, 0, static_cast<FT_UInt>(std::max(1, pixels))) == 0;
}

int FaceGlyphs::ascent() const {
    return m_face ? static_cast<int>(m_face->face->size->metrics.ascender >> 6) : 0;
}

int FaceGlyphs::descent() const {
    return m_face ? static_cast<int>(-(m_face->face->size->metrics.descender >> 6)) : 0;
}

// Drawn as the desktop draws text by default: grey antialiasing, light hinting.
void FaceGlyphs::render(unsigned glyph, Image& image) const {
    image.coverage.clear();
    image.width = image.height = image.left = image.top = image.advance = 0;
    if (!m_face || glyph == 0 || FT_Load_Glyph(m_face->face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER) != 0)
        return;
    const FT_GlyphSlot slot = m_face->face->glyph;
    image.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0)
        return;
    image.width = static_cast<int>(bitmap.width);
    image.height = static_cast<int>(bitmap.rows);
    image.left = slot->bitmap_left;
    image.top = -slot->bitmap_top;
    image.coverage.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (int row = 0; row < image.height; ++row) {
        const unsigned char* from = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy(from, from + image.width,
                  image.coverage.begin() + static_cast<std::ptrdiff_t>(row) * image.width);
    }
}

} // namespace ovalith::platform

#include "platform/fonts/freetypeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <QFile>

#include <array>

namespace ovalith::platform {

namespace {

// One library and one face, released in that order whatever happens between.
class Face {
public:
    Face(const FontFace& face, FT_Long index) {
        m_error = FT_Init_FreeType(&m_library);
        if (m_error)
            return;
        if (!face.bytes.isEmpty())
            m_error = FT_New_Memory_Face(m_library, reinterpret_cast<const FT_Byte*>(face.bytes.constData()),
                                         static_cast<FT_Long>(face.bytes.size()), index, &m_face);
        else
            m_error = FT_New_Face(m_library, QFile::encodeName(face.file).constData(), index, &m_face);
    }
    ~Face() {
        if (m_face)
            FT_Done_Face(m_face);
        if (m_library)
            FT_Done_FreeType(m_library);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    FT_Error error() const { return m_error; }
    FT_Face get() const { return m_face; }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    FT_Error m_error = 0;
};

QString utf16BigEndian(const FT_SfntName& name) {
    QString text;
    text.reserve(static_cast<qsizetype>(name.string_len / 2));
    for (FT_UInt at = 0; at + 1 < name.string_len; at += 2)
        text.append(QChar(static_cast<char16_t>((name.string[at] << 8) | name.string[at + 1])));
    return text;
}

// Mac Roman agrees with ASCII, which is all the old records of these names use in practice.
QString macintosh(const FT_SfntName& name) {
    return QString::fromLatin1(reinterpret_cast<const char*>(name.string),
                               static_cast<qsizetype>(name.string_len));
}

// The preference of a record among those of its name id: US English Windows records first, then
// any Windows or Unicode record, then a Macintosh English one; 0 for records that cannot be read.
int preference(const FT_SfntName& name) {
    if (name.platform_id == TT_PLATFORM_MICROSOFT &&
        (name.encoding_id == TT_MS_ID_UNICODE_CS || name.encoding_id == TT_MS_ID_UCS_4 ||
         name.encoding_id == TT_MS_ID_SYMBOL_CS))
        return name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES ? 4 : 3;
    if (name.platform_id == TT_PLATFORM_APPLE_UNICODE)
        return 2;
    if (name.platform_id == TT_PLATFORM_MACINTOSH && name.encoding_id == TT_MAC_ID_ROMAN &&
        name.language_id == TT_MAC_LANGID_ENGLISH)
        return 1;
    return 0;
}

void readNames(FT_Face face, FaceTables& tables) {
    std::array<int, FaceTables::NameIds> best{};
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt index = 0; index < count; ++index) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, index, &name) != 0 || name.name_id >= best.size())
            continue;
        const int rank = preference(name);
        if (rank <= best[name.name_id])
            continue;
        best[name.name_id] = rank;
        tables.names[name.name_id] = rank == 1 ? macintosh(name) : utf16BigEndian(name);
    }
}

int mappedCount(FT_Face face, const char32_t* characters, int count) {
    int mapped = 0;
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
        for (int index = 0; index < count; ++index)
            mapped += FT_Get_Char_Index(face, characters[index]) != 0;
        return mapped;
    }
    // A symbol font's map holds the bytes, often moved up to U+F000.
    if (FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0) {
        for (FT_ULong code = 0; code < 256; ++code)
            mapped += FT_Get_Char_Index(face, code) != 0 || FT_Get_Char_Index(face, 0xF000 + code) != 0;
    }
    return mapped;
}

} // namespace

QString freeTypeError(int error) {
    // FreeType's own table of its messages, which the library keeps only when built to.
    struct Message {
        int code;
        const char* text;
    };
#undef FTERRORS_H_
#define FT_ERRORDEF(code, value, text) {value, text},
#define FT_ERROR_START_LIST static constexpr Message messages[] = {
#define FT_ERROR_END_LIST                                                                                      \
    }                                                                                                          \
    ;
#include FT_ERRORS_H
    for (const Message& message : messages) {
        if (message.code == error)
            return QString::fromLatin1(message.text);
    }
    return QStringLiteral("FreeType error %1").arg(error);
}

FaceCount countFaces(const FontFace& file) {
    // Index -1 only checks the format and reads how many faces there are.
    const Face face(file, -1);
    FaceCount result;
    if (face.error() == FT_Err_Unknown_File_Format)
        result.notFont = true;
    else if (face.error())
        result.error = freeTypeError(face.error());
    else
        result.count = face.get()->num_faces;
    return result;
}

FaceTables readFaceTables(const FontFace& file, const char32_t* characters, int count) {
    const Face face(file, file.index);
    FaceTables tables;
    if (face.error()) {
        tables.error = freeTypeError(face.error());
        return tables;
    }
    tables.glyphs = face.get()->num_glyphs;
    readNames(face.get(), tables);
    tables.mappedCount = mappedCount(face.get(), characters, count);
    return tables;
}

} // namespace ovalith::platform

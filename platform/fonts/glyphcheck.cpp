#include "platform/fonts/glyphcheck.h"

#include "model/textencoding.h"
#include "platform/fonts/fontfiles.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <list>
#include <memory>

namespace ovalith::platform {

namespace {

// Glyphs are rendered at the size of the character map's letters. Whether an outline can be drawn at
// the sample's sizes its box tells: one reaching further from its origin than this many em is no
// letter but damage, which overflows the rasterizer there.
constexpr FT_UInt CheckPixels = 16;
constexpr long MaxOutlineEm = 10;

class Face {
public:
    Face(FT_Library library, const FontFace& face) : m_bytes(face.bytes) {
        if (!library)
            return;
        if (!face.bytes.isEmpty())
            FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(face.bytes.constData()),
                               static_cast<FT_Long>(face.bytes.size()), face.index, &m_face);
        else
            FT_New_Face(library, QFile::encodeName(face.file).constData(), face.index, &m_face);
        if (m_face && !sizeFace())
            release();
    }
    ~Face() { release(); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    FT_Face get() const { return m_face; }

private:
    // A scalable face at the checking size; a face of bitmaps only at its first size, as Qt
    // picks one of its sizes too.
    bool sizeFace() {
        if (FT_IS_SCALABLE(m_face))
            return FT_Set_Pixel_Sizes(m_face, 0, CheckPixels) == 0;
        return m_face->num_fixed_sizes > 0 && FT_Select_Size(m_face, 0) == 0;
    }
    void release() {
        if (m_face)
            FT_Done_Face(m_face);
        m_face = nullptr;
    }

    // FreeType reads a face in memory from there for as long as it is open.
    QByteArray m_bytes;
    FT_Face m_face = nullptr;
};

// The glyph a character is drawn with: from the Unicode map, or in a symbol font from its symbol
// map, where the bytes may have been moved up to U+F000.
FT_UInt glyphOf(FT_Face face, char32_t character) {
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
        if (const FT_UInt glyph = FT_Get_Char_Index(face, character))
            return glyph;
    }
    if (FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) != 0)
        return 0;
    if (const FT_UInt glyph = FT_Get_Char_Index(face, character))
        return glyph;
    return character < 0x100 ? FT_Get_Char_Index(face, 0xF000 + character) : 0;
}

// Loaded as Qt loads it with the slight hinting desktops set by default and, when that fails,
// without hinting, as Qt tries next; an outline is then rendered, as drawing does.
bool glyphFails(FT_Face face, FT_UInt glyph) {
    const FT_Int32 flags = FT_IS_SCALABLE(face) ? FT_LOAD_DEFAULT : FT_LOAD_DEFAULT | FT_LOAD_COLOR;
    if (FT_Load_Glyph(face, glyph, flags | FT_LOAD_TARGET_LIGHT) != 0 &&
        FT_Load_Glyph(face, glyph, flags | FT_LOAD_NO_HINTING) != 0)
        return true;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    const long limit = MaxOutlineEm * static_cast<long>(face->size->metrics.y_ppem) * 64;
    if (std::max({std::labs(box.xMin), std::labs(box.xMax), std::labs(box.yMin), std::labs(box.yMax)}) > limit)
        return true;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return true;
    return !slot->bitmap.buffer && slot->bitmap.rows > 0 && slot->bitmap.width > 0;
}

void insertSorted(std::vector<char32_t>& into, const std::vector<char32_t>& sortedNew) {
    const auto middle = static_cast<std::ptrdiff_t>(into.size());
    into.insert(into.end(), sortedNew.begin(), sortedNew.end());
    std::inplace_merge(into.begin(), into.begin() + middle, into.end());
}

// A character's place in characterMapCharacters(), or -1.
int mapPlace(char32_t character) {
    if (character >= 0xF000 && character <= 0xF0FF)
        return static_cast<int>(256 + character - 0xF000);
    if (character < 0x100 && (character < 0x80 || character > 0x9F))
        return static_cast<int>(character);
    for (int code = 0x80; code <= 0x9F; ++code) {
        if (windows1252ToUnicode(static_cast<unsigned char>(code)) == character)
            return code;
    }
    return -1;
}

QString faceKey(const FontFace& face) { return face.file + QLatin1Char('\n') + QString::number(face.index); }

class Library {
public:
    Library() {
        if (FT_Init_FreeType(&m_library) != 0)
            m_library = nullptr;
    }
    ~Library() {
        if (m_library)
            FT_Done_FreeType(m_library);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    FT_Library get() const { return m_library; }

private:
    FT_Library m_library = nullptr;
};

} // namespace

// The faces checked last stay open: the sample box and the character map ask about the same face
// one after the other when a family is chosen.
struct GlyphCheck::OpenFaces {
    static constexpr std::size_t Kept = 4;

    const Face& face(const FontFace& face) {
        const QString key = faceKey(face);
        const auto found =
            std::find_if(faces.begin(), faces.end(), [&](const auto& open) { return open.first == key; });
        if (found != faces.end()) {
            faces.splice(faces.begin(), faces, found);
            return *faces.front().second;
        }
        faces.emplace_front(key, std::make_unique<Face>(library.get(), face));
        if (faces.size() > Kept)
            faces.pop_back();
        return *faces.front().second;
    }
    void forget(const QString& prefix) {
        faces.remove_if([&](const auto& open) { return open.first.startsWith(prefix); });
    }

    Library library;
    std::list<std::pair<QString, std::unique_ptr<Face>>> faces;
};

namespace {

// Qt compares family names ignoring case; the index folds the letters of ASCII, which is what
// family names are written in, and is built without turning each into text first.
QByteArray familyKey(QByteArray family) { return family.toLower(); }

int integerOf(FcPattern* font, const char* object, int fallback) {
    int value = fallback;
    FcPatternGetInteger(font, object, 0, &value);
    return value;
}

} // namespace

std::span<const char32_t> characterMapCharacters() {
    static const std::array<char32_t, 512> characters = [] {
        std::array<char32_t, 512> all{};
        for (int code = 0; code < 256; ++code) {
            all[static_cast<std::size_t>(code)] = windows1252ToUnicode(static_cast<unsigned char>(code));
            all[static_cast<std::size_t>(256 + code)] = static_cast<char32_t>(0xF000 + code);
        }
        return all;
    }();
    return characters;
}

GlyphCheck::GlyphCheck() : m_open(std::make_unique<OpenFaces>()) {}

GlyphCheck::~GlyphCheck() = default;

GlyphCheck& GlyphCheck::shared() {
    static GlyphCheck check;
    // Fonts added or removed may leave as many as there were, other ones.
    static const bool watching = [] {
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp,
                             [] { check.m_indexedApplicationFonts = -1; });
        return true;
    }();
    (void)watching;
    return check;
}

std::vector<char32_t> GlyphCheck::failing(const FontFace& face, std::span<const char32_t> characters) {
    std::vector<char32_t> asked(characters.begin(), characters.end());
    std::sort(asked.begin(), asked.end());
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    // Bytes Qt holds that are not known here yet (while a file is being added) cannot be read:
    // for now nothing of them is drawn.
    if (face.bytes.isEmpty() && face.file.startsWith(QLatin1String(":qmemoryfonts/")))
        return asked;
    Answers& answers = m_answers[faceKey(face)];
    std::vector<char32_t> unchecked;
    for (const char32_t character : asked) {
        const int place = mapPlace(character);
        if (place >= 0
                ? !answers.mapChecked[static_cast<std::size_t>(place)]
                : !std::binary_search(answers.otherChecked.begin(), answers.otherChecked.end(), character))
            unchecked.push_back(character);
    }
    if (!unchecked.empty()) {
        const Face& opened = m_open->face(face);
        std::vector<char32_t> failed;
        if (!opened.get()) {
            failed = unchecked;
        } else {
            // Characters the face lacks share its glyph 0, which is loaded once.
            QHash<FT_UInt, bool> glyphs;
            for (const char32_t character : unchecked) {
                const FT_UInt glyph = glyphOf(opened.get(), character);
                auto known = glyphs.constFind(glyph);
                if (known == glyphs.cend())
                    known = glyphs.insert(glyph, glyphFails(opened.get(), glyph));
                if (*known)
                    failed.push_back(character);
            }
        }
        std::vector<char32_t> others;
        for (const char32_t character : unchecked) {
            const int place = mapPlace(character);
            if (place >= 0)
                answers.mapChecked.set(static_cast<std::size_t>(place));
            else
                others.push_back(character);
        }
        insertSorted(answers.otherChecked, others);
        insertSorted(answers.failing, failed);
    }
    std::vector<char32_t> result;
    std::set_intersection(asked.begin(), asked.end(), answers.failing.begin(), answers.failing.end(),
                          std::back_inserter(result));
    return result;
}

void GlyphCheck::forgetFile(const QString& file) {
    const QString prefix = file + QLatin1Char('\n');
    for (auto answers = m_answers.begin(); answers != m_answers.end();)
        answers = answers.key().startsWith(prefix) ? m_answers.erase(answers) : std::next(answers);
    m_open->forget(prefix);
    m_indexedApplicationFonts = -1;
}

void GlyphCheck::indexFaces() {
    FcFontSet* system = FcConfigGetFonts(nullptr, FcSetSystem);
    FcFontSet* application = FcConfigGetFonts(nullptr, FcSetApplication);
    const int systemFonts = system ? system->nfont : 0;
    const int applicationFonts = application ? application->nfont : 0;
    if (systemFonts == m_indexedSystemFonts && applicationFonts == m_indexedApplicationFonts)
        return;
    m_families.clear();
    m_families.reserve(systemFonts + applicationFonts);
    for (FcFontSet* set : {system, application}) {
        for (int index = 0; set && index < set->nfont; ++index) {
            FcPattern* font = set->fonts[index];
            FcChar8* file = nullptr;
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
                continue;
            IndexedFace face;
            face.file = QByteArray(reinterpret_cast<const char*>(file));
            face.index = integerOf(font, FC_INDEX, 0) & 0xFFFF;
            face.weight = integerOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
            face.slant = integerOf(font, FC_SLANT, FC_SLANT_ROMAN);
            face.width = integerOf(font, FC_WIDTH, FC_WIDTH_NORMAL);
            face.opened = face.file.startsWith(":qmemoryfonts/");
            FcChar8* family = nullptr;
            for (int name = 0; FcPatternGetString(font, FC_FAMILY, name, &family) == FcResultMatch; ++name)
                m_families[familyKey(reinterpret_cast<const char*>(family))].push_back(face);
        }
    }
    m_indexedSystemFonts = systemFonts;
    m_indexedApplicationFonts = applicationFonts;
}

std::vector<FontFace> GlyphCheck::drawnFaces(const QString& family, bool bold, bool italic) {
    indexFaces();
    const auto found = m_families.constFind(familyKey(family.toUtf8()));
    if (found == m_families.cend())
        return {};
    const int weight = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    const auto distance = [&](const IndexedFace& face) {
        return std::abs(face.weight - weight) + std::abs(face.width - FC_WIDTH_NORMAL) +
               ((face.slant != FC_SLANT_ROMAN) != italic ? 1000 : 0);
    };
    int closest = distance(found->front());
    for (const IndexedFace& face : *found)
        closest = std::min(closest, distance(face));
    // Of the faces of a style, Qt keeps the one added last: an opened file's.
    const bool opened = std::any_of(found->begin(), found->end(), [&](const IndexedFace& face) {
        return face.opened && distance(face) == closest;
    });
    std::vector<FontFace> faces;
    for (const IndexedFace& face : *found) {
        if (face.opened != opened || distance(face) != closest)
            continue;
        faces.push_back({QString::fromUtf8(face.file), face.index, {}});
        if (const QByteArray* bytes = face.opened ? openedFontBytes(faces.back().file) : nullptr)
            faces.back().bytes = *bytes;
    }
    return faces;
}

std::vector<char32_t> GlyphCheck::failingInFamily(const QString& family, bool bold, bool italic,
                                                  std::span<const char32_t> characters) {
    std::vector<char32_t> failed;
    for (const FontFace& face : drawnFaces(family, bold, italic)) {
        const std::vector<char32_t> more = failing(face, characters);
        std::vector<char32_t> both;
        std::set_union(failed.begin(), failed.end(), more.begin(), more.end(), std::back_inserter(both));
        failed = std::move(both);
    }
    return failed;
}

} // namespace ovalith::platform

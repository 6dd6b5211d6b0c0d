/*
 * Finds which characters a font family covers, from what fontconfig holds about it. The read lists
 * the family's faces, picks the one nearest to upright regular and copies its character set into a
 * bitmap with one bit for each code point, counting as it goes. Range counts then work on that
 * bitmap alone. When no face or no character set is found, the result carries an error text and an
 * empty bitmap.
 */
#include "platform/fonts/familycoverage.h"

#include <fontconfig/fontconfig.h>

#include <bit>
#include <cstdlib>
#include <memory>

namespace ovalith::platform {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};

// The fallback stays when the property is absent or not a single number, such as the weight range
// of a variable font.
int integerOf(FcPattern* font, const char* object, int fallback) {
    int value = fallback;
    FcPatternGetInteger(font, object, 0, &value);
    return value;
}

// The distance of a face from the upright regular one of normal width, the face the platform draws
// the family in ("DejaVu Sans" also names its condensed faces).
int distanceFromRegular(FcPattern* font) {
    // A slant costs more than weight and width can add up to, so a bold upright face (200 - 80 =
    // 120) beats a regular italic one (1000).
    return std::abs(integerOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR) - FC_WEIGHT_REGULAR) +
           std::abs(integerOf(font, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL) +
           (integerOf(font, FC_SLANT, FC_SLANT_ROMAN) == FC_SLANT_ROMAN ? 0 : 1000);
}

} // namespace

FamilyCoverage FamilyCoverage::read(const QString& family) {
    FamilyCoverage coverage;
    const QByteArray name = family.toUtf8();
    const std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    // The listed fonts carry just the properties named here, so one read below must be in this
    // list.
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_WIDTH, FC_SLANT, FC_CHARSET, nullptr));
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    FcPattern* regular = nullptr;
    for (int index = 0; fonts && index < fonts->nfont; ++index) {
        FcPattern* font = fonts->fonts[index];
        if (!regular || distanceFromRegular(font) < distanceFromRegular(regular))
            regular = font;
    }
    if (!regular) {
        coverage.m_error = QStringLiteral("No font of the family \"%1\" is known to fontconfig").arg(family);
        return coverage;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(regular, FC_FILE, 0, &file) == FcResultMatch)
        coverage.m_file = QString::fromUtf8(reinterpret_cast<const char*>(file));
    coverage.m_faceIndex = integerOf(regular, FC_INDEX, 0);
    FcCharSet* characters = nullptr;
    if (FcPatternGetCharSet(regular, FC_CHARSET, 0, &characters) != FcResultMatch || !characters) {
        coverage.m_error = QStringLiteral("fontconfig holds no character set of \"%1\"").arg(family);
        return coverage;
    }
    // The set comes in pages of 256 code points, one bit each.
    FcChar32 map[FC_CHARSET_MAP_SIZE];
    FcChar32 next = 0;
    for (FcChar32 base = FcCharSetFirstPage(characters, map, &next); base != FC_CHARSET_DONE;
         base = FcCharSetNextPage(characters, map, &next)) {
        // m_bits ends at Bits, so a page beyond it would be written outside the vector.
        if (base >= Bits)
            break;
        for (int word = 0; word < FC_CHARSET_MAP_SIZE; ++word) {
            const FcChar32 bits = map[word];
            // Two 32-bit words share one 64-bit word: on page 0, word 2 is the low half of
            // m_bits[1] and word 3 its high half.
            coverage.m_bits[(base + 32U * static_cast<unsigned>(word)) / 64] |=
                static_cast<std::uint64_t>(bits) << ((32U * static_cast<unsigned>(word)) % 64);
            coverage.m_count += std::popcount(bits);
        }
    }
    return coverage;
}

// Whole 64-bit words are counted at once and the ends bit by bit: 60 ... 200 takes 60 to 63
// singly, two words for 64 to 191, then 192 to 200 singly. A reversed range gives 0.
int FamilyCoverage::countIn(char32_t first, char32_t last) const {
    if (first >= Bits || last < first)
        return 0;
    last = std::min<char32_t>(last, Bits - 1);
    int count = 0;
    char32_t at = first;
    while (at <= last && at % 64 != 0)
        count += covers(at++);
    while (at + 63 <= last) {
        count += std::popcount(m_bits[at / 64]);
        at += 64;
    }
    while (at <= last)
        count += covers(at++);
    return count;
}

} // namespace ovalith::platform

/*
 * Lists the faces of a font family through fontconfig and picks the one nearest to a wanted weight
 * and slant. Each listed font is turned into a plain record of its own, so nothing returned
 * depends on fontconfig's memory. Entries with the same file and face index are merged into one
 * record, which keeps the place of the first.
 */
#include "platform/fonts/familyfaces.h"

#include "platform/fonts/fontfiles.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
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

} // namespace

QList<FamilyFace> familyFaces(const QString& family) {
    const QByteArray name = family.toUtf8();
    const std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_VARIABLE, nullptr));
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    QList<FamilyFace> faces;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FamilyFace face;
        // The name as fontconfig lists it is the key for both lookups below; bytes stay empty when
        // no opened font is found under it.
        const QString loadedName = QString::fromUtf8(reinterpret_cast<const char*>(file));
        face.file = openedFontPath(loadedName);
        if (const QByteArray* opened = openedFontBytes(loadedName))
            face.bytes = *opened;
        // The upper bits number a variable font's named instances, which share its face.
        face.index = static_cast<unsigned>(index) & 0xFFFFu;
        FcChar8* style = nullptr;
        if (FcPatternGetString(font, FC_STYLE, 0, &style) == FcResultMatch)
            face.style = QString::fromUtf8(reinterpret_cast<const char*>(style));
        // These defaults hold when fontconfig gives no single number, as for a variable font's
        // range of weights.
        int weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        face.weight = weight;
        face.italic = slant != FC_SLANT_ROMAN;
        const auto same = std::find_if(faces.begin(), faces.end(), [&](const FamilyFace& other) {
            return other.file == face.file && other.index == face.index;
        });
        FcBool variable = FcFalse;
        FcPatternGetBool(font, FC_VARIABLE, 0, &variable);
        // Named instances at indices 0x10000 and 0x20000 both become face 0, so the second is
        // dropped. An entry marked variable replaces whichever came first, in its place.
        if (same == faces.end())
            faces.append(face);
        else if (variable)
            *same = face; // the whole variable face rather than one of its instances
    }
    return faces;
}

// A wrong slant outweighs the weight: for bold upright, a regular upright face (120 away) beats a
// bold italic one (1000). On a tie the first face wins. The result refers into the caller's list,
// so it must not outlive that list.
const FamilyFace& closestFace(const QList<FamilyFace>& faces, bool bold, bool italic) {
    const int weight = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    return *std::min_element(faces.begin(), faces.end(), [&](const FamilyFace& a, const FamilyFace& b) {
        const auto distance = [&](const FamilyFace& face) {
            return std::abs(face.weight - weight) + (face.italic == italic ? 0 : 1000);
        };
        return distance(a) < distance(b);
    });
}

} // namespace ovalith::platform

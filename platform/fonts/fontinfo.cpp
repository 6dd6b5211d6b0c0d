/*
 * Collects what is known of one font family by asking fontconfig for its faces, ordering them by
 * closeness to the upright regular one and merging each face's details into one result. The
 * helpers append to lists shared by the whole run and skip what is there already, so the face
 * order decides whose wording of a feature or axis is kept. Names, glyph count and character
 * coverage come last, from the first face in that order alone.
 */
#include "platform/fonts/fontinfo.h"

#include "platform/fonts/fontconfigpattern.h"
#include "platform/fonts/fontfiles.h"
#include "platform/fonts/freetypeface.h"
#include "platform/shaping/facelayout.h"

#include <fontconfig/fontconfig.h>

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace ovalith::platform {

namespace {

using fontconfig::integerOf;
using fontconfig::stringOf;

struct StringListDeleter {
    void operator()(FcStrList* list) const { FcStrListDone(list); }
};

// Filled by position in readFontInformation, so the order of the fields matters there.
struct Face {
    QString file;
    int index = 0;
    QString format;
    QString style;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    // Borrowed from the font set fontconfig returned, and valid only while that set lives.
    FcPattern* font = nullptr;
};

// An OpenType script tag ("latn", "cyrl") under its Unicode name where Qt knows it.
QString scriptName(const QString& tag) {
    // Qt looks scripts up by their four-letter ISO code with a leading capital: "latn" becomes
    // "Latn" and gives "Latin". A tag that is no such code, such as "dev2", is returned as it
    // came.
    QString code = tag.left(1).toUpper() + tag.mid(1);
    const QLocale::Script script = QLocale::codeToScript(code);
    return script == QLocale::AnyScript ? tag : QLocale::scriptToString(script);
}

// fontconfig reports the scripts of a font's layout tables as "otlayout:latn" capabilities.
void addScripts(FcPattern* font, QStringList& scripts) {
    const QString capability = stringOf(font, FC_CAPABILITY);
    for (const QString& word : capability.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!word.startsWith(QLatin1String("otlayout:")))
            continue;
        // "otlayout:" is nine characters long, so "otlayout:latn" leaves "latn".
        const QString name = scriptName(word.mid(9));
        // "DFLT" is the layout tables' default entry and stands for no script; scriptName hands it
        // back unchanged, so it can be compared here.
        if (name != QLatin1String("DFLT") && !scripts.contains(name))
            scripts.append(name);
    }
}

void addLanguages(FcPattern* font, QStringList& languages) {
    // The language set stays the pattern's own, while the string set made from it below belongs to
    // this function.
    FcLangSet* set = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &set) != FcResultMatch)
        return;
    FcStrSet* codes = FcLangSetGetLangs(set);
    const std::unique_ptr<FcStrList, StringListDeleter> list(FcStrListCreate(codes));
    while (const FcChar8* code = FcStrListNext(list.get())) {
        const QString language = QString::fromUtf8(reinterpret_cast<const char*>(code));
        if (!languages.contains(language))
            languages.append(language);
    }
    // The list holds a reference of its own on the set, so it may be closed after this, when it
    // leaves the scope.
    FcStrSetDestroy(codes);
}

// Many fonts name no scripts in their layout tables; the scripts of the languages fontconfig finds
// them covering are theirs too.
void addScriptsOfLanguages(const QStringList& languages, QStringList& scripts) {
    for (const QString& language : languages) {
        const QLocale locale(language);
        // A tag Qt does not know turns into the C locale, which would otherwise add a script the
        // font may not have. "de" gives German, and with it "Latin".
        if (locale.language() == QLocale::C || locale.script() == QLocale::AnyScript)
            continue;
        const QString name = QLocale::scriptToString(locale.script());
        if (!scripts.contains(name))
            scripts.append(name);
    }
}

// The features, axes and named instances of every face, each tag listed once.
void addLayout(const QString& file, int index, FontInformation& information, QStringList& featureTags,
               QStringList& axisTags) {
    // For a variable font fontconfig puts the number of the named instance in the upper 16 bits;
    // the layout is that of the face in the lower ones. 0x00020001 is face 1.
    const unsigned face = static_cast<unsigned>(index) & 0xFFFFu;
    const QByteArray* opened = openedFontBytes(file);
    const shaping::FaceLayout layout =
        opened ? shaping::readFaceLayoutOfBytes(std::string_view(opened->constData(), opened->size()), face)
               : shaping::readFaceLayout(file.toStdString(), face);
    // The tags are kept in a list apart, since the entries of information.features also hold the
    // name: two faces naming "smcp" differently still give one entry, the first.
    for (const shaping::FeatureInfo& feature : layout.features) {
        const QString tag = QString::fromStdString(feature.tag);
        if (featureTags.contains(tag))
            continue;
        featureTags.append(tag);
        information.features.append(tag + QLatin1Char(' ') + QString::fromStdString(feature.name));
    }
    for (const shaping::AxisInfo& axis : layout.axes) {
        const QString tag = QString::fromStdString(axis.tag);
        if (axisTags.contains(tag))
            continue;
        axisTags.append(tag);
        // All places are filled in one pass, so a "%1" within an axis name stays as it is.
        information.axes.append(QStringLiteral("%1 %2 %3 … %4, default %5")
                                    .arg(tag, QString::fromStdString(axis.name), QString::number(axis.minimum),
                                         QString::number(axis.maximum), QString::number(axis.defaultValue)));
    }
    for (const shaping::NamedInstance& instance : layout.instances) {
        const QString name = QString::fromStdString(instance.name);
        if (!information.instances.contains(name))
            information.instances.append(name);
    }
}

// Whether one of the font's family names is the family, exactly: fontconfig's own comparison
// ignores case and blanks, so "dejavu sans" opened from a file would bring the installed
// "DejaVu Sans" with it.
bool namesFamily(FcPattern* font, const QByteArray& family) {
    FcChar8* name = nullptr;
    // A font can carry several family names, often one per language; the loop ends when fontconfig
    // has no value at the index.
    for (int index = 0; FcPatternGetString(font, FC_FAMILY, index, &name) == FcResultMatch; ++index) {
        if (family == reinterpret_cast<const char*>(name))
            return true;
    }
    return false;
}

// The distance of a face from the upright regular one, its width aside.
int distanceFromRegular(const Face& face) {
    // fontconfig's named weights run from 0 to 215, so 1000 outweighs any difference between them:
    // an upright bold face (200 - 80 = 120) comes before a regular italic one (1000).
    return std::abs(face.weight - FC_WEIGHT_REGULAR) + (face.slant == FC_SLANT_ROMAN ? 0 : 1000);
}

} // namespace

// Without a face the result holds just the family and the error; when only the tables fail, the
// lists gathered before are returned with the error.
FontInformation readFontInformation(const QString& family, MapCharacters map) {
    FontInformation information;
    information.family = family;
    const QByteArray name = family.toUtf8();
    const fontconfig::Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    // The listed fonts carry only the properties named here, so one left out would read as missing
    // below. File and index also keep apart faces that are otherwise alike, which fontconfig would
    // list once.
    const fontconfig::ObjectSet objects(
        FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_FONTFORMAT, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_LANG,
                         FC_CAPABILITY, nullptr));
    // Both the installed fonts and those the program opened.
    const fontconfig::FontSet fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    std::vector<Face> faces;
    // Fonts with another spelling are dropped only if some font has the exact one. With just
    // "DejaVu Sans" present, "dejavu sans" still finds it.
    bool exact = false;
    for (int index = 0; fonts && index < fonts->nfont; ++index)
        exact = exact || namesFamily(fonts->fonts[index], name);
    for (int index = 0; fonts && index < fonts->nfont; ++index) {
        FcPattern* font = fonts->fonts[index];
        if (exact && !namesFamily(font, name))
            continue;
        faces.push_back({stringOf(font, FC_FILE), integerOf(font, FC_INDEX, 0), stringOf(font, FC_FONTFORMAT),
                         stringOf(font, FC_STYLE), integerOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR),
                         integerOf(font, FC_SLANT, FC_SLANT_ROMAN), font});
    }
    if (faces.empty()) {
        information.error = QStringLiteral("No font of the family \"%1\" is known to fontconfig").arg(family);
        return information;
    }
    // Stable, so faces at the same distance stay in fontconfig's order.
    std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) {
        return distanceFromRegular(a) < distanceFromRegular(b);
    });
    // Numeric mode puts "font2.ttf" before "font10.ttf" in the list of files.
    QCollator collator{QLocale()};
    collator.setNumericMode(true);
    QStringList featureTags;
    QStringList axisTags;
    QStringList facesRead;
    for (const Face& face : faces) {
        // A file opened for the run is known by the name of its bytes in memory.
        const QString path = openedFontPath(face.file);
        // The named instances of a variable font come as fonts of their own with the same file and
        // lower half: indexes 0x10000 and 0x20000 both give the key of face 0, whose layout is
        // then read once.
        const QString faceKey = face.file + QLatin1Char('\n') + QString::number(face.index & 0xFFFF);
        if (!facesRead.contains(faceKey)) {
            facesRead.append(faceKey);
            addLayout(face.file, face.index, information, featureTags, axisTags);
        }
        // The faces of a collection share one file, which is listed once.
        const bool listed = std::any_of(information.files.begin(), information.files.end(),
                                        [&](const FontFileEntry& file) { return file.path == path; });
        const QByteArray* opened = openedFontBytes(face.file);
        if (!listed)
            information.files.append(
                {path, face.format, opened ? opened->size() : QFileInfo(face.file).size()});
        if (!face.style.isEmpty() && !information.styles.contains(face.style))
            information.styles.append(face.style);
        addScripts(face.font, information.scripts);
        addLanguages(face.font, information.languages);
    }
    std::sort(
        information.files.begin(), information.files.end(),
        [&](const FontFileEntry& a, const FontFileEntry& b) { return collator.compare(a.path, b.path) < 0; });
    information.languages.sort();
    information.features.sort();
    // Needs the languages of every face and adds to the scripts, hence its place after the loop
    // and before the scripts are sorted.
    addScriptsOfLanguages(information.languages, information.scripts);
    information.scripts.sort(Qt::CaseInsensitive);

    const Face& regular = faces.front();
    const QByteArray* opened = openedFontBytes(regular.file);
    // The index is passed whole, as FreeType too takes a named instance from the upper half. Empty
    // bytes make readFaceTables open the file by its name.
    const FaceTables tables = readFaceTables({regular.file, regular.index, opened ? *opened : QByteArray()},
                                             map.characters, map.count);
    if (!tables.error.isEmpty()) {
        information.error = QStringLiteral("The tables of \"%1\" cannot be read (%2)")
                                .arg(QDir::toNativeSeparators(openedFontPath(regular.file)), tables.error);
        return information;
    }
    // The names are indexed by the name id of the font's name table. readNames skips ids from
    // FaceTables::NameIds up, so an id used here has to lie below that.
    information.copyright = tables.names[0];
    information.version = tables.names[5];
    information.manufacturer = tables.names[8];
    information.designer = tables.names[9];
    information.vendorUrl = tables.names[11];
    information.licence = tables.names[13];
    information.licenceUrl = tables.names[14];
    information.glyphs = tables.glyphs;
    // For a font with a symbol map and no Unicode one, this counts the byte codes 0 to 255 that
    // have a glyph, whatever characters the caller passed.
    information.mapCodesWithGlyph = tables.mappedCount;
    return information;
}

} // namespace ovalith::platform

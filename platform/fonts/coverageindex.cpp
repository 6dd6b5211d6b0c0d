/*
 * Gathers the fonts of fontconfig's current configuration into a table of families and answers
 * which characters, languages, scripts and styles each one offers. build() walks the faces and
 * merges each into the families it names, then sorts the families into groups with equal
 * languages, so that language and script work is done per group. Callers turn a name into a place
 * with find() and hand that place to the per-family queries, which take only 0 to familyCount() -
 * 1; the -1 for an unknown name has to be dealt with first. The result is a snapshot: fonts added
 * afterwards need a new build().
 */
#include "platform/fonts/coverageindex.h"

#include <fontconfig/fontconfig.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/uscript.h>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <bitset>
#include <map>
#include <string>
#include <unordered_map>

namespace ovalith::platform {

namespace {

// These give a CharacterSet's untyped pointer its fontconfig type back.
FcCharSet* charSet(void* set) { return static_cast<FcCharSet*>(set); }
const FcCharSet* charSet(const void* set) { return static_cast<const FcCharSet*>(set); }

// Line breaks, tabs and invisible characters such as the zero width joiner need no glyph of their
// own; counting them would make a font look incomplete for a text it can show.
bool drawnCharacter(char32_t character) {
    const auto code = static_cast<UChar32>(character);
    return u_charType(code) != U_CONTROL_CHAR && !u_hasBinaryProperty(code, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

using Scripts = std::bitset<USCRIPT_CODE_LIMIT>;

// The scripts ICU gives for a language code; a language of several ("ja") has them all.
Scripts scriptsOfLanguage(const char* language) {
    Scripts scripts;
    // Room for as many codes as ICU has scripts, so a language's list fits.
    UScriptCode codes[USCRIPT_CODE_LIMIT];
    UErrorCode status = U_ZERO_ERROR;
    const int count = uscript_getCode(language, codes, USCRIPT_CODE_LIMIT, &status);
    if (U_FAILURE(status))
        return scripts;
    for (int i = 0; i < count; ++i) {
        // The range check protects the bitset, whose set() throws beyond its size. Common,
        // inherited and unknown are left out because they tell nothing about a language.
        if (codes[i] >= 0 && codes[i] < USCRIPT_CODE_LIMIT && codes[i] != USCRIPT_COMMON &&
            codes[i] != USCRIPT_INHERITED && codes[i] != USCRIPT_UNKNOWN)
            scripts.set(static_cast<std::size_t>(codes[i]));
    }
    return scripts;
}

// The English name for a language tag: "pt-br" becomes the locale pt_BR and then "Portuguese
// (Brazil)". Empty when ICU fails, in which case languages() sorts by the code instead.
QString languageName(const std::string& language) {
    char locale[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    uloc_forLanguageTag(language.c_str(), locale, sizeof locale, nullptr, &status);
    if (U_FAILURE(status))
        return {};
    UChar name[128];
    status = U_ZERO_ERROR;
    const int length = uloc_getDisplayName(locale, "en", name, 128, &status);
    // A length of exactly 128 leaves no room for the terminator, which ICU reports only as a
    // warning, so the length is checked as well as the status.
    if (U_FAILURE(status) || length <= 0 || length >= 128)
        return {};
    return QString(reinterpret_cast<const QChar*>(name), length);
}

// Filled on the first call and kept. The codes are copied into QStrings, so fontconfig's own set
// can be released at once.
const QSet<QString>& fontconfigLanguages() {
    static const QSet<QString> languages = [] {
        QSet<QString> known;
        FcStrSet* all = FcGetLangs();
        FcStrList* list = FcStrListCreate(all);
        while (const FcChar8* language = FcStrListNext(list))
            known.insert(QString::fromUtf8(reinterpret_cast<const char*>(language)));
        FcStrListDone(list);
        FcStrSetDestroy(all);
        return known;
    }();
    return languages;
}

bool isSpaced(int spacing) { return spacing == FC_MONO || spacing == FC_DUAL || spacing == FC_CHARCELL; }

// The heaviest weight a face offers: a variable face offers its whole range.
double heaviestWeight(const FcPattern* font) {
    // The untyped getter is used because a weight may be stored as an integer, a double or a
    // range. A face without a usable weight counts as regular.
    FcValue value;
    if (FcPatternGet(font, FC_WEIGHT, 0, &value) != FcResultMatch)
        return FC_WEIGHT_REGULAR;
    switch (value.type) {
    case FcTypeInteger:
        return value.u.i;
    case FcTypeDouble:
        return value.u.d;
    case FcTypeRange: {
        double begin = 0;
        double end = 0;
        // A variable face from thin (0) to black (210) yields 210 and so counts as bold in add().
        return FcRangeGetDouble(value.u.r, &begin, &end) ? end : FC_WEIGHT_REGULAR;
    }
    default:
        return FC_WEIGHT_REGULAR;
    }
}

} // namespace

CharacterSet::CharacterSet() : m_set(FcCharSetCreate()) {}

// A character that occurs several times is held once, so size() counts distinct drawn characters:
// "Anna" gives 3.
CharacterSet::CharacterSet(const QString& text) : CharacterSet() {
    for (const char32_t character : text.toUcs4()) {
        if (drawnCharacter(character))
            FcCharSetAddChar(charSet(m_set), character);
    }
}

CharacterSet::~CharacterSet() {
    if (m_set)
        FcCharSetDestroy(charSet(m_set));
}

// The source is left with a null set, which the destructor and size() accept.
CharacterSet::CharacterSet(CharacterSet&& other) noexcept : m_set(other.m_set) { other.m_set = nullptr; }

// The old set goes to the other object and is released with it; moving an object onto itself
// changes nothing.
CharacterSet& CharacterSet::operator=(CharacterSet&& other) noexcept {
    std::swap(m_set, other.m_set);
    return *this;
}

int CharacterSet::size() const { return m_set ? static_cast<int>(FcCharSetCount(charSet(m_set))) : 0; }

// The families share their languages: most have one of a few hundred sets. Each distinct set is
// one group, with its languages and scripts worked out once.
struct LanguageGroup {
    // This is the group's own copy, released by ~Data. The struct has no destructor, so the vector
    // can move groups about by copying the pointer without freeing the set twice.
    FcLangSet* languages = nullptr;
    std::vector<std::string> codes;
    Scripts scripts;
    int families = 0;
};

// One family, merged from its faces. A null set means that no face supplied one, and the group
// stays -1 for a family without languages. As in LanguageGroup, ~Data releases the pointers. Both
// spacing flags can be true, when the faces differ.
struct Family {
    FcCharSet* characters = nullptr;
    FcLangSet* languages = nullptr;
    int group = -1;
    bool anySpaced = false;
    bool anyProportional = false;
    bool bold = false;
    bool italic = false;
};

// A family's place is its index in the vector, and that index is the number callers hold. Families
// are only ever appended, so a place stays valid for the life of the index.
struct CoverageIndex::Data {
    QHash<QString, int> places;
    std::vector<Family> families;
    std::vector<LanguageGroup> groups;

    ~Data() {
        for (Family& family : families) {
            if (family.characters)
                FcCharSetDestroy(family.characters);
            if (family.languages)
                FcLangSetDestroy(family.languages);
        }
        for (LanguageGroup& group : groups)
            FcLangSetDestroy(group.languages);
    }

    // Widens the family by one face: characters and languages are united, and a style flag once
    // set stays set, so the order of the faces does not matter.
    void add(Family& family, const FcPattern* font) {
        FcCharSet* characters = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch) {
            // Most faces of a family have the same characters, or fewer: nothing is united then.
            if (!family.characters) {
                // The getter returns the set that belongs to the pattern; the family needs a
                // reference of its own, as ~Data will release it.
                family.characters = FcCharSetCopy(characters);
            } else if (!FcCharSetIsSubset(characters, family.characters)) {
                // The set may be shared with the font's pattern, so it is replaced by a new one
                // instead of being extended in place.
                FcCharSet* united = FcCharSetUnion(family.characters, characters);
                FcCharSetDestroy(family.characters);
                family.characters = united;
            }
        }
        FcLangSet* languages = nullptr;
        if (FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch) {
            if (!family.languages) {
                family.languages = FcLangSetCopy(languages);
            } else if (!FcLangSetContains(family.languages, languages)) {
                FcLangSet* united = FcLangSetUnion(family.languages, languages);
                FcLangSetDestroy(family.languages);
                family.languages = united;
            }
        }
        int spacing = FC_PROPORTIONAL;
        // A face that states no spacing leaves the variable alone and counts as proportional; the
        // slant below works the same way, with roman as its default.
        FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
        (isSpaced(spacing) ? family.anySpaced : family.anyProportional) = true;
        family.bold = family.bold || heaviestWeight(font) >= FC_WEIGHT_DEMIBOLD;
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        family.italic = family.italic || slant != FC_SLANT_ROMAN;
    }

    // Runs once, after the last face is merged, because a family's languages can grow until then.
    // The hash only narrows the candidates; FcLangSetEqual decides, since different sets can share
    // a hash.
    void groupLanguages() {
        std::unordered_map<FcChar32, std::vector<int>> byHash;
        // Many groups list the same languages, so the scripts ICU gives for a code are looked up
        // once and reused.
        std::map<std::string, Scripts> scriptsOf;
        for (Family& family : families) {
            if (!family.languages)
                continue;
            std::vector<int>& candidates = byHash[FcLangSetHash(family.languages)];
            const auto same = std::find_if(candidates.begin(), candidates.end(), [&](int group) {
                return FcLangSetEqual(groups[static_cast<std::size_t>(group)].languages, family.languages);
            });
            if (same != candidates.end()) {
                family.group = *same;
                ++groups[static_cast<std::size_t>(*same)].families;
                continue;
            }
            LanguageGroup group;
            group.languages = FcLangSetCopy(family.languages);
            group.families = 1;
            FcStrSet* codes = FcLangSetGetLangs(family.languages);
            FcStrList* list = FcStrListCreate(codes);
            while (const FcChar8* code = FcStrListNext(list)) {
                const std::string language(reinterpret_cast<const char*>(code));
                group.codes.push_back(language);
                auto known = scriptsOf.find(language);
                if (known == scriptsOf.end())
                    known = scriptsOf.emplace(language, scriptsOfLanguage(language.c_str())).first;
                // The group gets the scripts of all its languages: "en" and "ja" together give
                // Latin, Han, Hiragana and Katakana.
                group.scripts |= known->second;
            }
            FcStrListDone(list);
            FcStrSetDestroy(codes);
            // Taken before the push_back, the size is the index the new group is about to get.
            family.group = static_cast<int>(groups.size());
            candidates.push_back(family.group);
            groups.push_back(std::move(group));
        }
    }
};

CoverageIndex::CoverageIndex() : m_data(std::make_unique<Data>()) {}

CoverageIndex::~CoverageIndex() = default;

std::shared_ptr<const CoverageIndex> CoverageIndex::build() {
    std::shared_ptr<CoverageIndex> index(new CoverageIndex);
    Data& data = *index->m_data;
    FcConfig* config = FcConfigGetCurrent();
    // Installed fonts come first, then those the application added; faces from both that name the
    // same family are merged into one entry.
    for (const FcSetName set : {FcSetSystem, FcSetApplication}) {
        const FcFontSet* fonts = FcConfigGetFonts(config, set);
        if (!fonts)
            continue;
        for (int i = 0; i < fonts->nfont; ++i) {
            const FcPattern* font = fonts->fonts[i];
            FcChar8* name = nullptr;
            // A face belongs to each family it names: a family's other names and the subfamilies
            // some faces name are families of the font list too.
            for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
                const QString family = QString::fromUtf8(reinterpret_cast<const char*>(name));
                auto place = data.places.find(family);
                if (place == data.places.end()) {
                    // The place is the current size, so the new entry must be appended right after
                    // it.
                    place = data.places.insert(family, static_cast<int>(data.families.size()));
                    data.families.emplace_back();
                }
                // The family is looked up by index for each name, because appending an entry may
                // move the vector's contents.
                data.add(data.families[static_cast<std::size_t>(*place)], font);
            }
        }
    }
    data.groupLanguages();
    return index;
}

// The name must match exactly, including case, as no folding is done here or in build().
int CoverageIndex::find(const QString& family) const { return m_data->places.value(family, -1); }

int CoverageIndex::familyCount() const { return static_cast<int>(m_data->families.size()); }

// Counts the asked characters the family lacks: asked for "a", "b" and "c" with only "a" present,
// it returns 2. A family without a character set lacks all of them.
int CoverageIndex::missing(int family, const CharacterSet& characters) const {
    const FcCharSet* own = m_data->families[static_cast<std::size_t>(family)].characters;
    const FcCharSet* asked = charSet(characters.handle());
    if (!own)
        return characters.size();
    return static_cast<int>(FcCharSetSubtractCount(asked, own));
}

bool CoverageIndex::covers(int family, const CharacterSet& characters) const {
    // An empty request is met even by a family that has no character set.
    if (characters.size() == 0)
        return true;
    const FcCharSet* own = m_data->families[static_cast<std::size_t>(family)].characters;
    return own && FcCharSetIsSubset(charSet(characters.handle()), own) == FcTrue;
}

bool CoverageIndex::supportsLanguage(int family, const QString& language) const {
    return supportsLanguage(family, language.toUtf8());
}

namespace {

bool hasLanguage(const FcLangSet* languages, const QByteArray& language) {
    if (!languages)
        return false;
    const FcLangResult result =
        FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(language.constData()));
    // "zh" is met by "zh-tw", but "zh-tw" not by "zh-cn".
    const bool territoryAsked = language.contains('-');
    return result == FcLangEqual || (!territoryAsked && result == FcLangDifferentTerritory);
}

} // namespace

bool CoverageIndex::supportsLanguage(int family, const QByteArray& language) const {
    return hasLanguage(m_data->families[static_cast<std::size_t>(family)].languages, language);
}

// A family's group has the same languages as the family, so its answer is the family's.
std::vector<bool> CoverageIndex::familiesSupporting(const QByteArray& language) const {
    // The answers are worked out per group, then handed out to the families; the result has one
    // entry per family, in the order of their places.
    std::vector<bool> groups;
    groups.reserve(m_data->groups.size());
    for (const LanguageGroup& group : m_data->groups)
        groups.push_back(hasLanguage(group.languages, language));
    std::vector<bool> families;
    families.reserve(m_data->families.size());
    // The group is tested first because -1 cannot be used as an index; such a family supports
    // nothing.
    for (const Family& family : m_data->families)
        families.push_back(family.group >= 0 && groups[static_cast<std::size_t>(family.group)]);
    return families;
}

// The script is an ICU script code, as scriptCode() returns it. Its -1 for an unusable name is
// accepted here and gives false.
bool CoverageIndex::supportsScript(int family, int script) const {
    const int group = m_data->families[static_cast<std::size_t>(family)].group;
    if (group < 0 || script < 0 || script >= USCRIPT_CODE_LIMIT)
        return false;
    return m_data->groups[static_cast<std::size_t>(group)].scripts.test(static_cast<std::size_t>(script));
}

// One proportional face is enough to rule the family out, whereas hasBold() and hasItalic() need
// just one matching face.
bool CoverageIndex::monospaced(int family) const {
    const Family& entry = m_data->families[static_cast<std::size_t>(family)];
    return entry.anySpaced && !entry.anyProportional;
}

bool CoverageIndex::hasBold(int family) const {
    return m_data->families[static_cast<std::size_t>(family)].bold;
}

bool CoverageIndex::hasItalic(int family) const {
    return m_data->families[static_cast<std::size_t>(family)].italic;
}

// Counts the families for each language by adding up group sizes: groups of 300 and 20 families
// that both list "de" give 320. A family is in one group at most, so none is counted twice.
std::vector<CoverageCount> CoverageIndex::languages() const {
    std::map<std::string, int> counts;
    for (const LanguageGroup& group : m_data->groups) {
        for (const std::string& code : group.codes)
            counts[code] += group.families;
    }
    std::vector<CoverageCount> languages;
    for (const auto& [code, families] : counts)
        languages.push_back({QString::fromStdString(code), languageName(code), families});
    // By name, as a person looks for a language; those ICU cannot name go by their code.
    const auto key = [](const CoverageCount& language) {
        return language.name.isEmpty() ? language.code : language.name;
    };
    // The map delivered the entries in order of code, and the stable sort keeps that order among
    // equal names.
    std::stable_sort(languages.begin(), languages.end(),
                     [&](const CoverageCount& a, const CoverageCount& b) { return key(a) < key(b); });
    return languages;
}

std::vector<CoverageCount> CoverageIndex::scripts() const {
    std::vector<int> counts(USCRIPT_CODE_LIMIT, 0);
    for (const LanguageGroup& group : m_data->groups) {
        for (std::size_t script = 0; script < group.scripts.size(); ++script) {
            if (group.scripts.test(script))
                counts[script] += group.families;
        }
    }
    std::vector<CoverageCount> scripts;
    for (int script = 0; script < USCRIPT_CODE_LIMIT; ++script) {
        // Scripts that no family supports are left out of the list.
        if (counts[static_cast<std::size_t>(script)] == 0)
            continue;
        const auto code = static_cast<UScriptCode>(script);
        // The short name is the four-letter code, such as "Latn", and the long one is "Latin";
        // scriptCode() takes either.
        scripts.push_back({QString::fromLatin1(uscript_getShortName(code)),
                           QString::fromLatin1(uscript_getName(code)),
                           counts[static_cast<std::size_t>(script)]});
    }
    std::sort(scripts.begin(), scripts.end(),
              [](const CoverageCount& a, const CoverageCount& b) { return a.name < b.name; });
    return scripts;
}

bool CoverageIndex::knownLanguage(const QString& language) {
    const QSet<QString>& known = fontconfigLanguages();
    if (known.contains(language))
        return true;
    // Some languages are listed only with a territory, so "zh" is looked for as "zh-" and met by
    // "zh-cn". The hyphen keeps a code from matching a longer one that merely begins with the same
    // letters. A language asked for with a territory must be listed exactly.
    const QString territories = language + QLatin1Char('-');
    return !language.contains(QLatin1Char('-')) &&
           std::any_of(known.begin(), known.end(),
                       [&](const QString& code) { return code.startsWith(territories); });
}

int CoverageIndex::scriptCode(const QString& script) {
    const QByteArray name = script.toLatin1();
    const int code = u_getPropertyValueEnum(UCHAR_SCRIPT, name.constData());
    // The scripts refused here are the ones scriptsOfLanguage() leaves out, so no family could
    // ever match them.
    return code == UCHAR_INVALID_CODE || code == USCRIPT_COMMON || code == USCRIPT_INHERITED ||
                   code == USCRIPT_UNKNOWN
               ? -1
               : code;
}

// An estimate from the family array and the name table. Names are UTF-16, so a capacity of 10 adds
// 20 bytes to the sizes of the key and its place. The character sets, language sets and groups are
// not part of the figure.
std::size_t CoverageIndex::ownBytes() const {
    std::size_t bytes = m_data->families.capacity() * sizeof(Family);
    for (auto place = m_data->places.cbegin(); place != m_data->places.cend(); ++place)
        bytes += sizeof(QString) + sizeof(int) + static_cast<std::size_t>(place.key().capacity()) * 2;
    return bytes;
}

} // namespace ovalith::platform

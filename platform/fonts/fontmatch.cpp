#include "platform/fonts/fontmatch.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ovalith::platform {

namespace {

using Match = FcPattern* (*)(FcConfig*, FcPattern*, FcResult*);
using Sort = FcFontSet* (*)(FcConfig*, FcPattern*, FcBool, FcCharSet**, FcResult*);

std::atomic<bool> byFile{false};
std::atomic<bool> trimmed{false};
std::atomic<std::uint64_t> matches{0};
std::atomic<std::uint64_t> matchesByFile{0};
std::atomic<std::uint64_t> sorts{0};

// fontconfig's own functions, which this file's definitions of them stand in front of; null when
// the dynamic linker finds none behind them.
Match fontconfigMatch() {
    static const auto match = reinterpret_cast<Match>(dlsym(RTLD_NEXT, "FcFontMatch"));
    return match;
}

Sort fontconfigSort() {
    static const auto sort = reinterpret_cast<Sort>(dlsym(RTLD_NEXT, "FcFontSort"));
    return sort;
}

// Whether the dynamic linker resolves every other library's calls of the function to this file's
// definition: only while the executable exports it. A build that hides it, or moves this file into
// a library that keeps its symbols to itself, leaves Qt calling fontconfig directly.
template <typename Function> bool reachedByOthers(const char* name, Function definition) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name)) == definition;
}

// The installed and the added fonts of the configuration, which fontconfig's own match and sort
// look through.
struct ConfigurationSets {
    explicit ConfigurationSets(FcConfig* config) {
        for (const FcSetName name : {FcSetSystem, FcSetApplication}) {
            if (FcFontSet* set = FcConfigGetFonts(config, name))
                sets[count++] = set;
        }
    }
    FcFontSet* sets[2] = {};
    int count = 0;
};

// The match fontconfig makes: its own function, or where the dynamic linker found none behind this
// file's definition, the same match over the configuration's installed and added fonts.
FcPattern* matchWithoutFront(FcConfig* config, FcPattern* pattern, FcResult* result) {
    if (const Match match = fontconfigMatch())
        return match(config, pattern, result);
    FcConfig* held = FcConfigReference(config);
    if (!held)
        return nullptr;
    ConfigurationSets fonts(held);
    FcPattern* best = FcFontSetMatch(held, fonts.sets, fonts.count, pattern, result);
    FcConfigDestroy(held);
    return best;
}

// The same for the list of fonts in order of preference.
FcFontSet* sortWithoutFront(FcConfig* config, FcPattern* pattern, FcBool trim, FcCharSet** coverage,
                            FcResult* result) {
    if (const Sort sort = fontconfigSort())
        return sort(config, pattern, trim, coverage, result);
    FcConfig* held = FcConfigReference(config);
    if (!held)
        return nullptr;
    ConfigurationSets fonts(held);
    FcFontSet* sorted = FcFontSetSort(held, fonts.sets, fonts.count, pattern, trim, coverage, result);
    FcConfigDestroy(held);
    return sorted;
}

// Whether a font of the configuration, installed or added by the application, has the family
// among its names, as fontconfig compares them.
bool installed(FcConfig* config, const FcChar8* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, family);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// The fonts of the current configuration grouped by file, in the configuration's order.
// It holds a reference on the configuration it was built from, so a configuration built later
// (fontconfig's rescan) is never taken for it.
class FontsByFile {
public:
    // Matches the pattern against the file's fonts; false when the quick match does not apply.
    bool match(FcConfig* requested, const FcChar8* file, FcPattern* pattern, FcResult* result,
               FcPattern*& best) {
        const std::lock_guard lock(m_mutex);
        const Current current;
        if (!current.config || (requested && requested != current.config))
            return false;
        if (current.config != m_config || !sameAdded(current.config))
            build(current.config);
        const auto found = m_byFile.find(reinterpret_cast<const char*>(file));
        if (found == m_byFile.end())
            return false;
        // A set over the table's own entries: fontconfig only reads it.
        FcFontSet fonts{static_cast<int>(found->second.count), static_cast<int>(found->second.count),
                        m_fonts.data() + found->second.first};
        FcFontSet* sets = &fonts;
        best = FcFontSetMatch(current.config, &sets, 1, pattern, result);
        return true;
    }

    // Builds the table now, so the first match by file does not wait for it.
    void prepare() {
        const std::lock_guard lock(m_mutex);
        const Current current;
        if (current.config && (current.config != m_config || !sameAdded(current.config)))
            build(current.config);
    }

private:
    // The current configuration, taken with a reference in one step: a rescan on another thread
    // may replace and free it at any moment.
    struct Current {
        Current() : config(FcConfigReference(nullptr)) {}
        ~Current() {
            if (config)
                FcConfigDestroy(config);
        }
        Current(const Current&) = delete;
        Current& operator=(const Current&) = delete;
        FcConfig* const config;
    };

    struct Range {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    // Whether the fonts the application added are still those the table holds. The table keeps a
    // reference on each, so none of them can be freed and its address taken by another.
    bool sameAdded(FcConfig* config) const {
        const FcFontSet* added = FcConfigGetFonts(config, FcSetApplication);
        const int count = added ? added->nfont : 0;
        return static_cast<std::size_t>(count) == m_added.size() &&
               std::equal(m_added.begin(), m_added.end(), added ? added->fonts : nullptr);
    }

    // The fonts sorted by file, each file's fonts in the configuration's order (the installed ones,
    // then those the application added, as fontconfig compares them), and each file's range of
    // them under its name, which the configuration holds: some bytes a font, where a set and a
    // copy of the name for each were half a kilobyte.
    void build(FcConfig* config) {
        clear();
        m_config = FcConfigReference(config);
        FcFontSet* installed = FcConfigGetFonts(config, FcSetSystem);
        FcFontSet* added = FcConfigGetFonts(config, FcSetApplication);
        std::vector<std::pair<std::string_view, FcPattern*>> byName;
        byName.reserve(
            static_cast<std::size_t>((installed ? installed->nfont : 0) + (added ? added->nfont : 0)));
        for (FcFontSet* set : {installed, added}) {
            for (int index = 0; set && index < set->nfont; ++index) {
                FcPattern* font = set->fonts[index];
                if (set == added) {
                    FcPatternReference(font);
                    m_added.push_back(font);
                }
                FcChar8* file = nullptr;
                if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch)
                    byName.emplace_back(reinterpret_cast<const char*>(file), font);
            }
        }
        std::stable_sort(byName.begin(), byName.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        m_fonts.reserve(byName.size());
        m_byFile.reserve(byName.size());
        for (const auto& [file, font] : byName) {
            Range& range = m_byFile[file];
            if (range.count == 0)
                range.first = static_cast<std::uint32_t>(m_fonts.size());
            ++range.count;
            m_fonts.push_back(font);
        }
    }

    void clear() {
        m_byFile.clear();
        m_fonts.clear();
        for (FcPattern* font : m_added)
            FcPatternDestroy(font);
        m_added.clear();
        if (m_config)
            FcConfigDestroy(m_config);
        m_config = nullptr;
    }

    std::mutex m_mutex;
    // Holds the configuration, and with it its fonts and their names.
    FcConfig* m_config = nullptr;
    std::vector<FcPattern*> m_fonts;
    // The fonts the application had added, in their order, each referenced; their file names stay
    // with them.
    std::vector<FcPattern*> m_added;
    std::unordered_map<std::string_view, Range> m_byFile;
};

// Never destroyed: fontconfig may be gone by the time static objects are.
FontsByFile& fontsByFile() {
    static auto* fonts = new FontsByFile;
    return *fonts;
}

// The one file a pattern names, or null.
const FcChar8* onlyFile(FcPattern* pattern) {
    FcChar8* file = nullptr;
    FcChar8* second = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetString(pattern, FC_FILE, 1, &second) == FcResultMatch)
        return nullptr;
    return file;
}

} // namespace

bool fontMatchFrontInPlace() {
    static const bool inPlace = fontconfigMatch() && fontconfigSort() &&
                                reachedByOthers<Match>("FcFontMatch", &::FcFontMatch) &&
                                reachedByOthers<Sort>("FcFontSort", &::FcFontSort);
    return inPlace;
}

bool matchFontsByFile(bool on) {
    byFile = on && fontMatchFrontInPlace();
    return byFile;
}

void prepareMatchesByFile() {
    if (byFile)
        fontsByFile().prepare();
}

bool trimSubstituteLists(bool on) {
    trimmed = on && fontMatchFrontInPlace();
    return trimmed;
}

MatchCounts matchCounts() { return {matches.load(), matchesByFile.load(), sorts.load()}; }

std::string substituteFamily(const std::string& family) {
    const auto* name = reinterpret_cast<const FcChar8*>(family.c_str());
    if (family.empty() || installed(nullptr, name))
        return family;
    // The pattern Qt makes when it looks for a substitute of an upright font.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, name);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPattern* defaults = FcPatternCreate();
    FcDefaultSubstitute(defaults);
    FcChar8* language = nullptr;
    if (FcPatternGetString(defaults, FC_LANG, 0, &language) == FcResultMatch)
        FcPatternAddString(pattern, FC_LANG, language);
    FcPatternDestroy(defaults);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = sortWithoutFront(nullptr, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    std::string substitute = family;
    FcChar8* first = nullptr;
    if (sorted && sorted->nfont > 0 &&
        FcPatternGetString(sorted->fonts[0], FC_FAMILY, 0, &first) == FcResultMatch)
        substitute = reinterpret_cast<const char*>(first);
    if (sorted)
        FcFontSetDestroy(sorted);
    return substitute;
}

} // namespace ovalith::platform

// Stands in front of fontconfig's function of the same name for every caller in the process.
extern "C" FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern, FcResult* result) {
    using namespace ovalith::platform;
    matches.fetch_add(1, std::memory_order_relaxed);
    if (byFile && pattern && result) {
        FcPattern* best = nullptr;
        const FcChar8* file = onlyFile(pattern);
        if (file && fontsByFile().match(config, file, pattern, result, best)) {
            matchesByFile.fetch_add(1, std::memory_order_relaxed);
            return best;
        }
    }
    return matchWithoutFront(config, pattern, result);
}

// The same for the list of fonts in order of preference.
extern "C" FcFontSet* FcFontSort(FcConfig* config, FcPattern* pattern, FcBool trim, FcCharSet** coverage,
                                 FcResult* result) {
    using namespace ovalith::platform;
    sorts.fetch_add(1, std::memory_order_relaxed);
    FcChar8* family = nullptr;
    if (trimmed && !trim && pattern && FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch &&
        !installed(config, family))
        trim = FcTrue;
    return sortWithoutFront(config, pattern, trim, coverage, result);
}

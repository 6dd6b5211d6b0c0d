#include "platform/fontmatch.h"

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace ovalith::platform {

namespace {

using Match = FcPattern* (*)(FcConfig*, FcPattern*, FcResult*);
using Sort = FcFontSet* (*)(FcConfig*, FcPattern*, FcBool, FcCharSet**, FcResult*);

std::atomic<bool> byFile{false};
std::atomic<bool> trimmed{false};

// fontconfig's own functions, which this file's definitions of them stand in front of.
Match fontconfigMatch() {
    static const auto match = reinterpret_cast<Match>(dlsym(RTLD_NEXT, "FcFontMatch"));
    return match;
}

Sort fontconfigSort() {
    static const auto sort = reinterpret_cast<Sort>(dlsym(RTLD_NEXT, "FcFontSort"));
    return sort;
}

// A family name as fontconfig compares them: ignoring case and blanks.
std::string comparableFamily(const FcChar8* family) {
    FcChar8* lower = FcStrDowncase(family);
    std::string name;
    for (const FcChar8* c = lower; c && *c; ++c) {
        if (*c != ' ')
            name += static_cast<char>(*c);
    }
    FcStrFree(lower);
    return name;
}

bool hasFamily(const FcFontSet* fonts, const FcChar8* family) {
    const std::string wanted = comparableFamily(family);
    for (int index = 0; fonts && index < fonts->nfont; ++index) {
        FcChar8* name = nullptr;
        for (int n = 0; FcPatternGetString(fonts->fonts[index], FC_FAMILY, n, &name) == FcResultMatch; ++n) {
            if (comparableFamily(name) == wanted)
                return true;
        }
    }
    return false;
}

// The installed fonts of the current configuration grouped by file, in the configuration's order,
// and the names of their families.
// It holds a reference on the configuration it was built from, so a configuration built later
// (fontconfig's rescan) is never taken for it.
class FontsByFile {
public:
    // Matches the pattern against the file's fonts; false when the quick match does not apply.
    bool match(FcConfig* requested, const FcChar8* file, FcPattern* pattern, FcResult* result,
               FcPattern*& best) {
        const std::lock_guard lock(m_mutex);
        FcConfig* current = FcConfigGetCurrent();
        if (requested && requested != current)
            return false;
        const FcFontSet* added = FcConfigGetFonts(current, FcSetApplication);
        if (added && added->nfont > 0)
            return false;
        if (current != m_config)
            build(current);
        const auto found = m_byFile.find(reinterpret_cast<const char*>(file));
        if (found == m_byFile.end())
            return false;
        FcFontSet* fonts = found->second;
        best = FcFontSetMatch(current, &fonts, 1, pattern, result);
        return true;
    }

    // Whether a font of the configuration, installed or added by the application, has the family
    // among its names.
    bool installed(FcConfig* requested, const FcChar8* family) {
        const std::lock_guard lock(m_mutex);
        FcConfig* current = FcConfigGetCurrent();
        if (requested && requested != current)
            return hasFamily(FcConfigGetFonts(requested, FcSetSystem), family) ||
                   hasFamily(FcConfigGetFonts(requested, FcSetApplication), family);
        if (current != m_config)
            build(current);
        return m_families.count(comparableFamily(family)) > 0 ||
               hasFamily(FcConfigGetFonts(current, FcSetApplication), family);
    }

private:
    void build(FcConfig* config) {
        clear();
        m_config = FcConfigReference(config);
        FcFontSet* installed = FcConfigGetFonts(config, FcSetSystem);
        for (int index = 0; installed && index < installed->nfont; ++index) {
            FcPattern* font = installed->fonts[index];
            FcChar8* file = nullptr;
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
                continue;
            FcChar8* family = nullptr;
            for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &family) == FcResultMatch; ++n)
                m_families.insert(comparableFamily(family));
            FcFontSet*& fonts = m_byFile[reinterpret_cast<const char*>(file)];
            if (!fonts)
                fonts = FcFontSetCreate();
            FcPatternReference(font);
            if (!fonts || !FcFontSetAdd(fonts, font))
                FcPatternDestroy(font);
        }
    }

    void clear() {
        for (auto& [file, fonts] : m_byFile) {
            if (fonts)
                FcFontSetDestroy(fonts);
        }
        m_byFile.clear();
        m_families.clear();
        if (m_config)
            FcConfigDestroy(m_config);
        m_config = nullptr;
    }

    std::mutex m_mutex;
    FcConfig* m_config = nullptr;
    std::unordered_map<std::string, FcFontSet*> m_byFile;
    std::unordered_set<std::string> m_families;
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

void matchFontsByFile(bool on) { byFile = on; }

void trimSubstituteLists(bool on) { trimmed = on; }

std::string substituteFamily(const std::string& family) {
    const auto* name = reinterpret_cast<const FcChar8*>(family.c_str());
    if (family.empty() || fontsByFile().installed(nullptr, name))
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
    FcFontSet* sorted = fontconfigSort()(nullptr, pattern, FcTrue, nullptr, &result);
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
    if (byFile && pattern && result) {
        FcPattern* best = nullptr;
        const FcChar8* file = onlyFile(pattern);
        if (file && fontsByFile().match(config, file, pattern, result, best))
            return best;
    }
    return fontconfigMatch()(config, pattern, result);
}

// The same for the list of fonts in order of preference.
extern "C" FcFontSet* FcFontSort(FcConfig* config, FcPattern* pattern, FcBool trim, FcCharSet** coverage,
                                 FcResult* result) {
    using namespace ovalith::platform;
    FcChar8* family = nullptr;
    if (trimmed && !trim && pattern && FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch &&
        !fontsByFile().installed(config, family))
        trim = FcTrue;
    return fontconfigSort()(config, pattern, trim, coverage, result);
}

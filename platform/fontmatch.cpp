#include "platform/fontmatch.h"

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <unordered_map>

namespace ovalith::platform {

namespace {

using Match = FcPattern* (*)(FcConfig*, FcPattern*, FcResult*);

std::atomic<bool> byFile{false};

// fontconfig's own match, which this file's definition of the function stands in front of.
Match fontconfigMatch() {
    static const auto match = reinterpret_cast<Match>(dlsym(RTLD_NEXT, "FcFontMatch"));
    return match;
}

// The installed fonts of the current configuration grouped by file, in the configuration's order.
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
        if (m_config)
            FcConfigDestroy(m_config);
        m_config = nullptr;
    }

    std::mutex m_mutex;
    FcConfig* m_config = nullptr;
    std::unordered_map<std::string, FcFontSet*> m_byFile;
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

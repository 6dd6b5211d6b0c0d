#include "platform/fontmatch.h"

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using ovalith::platform::matchFontsByFile;

namespace {

struct Request {
    std::string family;
    std::string file; // empty: none named
    int index = 0;
    double pixels = 0;
};

// A pattern as Qt asks for an engine's rendering settings.
FcPattern* engineRequest(const Request& request) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
    if (!request.file.empty()) {
        FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(request.file.c_str()));
        FcPatternAddInteger(pattern, FC_INDEX, request.index);
    }
    if (request.pixels > 0)
        FcPatternAddDouble(pattern, FC_PIXEL_SIZE, request.pixels);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// The installed fonts' requests, at most about `count`, taken evenly over the configuration.
std::vector<Request> installedRequests(int count, double pixels) {
    std::vector<Request> requests;
    const FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    if (!fonts || fonts->nfont == 0)
        return requests;
    const int step = std::max(1, fonts->nfont / count);
    for (int index = 0; index < fonts->nfont; index += step) {
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        int face = 0;
        FcPattern* font = fonts->fonts[index];
        if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch ||
            FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(font, FC_INDEX, 0, &face);
        requests.push_back(
            {reinterpret_cast<const char*>(family), reinterpret_cast<const char*>(file), face, pixels});
    }
    return requests;
}

// Both answers to the same request, by file and from fontconfig itself.
bool sameAnswerEitherWay(const Request& request) {
    FcPattern* pattern = engineRequest(request);
    FcResult byFileResult = FcResultNoMatch;
    FcResult fullResult = FcResultNoMatch;
    matchFontsByFile(true);
    FcPattern* byFile = FcFontMatch(nullptr, pattern, &byFileResult);
    matchFontsByFile(false);
    FcPattern* full = FcFontMatch(nullptr, pattern, &fullResult);
    const bool same = byFileResult == fullResult && (byFile == nullptr) == (full == nullptr) &&
                      (!byFile || FcPatternEqual(byFile, full));
    if (byFile)
        FcPatternDestroy(byFile);
    if (full)
        FcPatternDestroy(full);
    FcPatternDestroy(pattern);
    return same;
}

} // namespace

TEST(MatchFontsByFile, answersEveryEngineRequestAsFontconfigDoes) {
    FcInit();
    std::vector<Request> requests = installedRequests(60, 16);
    if (requests.empty())
        GTEST_SKIP() << "no fonts installed";
    for (const Request& large : installedRequests(20, 213))
        requests.push_back(large);
    // A request naming no file, a file that is no installed font and a family that is not installed.
    requests.push_back({"DejaVu Sans", "", 0, 16});
    requests.push_back({"DejaVu Sans", "/no/such/font.ttf", 0, 16});
    requests.push_back({"No Such Family", requests.front().file, requests.front().index, 40});
    for (const Request& request : requests)
        EXPECT_TRUE(sameAnswerEitherWay(request))
            << request.family << " " << request.file << " " << request.pixels;
    matchFontsByFile(false);
}

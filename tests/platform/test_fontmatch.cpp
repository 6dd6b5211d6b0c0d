#include "platform/fonts/fontmatch.h"

#include "../support/renamedfont.h"

#include <fontconfig/fontconfig.h>

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using ovalith::platform::fontMatchFrontInPlace;
using ovalith::platform::matchCounts;
using ovalith::platform::MatchCounts;
using ovalith::platform::matchFontsByFile;
using ovalith::platform::substituteFamily;
using ovalith::platform::trimSubstituteLists;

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

// Font files the application opened, one of them also installed, the other a family of its own:
// each answer by file is fontconfig's, also after a further file was added.
TEST(MatchFontsByFile, answersRequestsForTheFilesTheApplicationAddedAsFontconfigDoes) {
    FcInit();
    const std::string installed = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    QFile source(QString::fromStdString(installed));
    QTemporaryDir folder;
    if (!source.open(QIODevice::ReadOnly) || !folder.isValid())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    const std::string renamed = folder.filePath(QStringLiteral("opened.ttf")).toStdString();
    QFile copy(QString::fromStdString(renamed));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(renamedFont(source.readAll(), QStringLiteral("Ovalith Opened Sample")));
    copy.close();
    const std::vector<Request> requests = {{"Ovalith Opened Sample", renamed, 0, 16},
                                           {"Ovalith Opened Sample", renamed, 0, 213},
                                           {"DejaVu Sans", installed, 0, 16},
                                           {"DejaVu Sans", renamed, 0, 40},
                                           {"Ovalith Opened Sample", "", 0, 16}};

    ASSERT_TRUE(FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(renamed.c_str())));
    for (const Request& request : requests)
        EXPECT_TRUE(sameAnswerEitherWay(request))
            << request.family << " " << request.file << " " << request.pixels;
    ASSERT_TRUE(FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(installed.c_str())));
    for (const Request& request : requests)
        EXPECT_TRUE(sameAnswerEitherWay(request)) << "after adding an installed file: " << request.family << " "
                                                  << request.file << " " << request.pixels;
    FcConfigAppFontClear(nullptr);
    for (const Request& request : requests)
        EXPECT_TRUE(sameAnswerEitherWay(request))
            << "after clearing: " << request.family << " " << request.file;
    matchFontsByFile(false);
}

namespace {

// A pattern as Qt makes it when it looks for the substitute of a family.
FcPattern* substituteRequest(const char* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

struct SortedFonts {
    std::vector<std::string> files;
    std::string firstFamily;
};

SortedFonts sortedFonts(const char* family, bool trimming) {
    FcPattern* pattern = substituteRequest(family);
    trimSubstituteLists(trimming);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    trimSubstituteLists(false);
    FcPatternDestroy(pattern);
    SortedFonts sorted;
    for (int index = 0; fonts && index < fonts->nfont; ++index) {
        FcChar8* file = nullptr;
        FcChar8* name = nullptr;
        FcPatternGetString(fonts->fonts[index], FC_FILE, 0, &file);
        if (index == 0 && FcPatternGetString(fonts->fonts[index], FC_FAMILY, 0, &name) == FcResultMatch)
            sorted.firstFamily = reinterpret_cast<const char*>(name);
        sorted.files.emplace_back(file ? reinterpret_cast<const char*>(file) : "");
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    return sorted;
}

std::string firstInstalledFamily() {
    const FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    FcChar8* family = nullptr;
    if (!fonts || fonts->nfont == 0 ||
        FcPatternGetString(fonts->fonts[0], FC_FAMILY, 0, &family) != FcResultMatch)
        return {};
    return reinterpret_cast<const char*>(family);
}

} // namespace

TEST(TrimSubstituteLists, aMissingFamilysListKeepsItsHeadAndDropsFontsThatAddNoCharacters) {
    FcInit();
    const SortedFonts whole = sortedFonts("No Such Family 4711", false);
    if (whole.files.size() < 2)
        GTEST_SKIP() << "too few fonts installed";
    const SortedFonts trimmed = sortedFonts("No Such Family 4711", true);
    ASSERT_FALSE(trimmed.files.empty());
    EXPECT_LT(trimmed.files.size(), whole.files.size());
    EXPECT_EQ(trimmed.files.front(), whole.files.front());
    EXPECT_EQ(trimmed.firstFamily, whole.firstFamily);
    // Every font kept is one of the whole list's, in the same order.
    auto position = whole.files.begin();
    for (const std::string& file : trimmed.files) {
        position = std::find(position, whole.files.end(), file);
        ASSERT_NE(position, whole.files.end()) << file;
    }
}

TEST(TrimSubstituteLists, anInstalledFamilyInAnyCaseOrSpacingKeepsItsWholeList) {
    FcInit();
    const std::string family = firstInstalledFamily();
    if (family.empty())
        GTEST_SKIP() << "no fonts installed";
    std::string otherCase;
    for (const char c : family) {
        if (c != ' ')
            otherCase += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    for (const std::string& name : {family, otherCase}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(sortedFonts(name.c_str(), true).files, sortedFonts(name.c_str(), false).files);
    }
}

TEST(SubstituteFamily, isTheFamilyHeadingFontconfigsListForAMissingOneAndItselfOtherwise) {
    FcInit();
    const std::string installed = firstInstalledFamily();
    if (installed.empty())
        GTEST_SKIP() << "no fonts installed";
    EXPECT_EQ(substituteFamily(installed), installed);
    EXPECT_EQ(substituteFamily(""), "");
    for (const char* missing : {"No Such Family 4711", "System", "Sans Serif"}) {
        SCOPED_TRACE(missing);
        const std::string expected = sortedFonts(missing, false).firstFamily;
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(substituteFamily(missing), expected);
    }
}

namespace {

// The matches Qt makes while it creates the engine of a font not shown before, and how many of
// them were answered by file.
MatchCounts matchesForNewEngine(const QString& family, int pixels) {
    const MatchCounts before = matchCounts();
    QFont font(family);
    font.setPixelSize(pixels);
    EXPECT_GT(QFontMetrics(font).horizontalAdvance(QStringLiteral("Ag")), 0);
    const MatchCounts after = matchCounts();
    return {after.matches - before.matches, after.byFile - before.byFile, after.sorts - before.sorts};
}

// The file of the first installed font fontconfig has a file for.
QString firstInstalledFile() {
    const FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    for (int index = 0; fonts && index < fonts->nfont; ++index) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[index], FC_FILE, 0, &file) == FcResultMatch)
            return QString::fromUtf8(reinterpret_cast<const char*>(file));
    }
    return {};
}

} // namespace

// Qt reaches the front only while the test executable exports it, as the program does.
TEST(FontMatchFront, qtsCallsForANewFamilysEngineReachItAndItsMatchesAreAnsweredByFile) {
    FcInit();
    const QString family = QString::fromStdString(firstInstalledFamily());
    if (family.isEmpty())
        GTEST_SKIP() << "no fonts installed";
    ASSERT_TRUE(fontMatchFrontInPlace());
    ASSERT_TRUE(matchFontsByFile(true));
    const MatchCounts counts = matchesForNewEngine(family, 37);
    matchFontsByFile(false);
    EXPECT_GE(counts.matches, 1u);
    EXPECT_EQ(counts.byFile, counts.matches);
    // Switched off, the front passes every match on.
    const MatchCounts off = matchesForNewEngine(family, 39);
    EXPECT_GE(off.matches, 1u);
    EXPECT_EQ(off.byFile, 0u);
    // A family that is not installed makes Qt ask for the list of fonts that stand in for it.
    EXPECT_GE(matchesForNewEngine(QStringLiteral("No Family Shown Before 8152"), 37).sorts, 1u);
}

// The table by file follows the fonts the application adds and removes, so Qt's calls stay
// answered by file while an opened font file is in the configuration and after it is gone; that
// those answers are fontconfig's own is checked above.
TEST(FontMatchFront, whileTheApplicationAddsAndRemovesAFontMatchesStayAnsweredByFile) {
    FcInit();
    const QString family = QString::fromStdString(firstInstalledFamily());
    const QString file = firstInstalledFile();
    if (family.isEmpty() || file.isEmpty())
        GTEST_SKIP() << "no fonts installed";
    ASSERT_TRUE(matchFontsByFile(true));
    const int added = QFontDatabase::addApplicationFont(file);
    ASSERT_NE(added, -1) << file.toStdString();
    const MatchCounts withAdded = matchesForNewEngine(family, 41);
    QFontDatabase::removeApplicationFont(added);
    const MatchCounts afterRemoval = matchesForNewEngine(family, 43);
    matchFontsByFile(false);
    EXPECT_GE(withAdded.matches, 1u);
    EXPECT_EQ(withAdded.byFile, withAdded.matches);
    EXPECT_GE(afterRemoval.matches, 1u);
    EXPECT_EQ(afterRemoval.byFile, afterRemoval.matches);
}

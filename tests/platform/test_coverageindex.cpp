#include "platform/fonts/coverageindex.h"

#include <fontconfig/fontconfig.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <utime.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using ovalith::platform::CharacterSet;
using ovalith::platform::CoverageIndex;

namespace {

// fontconfig's own answer: whether any font of the family has what the pattern adds.
bool fontconfigLists(const QString& family, FcPattern* pattern) {
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

bool fontconfigHasCharacter(const QString& family, char32_t character) {
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* set = FcCharSetCreate();
    FcCharSetAddChar(set, character);
    FcPatternAddCharSet(pattern, FC_CHARSET, set);
    FcCharSetDestroy(set);
    return fontconfigLists(family, pattern);
}

bool fontconfigHasLanguage(const QString& family, const char* language) {
    FcPattern* pattern = FcPatternCreate();
    FcLangSet* set = FcLangSetCreate();
    FcLangSetAdd(set, reinterpret_cast<const FcChar8*>(language));
    FcPatternAddLangSet(pattern, FC_LANG, set);
    FcLangSetDestroy(set);
    return fontconfigLists(family, pattern);
}

// Some thirty installed families, taken evenly through Qt's list, that the index has.
QStringList sampledFamilies(const CoverageIndex& index) {
    QStringList families;
    const QStringList all = QFontDatabase::families();
    const qsizetype step = std::max<qsizetype>(1, all.size() / 30);
    for (qsizetype i = 0; i < all.size(); i += step) {
        if (index.find(all[i]) >= 0)
            families.append(all[i]);
    }
    return families;
}

} // namespace

// The index unites the faces of a family as fontconfig's own list does: a family has a character
// or a language when one of its fonts has it.
TEST(CoverageIndex, charactersAndLanguages_agreeWithFontconfigsOwnList) {
    const std::shared_ptr<const CoverageIndex> index = CoverageIndex::build();
    const QStringList families = sampledFamilies(*index);
    ASSERT_GE(families.size(), 3);
    const char32_t probes[] = {U'A', U'é', U'Ж', U'ا', U'中', U'あ', U'€', U'\u0915', U'\U0001F600'};
    const char* const languages[] = {"de", "ru", "ar", "el", "hi", "ja", "zh-tw"};
    for (const QString& family : families) {
        SCOPED_TRACE(family.toStdString());
        const int place = index->find(family);
        for (const char32_t probe : probes) {
            const CharacterSet set(QString::fromUcs4(&probe, 1));
            EXPECT_EQ(index->covers(place, set), fontconfigHasCharacter(family, probe))
                << std::hex << static_cast<unsigned>(probe);
        }
        for (const char* language : languages)
            EXPECT_EQ(index->supportsLanguage(place, QString::fromLatin1(language)),
                      fontconfigHasLanguage(family, language))
                << language;
    }
    // The answers for every family at once, worked out per set of languages, are the same.
    for (const char* language : languages) {
        const std::vector<bool> supporting = index->familiesSupporting(language);
        ASSERT_EQ(supporting.size(), static_cast<std::size_t>(index->familyCount()));
        for (int place = 0; place < index->familyCount(); ++place)
            ASSERT_EQ(supporting[static_cast<std::size_t>(place)],
                      index->supportsLanguage(place, QByteArray(language)))
                << language << " at " << place;
    }
}

// A real bold or italic face is one Qt's own database lists for the family.
TEST(CoverageIndex, boldAndItalicFaces_agreeWithQtsDatabase) {
    const std::shared_ptr<const CoverageIndex> index = CoverageIndex::build();
    for (const QString& family : sampledFamilies(*index)) {
        SCOPED_TRACE(family.toStdString());
        bool bold = false;
        bool italic = false;
        for (const QString& style : QFontDatabase::styles(family)) {
            bold = bold || QFontDatabase::weight(family, style) >= QFont::DemiBold;
            italic = italic || QFontDatabase::italic(family, style);
        }
        const int place = index->find(family);
        EXPECT_EQ(index->hasBold(place), bold);
        EXPECT_EQ(index->hasItalic(place), italic);
    }
}

TEST(CoverageIndex, characterSet_leavesOutWhatNoFontDraws) {
    EXPECT_EQ(CharacterSet(QStringLiteral("aab")).size(), 2);
    // Line breaks, tabs, a zero-width joiner and a variation selector need no glyph.
    EXPECT_EQ(CharacterSet(QStringLiteral("a\r\n\tb\u200d\ufe0f")).size(), 2);
    EXPECT_EQ(CharacterSet(QString()).size(), 0);
}

TEST(CoverageIndex, languagesAndScripts_areListedWithTheirFamilies) {
    const std::shared_ptr<const CoverageIndex> index = CoverageIndex::build();
    const int dejaVu = index->find(QStringLiteral("DejaVu Sans"));
    if (dejaVu < 0)
        GTEST_SKIP() << "needs DejaVu Sans";
    bool russian = false;
    for (const auto& language : index->languages()) {
        if (language.code == QLatin1String("ru")) {
            russian = true;
            EXPECT_EQ(language.name, QStringLiteral("Russian"));
            EXPECT_GE(language.families, 1);
        }
    }
    EXPECT_TRUE(russian);
    const int cyrillic = CoverageIndex::scriptCode(QStringLiteral("Cyrillic"));
    EXPECT_EQ(cyrillic, CoverageIndex::scriptCode(QStringLiteral("Cyrl")));
    EXPECT_TRUE(index->supportsScript(dejaVu, cyrillic));
    EXPECT_FALSE(index->supportsScript(dejaVu, CoverageIndex::scriptCode(QStringLiteral("Hani"))));
    EXPECT_TRUE(CoverageIndex::knownLanguage(QStringLiteral("zh")));
    EXPECT_FALSE(CoverageIndex::knownLanguage(QStringLiteral("qq")));
}

namespace {

// A fontconfig configuration of one font folder, with its cache in a folder beside it.
FcConfig* folderConfig(const QTemporaryDir& folder) {
    const QString file = folder.filePath(QStringLiteral("fonts.conf"));
    QFile conf(file);
    if (!conf.exists()) {
        if (!conf.open(QIODevice::WriteOnly))
            return nullptr;
        conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                       .arg(folder.filePath(QStringLiteral("fonts")), folder.filePath(QStringLiteral("cache")))
                       .toUtf8());
        conf.close();
    }
    FcConfig* config = FcConfigCreate();
    const QByteArray name = QFile::encodeName(file);
    if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(name.constData()), FcTrue) ||
        !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

// The folder changed a few seconds later than it did, so that no file system's time grain hides it.
void touchLater(const QString& folder) {
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(folder).constData(), &status), 0);
    const utimbuf times{status.st_atime + 5, status.st_mtime + 5};
    ASSERT_EQ(utime(QFile::encodeName(folder).constData(), &times), 0);
}

} // namespace

// A cache written before the folder changed, by a family added and another taken away: the index
// holds the fonts the folder has now, as fontconfig reads them again.
TEST(CoverageIndex, cacheOlderThanItsFolder_givesTheFontsTheFolderHasNow) {
    const QString sans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const QString mono = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    if (!QFile::exists(sans) || !QFile::exists(mono))
        GTEST_SKIP() << "needs DejaVu Sans and DejaVu Sans Mono";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fonts = folder.filePath(QStringLiteral("fonts"));
    ASSERT_TRUE(QDir().mkpath(fonts));
    ASSERT_TRUE(QFile::copy(sans, fonts + QStringLiteral("/sans.ttf")));
    FcConfig* before = folderConfig(folder);
    ASSERT_NE(before, nullptr);
    FcConfigDestroy(before);
    ASSERT_FALSE(QDir(folder.filePath(QStringLiteral("cache"))).isEmpty());

    ASSERT_TRUE(QFile::copy(mono, fonts + QStringLiteral("/mono.ttf")));
    ASSERT_TRUE(QFile::remove(fonts + QStringLiteral("/sans.ttf")));
    touchLater(fonts);
    FcConfig* now = folderConfig(folder);
    ASSERT_NE(now, nullptr);
    FcConfig* previous = FcConfigReference(nullptr);
    ASSERT_TRUE(FcConfigSetCurrent(now));
    {
        const std::shared_ptr<const CoverageIndex> index = CoverageIndex::build();
        EXPECT_EQ(index->familyCount(), 1);
        const int place = index->find(QStringLiteral("DejaVu Sans Mono"));
        ASSERT_GE(place, 0);
        EXPECT_TRUE(index->monospaced(place));
        EXPECT_TRUE(index->covers(place, CharacterSet(QStringLiteral("Ж"))));
        EXPECT_LT(index->find(QStringLiteral("DejaVu Sans")), 0);
    }
    FcConfigSetCurrent(previous);
    FcConfigDestroy(previous);
    FcConfigDestroy(now);
}

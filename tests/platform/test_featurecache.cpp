// The feature cache: built from the fonts fontconfig lists, loaded again at the next start, a
// changed file read alone, and a damaged cache made anew.

#include "platform/fonts/featurecache.h"
#include "platform/fonts/featurecacheloader.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <sqlite3.h>

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using ovalith::platform::FeatureCacheLoader;
using ovalith::platform::tagNumber;

namespace {

// Path of the variable font that the expectations about Inter rest on. SetUp skips the tests of
// this fixture when nothing exists there.
const QString InterFile = QStringLiteral("/usr/share/fonts/truetype/inter-vf/Inter.var.ttf");

// googletest makes a new fixture object for each test, so each test gets a temporary folder of its
// own and starts with no cache file; the folder goes when the object is destroyed. The fonts
// themselves still come from the machine's fontconfig setup, so many expectations about counts are
// bounds, such as more than 3 files, and not exact numbers.
class FeatureCacheTest : public testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists(InterFile))
            GTEST_SKIP() << "fonts-inter-variable is not installed";
        ASSERT_TRUE(m_folder.isValid());
    }
    // Null means fontconfig's current configuration, which the whole process shares. Without this,
    // a font added by one test would still be listed in the next, under a path in a folder already
    // removed. googletest also calls this after a failed assertion in the test body.
    void TearDown() override { FcConfigAppFontClear(nullptr); }

    QString cacheFile() const { return m_folder.filePath(QStringLiteral("features.sqlite")); }

    // A loader's build, waited for until its index is checked against every file.
    static void build(FeatureCacheLoader& loader) {
        // The first request to a new loader has to answer false, even when a cache file already
        // exists, because its index is not complete yet. qWaitFor runs the event loop while it
        // polls, for at most 25 seconds, and only then must a second request answer true.
        EXPECT_FALSE(loader.request());
        ASSERT_TRUE(QTest::qWaitFor([&] { return loader.isComplete(); }, 25000));
        ASSERT_TRUE(loader.request());
    }

    // Truncating drops the earlier contents, so a shorter cache leaves no tail of a longer one.
    // The file is closed when the function returns, so sql() can open it straight afterwards and
    // find every byte written.
    void writeCache(const QByteArray& bytes) {
        QFile file(cacheFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Works on the cache through a connection of its own and closes it before a loader opens the
    // file. Outside a transaction SQLite commits each statement by itself, so the change is on
    // disk by then.
    void sql(const char* statements) {
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(cacheFile()).constData(), &database), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(database, statements, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(database);
    }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(FeatureCacheTest, builtOnce_answersAndLoadsAtTheNextStartWithoutReading) {
    int read = 0;
    {
        // The inner scope destroys this loader before the second one is made, as if the program
        // had ended. What the second one knows can then come only from the cache file.
        FeatureCacheLoader loader(nullptr, cacheFile());
        build(loader);
        read = loader.filesRead();
        EXPECT_GT(read, 3);
        // With no cache to start from, the files that had to be read and the files that were read
        // are the same number.
        EXPECT_EQ(loader.filesToRead(), read);
        const auto index = loader.index();
        EXPECT_TRUE(index->isVariable(QStringLiteral("Inter")));
        EXPECT_TRUE(index->hasAxis(QStringLiteral("Inter"), tagNumber(QStringLiteral("wght"))));
        EXPECT_FALSE(index->hasAxis(QStringLiteral("Inter"), tagNumber(QStringLiteral("opsz"))));
        EXPECT_TRUE(index->hasFeature(QStringLiteral("Inter"), tagNumber(QStringLiteral("zero"))));
        EXPECT_TRUE(index->hasFeature(QStringLiteral("Cantarell"), tagNumber(QStringLiteral("onum"))));
        EXPECT_FALSE(index->hasFeature(QStringLiteral("Inter"), tagNumber(QStringLiteral("onum"))));
        EXPECT_FALSE(index->isVariable(QStringLiteral("DejaVu Sans")));
        EXPECT_TRUE(index->hasFeature(QStringLiteral("DejaVu Sans"), tagNumber(QStringLiteral("kern"))));
        EXPECT_FALSE(index->hasFeature(QStringLiteral("No Such Family"), tagNumber(QStringLiteral("kern"))));
        // Inter and Inter Display have axes; of the rest, DejaVu and Cantarell, none has.
        EXPECT_EQ(index->variableFamilies(), index->familiesWithAxis(tagNumber(QStringLiteral("wght"))));
        EXPECT_GE(index->variableFamilies(), 1);
        // Families without axes, such as DejaVu Sans, are in the index too, so the variable ones
        // must stay fewer than all.
        EXPECT_LT(index->variableFamilies(), index->familyCount());
        EXPECT_EQ(index->familiesWithFeature(tagNumber(QStringLiteral("smcp"))), 0);
        EXPECT_GT(index->familiesWithFeature(tagNumber(QStringLiteral("kern"))), 3);
    }
    FeatureCacheLoader again(nullptr, cacheFile());
    build(again);
    // No font changed between the two loaders, so each file's entry in the cache still holds and
    // none is left to read. That rebuilt() is false as well shows that the cache was accepted and
    // not replaced.
    EXPECT_EQ(again.filesToRead(), 0);
    EXPECT_FALSE(again.rebuilt());
    EXPECT_TRUE(again.index()->hasFeature(QStringLiteral("Inter"), tagNumber(QStringLiteral("zero"))));
}

TEST_F(FeatureCacheTest, changedFile_isReadAgainAlone) {
    const QString font = m_folder.filePath(QStringLiteral("edge.ttf"));
    QProcess python;
    // The script writes the font to the path given as its argument. Its exit code is not looked
    // at, so a font that was not made shows only in the assertions that follow.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(OVALITH_TEST_SOURCE_DIR "/makeedgefont.py"), font});
    ASSERT_TRUE(python.waitForFinished(20000));
    ASSERT_TRUE(
        FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(QFile::encodeName(font).constData())));
    const QString family = QStringLiteral("Ovalith Edge");
    {
        FeatureCacheLoader loader(nullptr, cacheFile());
        build(loader);
        EXPECT_TRUE(loader.index()->hasFeature(family, tagNumber(QStringLiteral("ss01"))));
        EXPECT_TRUE(loader.index()->hasAxis(family, tagNumber(QStringLiteral("XOUT"))));
    }
    // The same path now holds something HarfBuzz cannot read, a different size.
    {
        QFile file(font);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Leaves a file of 16 bytes. Its path stays among the application's fonts in fontconfig
        // until TearDown, so the next loader still meets it.
        file.write("no longer a font");
    }
    FeatureCacheLoader loader(nullptr, cacheFile());
    // The cache answers first as it was, then as the file is now.
    QSignalSpy ready(&loader, &FeatureCacheLoader::ready);
    // The spy has to be connected before the build starts, or the signal for the index taken from
    // the cache could be missed and the count of 2 not reached.
    build(loader);
    EXPECT_EQ(ready.size(), 2);
    // Only the overwritten file differs from its cache entry. The feature found for Inter below
    // therefore comes from the cache, while the family of the changed file has lost its ss01.
    EXPECT_EQ(loader.filesToRead(), 1);
    EXPECT_FALSE(loader.index()->hasFeature(family, tagNumber(QStringLiteral("ss01"))));
    EXPECT_TRUE(loader.index()->hasFeature(QStringLiteral("Inter"), tagNumber(QStringLiteral("zero"))));
}

TEST_F(FeatureCacheTest, damagedOrForeignCache_isMadeAnewNeverTrusted) {
    {
        FeatureCacheLoader loader(nullptr, cacheFile());
        build(loader);
    }
    QFile built(cacheFile());
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    // Keeps the intact cache in memory. The cases that alter the database write it back first, so
    // each has one kind of damage and none inherits that of the case before.
    const QByteArray good = built.readAll();
    built.close();
    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"random bytes", [&] { writeCache(QByteArray(4096, '\x5a')); }},
        {"cut short", [&] { writeCache(good.left(good.size() / 2)); }},
        {"another version",
         [&] {
             writeCache(good);
             sql("PRAGMA user_version = 99");
         }},
        {"another program's database",
         [&] {
             writeCache(good);
             sql("PRAGMA application_id = 7");
         }},
        {"a row with a word that is no tag",
         [&] {
             writeCache(good);
             // Tags have four characters, so these nine make kern, smcp and one left over. The
             // database itself stays well formed, and only a check of the row's contents can tell.
             sql("UPDATE faces SET features = 'kernsmcpx' WHERE rowid = (SELECT min(rowid) FROM faces)");
         }},
        {"a negative face",
         [&] {
             writeCache(good);
             sql("UPDATE faces SET face = -3 WHERE rowid = (SELECT min(rowid) FROM faces)");
         }},
        {"a size given as text",
         [&] {
             writeCache(good);
             // SQLite keeps text that does not look like a number as text even in an integer
             // column, so the wrong type really reaches the reader.
             sql("UPDATE faces SET size = 'big' WHERE rowid = (SELECT min(rowid) FROM faces)");
         }},
    };
    for (const auto& damaged : cases) {
        damaged.damage();
        // Has to come before the loader is built, since the loader replaces the damaged file with
        // a new cache.
        EXPECT_FALSE(ovalith::platform::readFeatureCache(cacheFile())) << damaged.name;
        FeatureCacheLoader loader(nullptr, cacheFile());
        build(loader);
        EXPECT_TRUE(loader.rebuilt()) << damaged.name;
        // Some cases spoil just one row, yet more than 3 files must be read again: one bad row
        // discards the whole cache, not only its own entry.
        EXPECT_GT(loader.filesToRead(), 3) << damaged.name;
        EXPECT_TRUE(loader.index()->hasFeature(QStringLiteral("Inter"), tagNumber(QStringLiteral("zero"))))
            << damaged.name;
        // What was made anew is trusted at the next start.
        EXPECT_TRUE(ovalith::platform::readFeatureCache(cacheFile())) << damaged.name;
    }
}

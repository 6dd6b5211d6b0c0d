// Installing an opened family for the user and removing it again from the File menu, in temporary
// user folders, checked through fontconfig afterwards.
#include "test_mainfixture.h"

#include "../support/files.h"
#include "../support/renamedfont.h"
#include "platform/desktop/plaintext.h"
#include "platform/fonts/userfonts.h"

#include <QFontDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace {

using testfiles::contentsOf;

// The tests rely on fontconfig not listing this file where it lies: after an install, fc-list has
// to name the copy alone.
const QString NotInstalledFont = QStringLiteral("/usr/share/fonts/truetype/noto/NotoMono-Regular.ttf");
const QString NotInstalledFamily = QStringLiteral("Noto Mono");
// A family whose file lies under /usr/share/fonts, outside the user's font folder, for the removal
// that must be refused.
const QString SystemFamily = QStringLiteral("DejaVu Sans");

// What fontconfig's own fc-list lists as "file:family" lines, reading the user's folders as they
// are now.
QStringList fontconfigFiles(const QString& family) {
    // A process of its own inherits the temporary folders from the environment and reads them
    // afresh, whatever this process has loaded before.
    QProcess list;
    list.start(QStringLiteral("fc-list"), {family, QStringLiteral("file")});
    // A run that does not finish gives the same empty list as a family without files.
    if (!list.waitForFinished(20000))
        return {};
    QStringList files = QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Each line is a path followed by a colon, so the part before the first colon is the file.
    for (QString& file : files)
        file = file.section(QLatin1Char(':'), 0, 0);
    // fc-list promises no order, so the paths are sorted to compare.
    files.sort();
    return files;
}

class UserFontsTest : public MainWindowTest {
protected:
    void SetUp() override {
        // Both skips come before the environment is touched, so m_saved is still empty then and
        // TearDown restores nothing.
        if (!QFileInfo(NotInstalledFont).isReadable())
            GTEST_SKIP() << "missing " << NotInstalledFont.toStdString();
        if (QStandardPaths::findExecutable("fc-cache").isEmpty())
            GTEST_SKIP() << "fontconfig's tools are missing";
        // Without a temporary folder the paths below would lead nowhere sensible, so the test
        // stops before it changes the environment.
        ASSERT_TRUE(m_home.isValid());
        // The old values are kept before they are overwritten. A null one marks a variable that
        // was not set, which TearDown unsets again rather than leaving it empty.
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            m_saved.append({name, qgetenv(name)});
        qputenv("HOME", m_home.path().toUtf8());
        // This folder decides both where fonts are installed, in data/fonts, and where removed
        // ones go, in data/Trash.
        qputenv("XDG_DATA_HOME", m_home.filePath("data").toUtf8());
        qputenv("XDG_CACHE_HOME", m_home.filePath("cache").toUtf8());
        // The main fixture is set up last, so that what it starts already sees the temporary
        // folders.
        MainWindowTest::SetUp();
    }

    void TearDown() override {
        // A cache update still running belongs to the temporary folders.
        for (QProcess* cache : QCoreApplication::instance()->findChildren<QProcess*>())
            cache->waitForFinished(10000);
        MainWindowTest::TearDown();
        // Fonts opened from files stay registered for the whole process; left there, the family
        // would already be known when the next test starts.
        QFontDatabase::removeAllApplicationFonts();
        for (const auto& [name, value] : m_saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    QString fontFolder() const { return m_home.filePath("data/fonts"); }
    QString cacheFolder() const { return m_home.filePath("cache/fontconfig"); }
    QString installed() const { return fontFolder() + "/NotoMono-Regular.ttf"; }

    // The File menu opened and closed again, as a person looks at it.
    bool enabledInFileMenu(TForm1& form, const char* item) {
        // popup() returns at once, where exec() would wait for a choice. The item's state is read
        // while the menu is open, after the menu has had its chance to update it on showing.
        File1(form)->popup(QPoint());
        const bool enabled = control<QAction>(item)->isEnabled();
        File1(form)->hide();
        return enabled;
    }

    // A family missing from the list gives an empty hint, so a wait for some text in it goes on
    // instead of failing on row -1.
    QString entryHint(TForm1& form, const QString& family) {
        const int row = rowOf(form, family);
        return row < 0 ? QString() : Fonts(form)->entryIndex(row).data(Qt::ToolTipRole).toString();
    }

    // Opens the font file and installs its family through the File menu, waiting until its entry
    // says it is installed.
    void openAndInstall(TForm1& form) {
        form.openFontFiles({NotInstalledFont});
        ASSERT_TRUE(enabledInFileMenu(form, "InstallFont1"));
        control<QAction>("InstallFont1")->trigger();
        // The entry changes some time after the action is triggered, so events are processed for
        // up to ten seconds until the hint says so.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return entryHint(form, NotInstalledFamily).contains("Installed for you"); }, 10000));
    }

protected:
    QTemporaryDir m_home;
    // The names are string literals, so the bare pointers stay valid until TearDown.
    QList<std::pair<const char*, QByteArray>> m_saved;
};

TEST_F(UserFontsTest, install_copiesTheOpenedFiles_intoTheUsersFolder_whichFontconfigThenLists) {
    TForm1& form = start();
    EXPECT_FALSE(enabledInFileMenu(form, "InstallFont1")) << "a family not opened from a file";
    openAndInstall(form);

    EXPECT_EQ(contentsOf(installed()), contentsOf(NotInstalledFont));
    // Hidden entries are listed too, so a temporary file left behind by the copying would show up
    // here.
    EXPECT_EQ(QDir(fontFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"NotoMono-Regular.ttf"});
    EXPECT_EQ(entryHint(form, NotInstalledFamily),
              ovalith::platform::plainToolTip(
                  QStringLiteral("Installed for you in %1 / Für Sie installiert in %1").arg(fontFolder())));
    EXPECT_EQ(fontconfigFiles(NotInstalledFamily), QStringList{installed()});
    EXPECT_FALSE(QDir(cacheFolder()).isEmpty()) << "fc-cache wrote the folder's cache";
    EXPECT_FALSE(enabledInFileMenu(form, "InstallFont1")) << "installed already";
    EXPECT_TRUE(services.errorTexts.isEmpty()) << services.errorTexts.join('\n').toStdString();
}

// A family's name never makes a path: the copy takes the file's own name, in the font folder.
TEST_F(UserFontsTest, install_ofAFamilyNamedLikeAPath_copiesTheFileUnderItsOwnName) {
    // Taken as a path from data/fonts, this name would climb two folders and end in
    // Evil/.hidden.ttf directly under the temporary home.
    const QString family = QStringLiteral("../../Evil/.hidden.ttf");
    const QString file = m_home.filePath("plain.ttf");
    writeFile(file, renamedFont(contentsOf(NotInstalledFont), family).toStdString());
    TForm1& form = start();
    form.openFontFiles({file});
    // Shows that the renamed family was really read from the file and chosen, without which the
    // test would prove nothing.
    ASSERT_EQ(form.sample().fontName, family.toStdString());
    ASSERT_TRUE(enabledInFileMenu(form, "InstallFont1"));
    control<QAction>("InstallFont1")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return entryHint(form, family).contains("Installed for you"); }, 10000));
    EXPECT_EQ(QDir(fontFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"plain.ttf"});
    // An Evil folder would appear in this list. The extra parentheses keep the macro from
    // splitting its arguments at the commas within the braces.
    EXPECT_EQ(QDir(m_home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"cache", "data", "plain.ttf"}));
    EXPECT_EQ(fontconfigFiles(family), QStringList{fontFolder() + "/plain.ttf"});
}

TEST_F(UserFontsTest, install_overAnotherFileOfTheSameName_asksFirst_andCancelKeepsIt) {
    TForm1& form = start();
    ASSERT_TRUE(QDir().mkpath(fontFolder()));
    // Same name but other contents as the font about to be installed, which is what brings up the
    // question.
    writeFile(installed(), "another font");
    form.openFontFiles({NotInstalledFont});
    services.confirmAnswers = {false};
    control<QAction>("InstallFont1")->trigger();
    ASSERT_EQ(services.confirmTexts.size(), 1);
    EXPECT_TRUE(services.confirmTexts[0].contains("another file named \"NotoMono-Regular.ttf\""));
    EXPECT_EQ(contentsOf(installed()), "another font");

    // The same install once more, this time with yes as the answer, replaces the file.
    services.confirmAnswers = {true};
    openAndInstall(form);
    EXPECT_EQ(contentsOf(installed()), contentsOf(NotInstalledFont));
}

TEST_F(UserFontsTest, install_intoAFolderThatIsALink_saysSo_andWritesNothing) {
    TForm1& form = start();
    QTemporaryDir elsewhere;
    // Just the parent is created, as the font folder itself is to be the link.
    ASSERT_TRUE(QDir().mkpath(m_home.filePath("data")));
    ASSERT_TRUE(QFile::link(elsewhere.path(), fontFolder()));
    form.openFontFiles({NotInstalledFont});
    control<QAction>("InstallFont1")->trigger();
    ASSERT_EQ(services.errorTexts.size(), 1);
    EXPECT_TRUE(services.errorTexts[0].contains("is a symbolic link"));
    // Nothing was written through the link into the folder it points to, and the entry below still
    // counts as opened, not installed.
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    EXPECT_TRUE(entryHint(form, NotInstalledFamily).contains(QLatin1String("Opened from")));
}

TEST_F(UserFontsTest, remove_afterAQuestionListingTheFiles_trashesThem_andTakesTheEntryOut) {
    TForm1& form = start();
    openAndInstall(form);
    // Taken with the installed family in the list, so the removal must lower it by exactly one.
    const int installedCount = Fonts(form)->count();

    services.confirmAnswers = {false};
    control<QAction>("RemoveFont1")->trigger();
    ASSERT_EQ(services.confirmTexts.size(), 1);
    // The question ends with the paths of the files concerned, here a single one.
    EXPECT_EQ(services.confirmTexts[0],
              QStringLiteral("Move the files of \"Noto Mono\" to the trash?\n\n") + installed());
    EXPECT_TRUE(QFileInfo::exists(installed()));

    services.confirmAnswers = {true};
    ASSERT_TRUE(enabledInFileMenu(form, "RemoveFont1"));
    control<QAction>("RemoveFont1")->trigger();
    EXPECT_FALSE(QFileInfo::exists(installed()));
    // The desktop's trash keeps files under Trash/files in the user's data folder, so the font is
    // moved there whole and not deleted.
    EXPECT_EQ(contentsOf(m_home.filePath("data/Trash/files/NotoMono-Regular.ttf")),
              contentsOf(NotInstalledFont));
    EXPECT_EQ(rowOf(form, NotInstalledFamily), -1);
    EXPECT_EQ(Fonts(form)->count(), installedCount - 1);
    EXPECT_EQ(Fonts(form)->currentRow(), -1);
    // The sample keeps its font, as it keeps any missing font.
    EXPECT_EQ(form.sample().fontName, NotInstalledFamily.toStdString());
    EXPECT_EQ(StatusBar1(form)->currentMessage(), QStringLiteral("Noto Mono was moved to the trash"));
    // fontconfig's view may lag behind the removal, so fc-list is run again until it no longer
    // names the family.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fontconfigFiles(NotInstalledFamily).isEmpty(); }, 10000));
    EXPECT_FALSE(enabledInFileMenu(form, "InstallFont1"));
    EXPECT_TRUE(services.errorTexts.isEmpty()) << services.errorTexts.join('\n').toStdString();
}

TEST_F(UserFontsTest, remove_ofASystemFont_isRefusedWithTheReason) {
    TForm1& form = start(settingsFile(SystemFamily.toStdString(), "12"));
    // The item is enabled for a system font as well; the refusal comes as an error once it is
    // chosen, and no question is asked before it.
    ASSERT_TRUE(enabledInFileMenu(form, "RemoveFont1"));
    const int count = Fonts(form)->count();
    control<QAction>("RemoveFont1")->trigger();
    ASSERT_EQ(services.errorTexts.size(), 1);
    EXPECT_TRUE(
        services.errorTexts[0].startsWith("\"DejaVu Sans\" cannot be removed: its file \"/usr/share/fonts/"));
    EXPECT_TRUE(services.errorTexts[0].contains("outside your font folder"));
    EXPECT_TRUE(services.confirmTexts.isEmpty());
    EXPECT_EQ(Fonts(form)->count(), count);
}

} // namespace

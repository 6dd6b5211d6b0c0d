// Installing font files into the user's font folder and removing them again, with real files of
// Debian's font packages; the failures are real ones: another user, a small disk, a link.
#include "../support/childprocess.h"
#include "../support/files.h"
#include "platform/fonts/userfonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace ovalith::platform;
using childprocess::inChild;
using childprocess::Skipped;

namespace {

using testfiles::contentsOf;
using testfiles::write;

const QString Sans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const QString Serif = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");

// Every entry of a folder, hidden ones too.
QStringList entries(const QString& folder) {
    // Sorted by name so that tests can compare with a fixed list. Hidden and system entries count
    // because a leftover temporary file or a dangling link must show up too.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Gives each test a temporary directory of its own. The font folder inside it is only named, not
// created, so a test that needs it to exist makes it first.
class UserFonts : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so a machine without these fonts
        // reports skipped tests, not failed ones.
        for (const QString& font : {Sans, Serif}) {
            if (!QFileInfo(font).isReadable())
                GTEST_SKIP() << "missing " << font.toStdString();
        }
        ASSERT_TRUE(root.isValid());
        // QTemporaryDir lets only its owner in, but some tests continue as another user in a child
        // process and must reach the files below.
        chmod(QFile::encodeName(root.path()).constData(), 0777);
        folder = root.filePath(QStringLiteral("data/fonts"));
    }

    QTemporaryDir root;
    QString folder;
};

TEST_F(UserFonts, userFontFolder_isFontsInTheDataHome) {
    // The environment belongs to the whole process, so a change left behind would reach the tests
    // that run later.
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", root.filePath("data").toUtf8());
    EXPECT_EQ(userFontFolder(), root.filePath("data/fonts"));
    qputenv("XDG_DATA_HOME", old);
}

TEST_F(UserFonts, install_createsTheFolder_andCopiesEachFileWholeUnderItsOwnName) {
    // Planning only looks and decides; installFonts does the writing. The folder does not exist
    // yet, and the plan must not count that as an error.
    const InstallPlan plan = planInstall({Sans, Serif}, folder);
    ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
    ASSERT_EQ(plan.copies.size(), 2);
    EXPECT_EQ(plan.copies[0].target, folder + "/DejaVuSans.ttf");
    EXPECT_EQ(plan.copies[0].state, FontCopy::State::New);
    // An empty message means success.
    EXPECT_TRUE(installFonts(plan).isEmpty());
    EXPECT_EQ(entries(folder), (QStringList{"DejaVuSans.ttf", "DejaVuSerif.ttf"}));
    EXPECT_EQ(contentsOf(folder + "/DejaVuSans.ttf"), contentsOf(Sans));
    EXPECT_TRUE(QFileInfo(folder + "/DejaVuSans.ttf").permissions() & QFileDevice::ReadOther);
    // Installed again, both files are already there.
    const InstallPlan again = planInstall({Sans, Serif}, folder);
    // The state is decided at planning time from what the folder then holds, so no second install
    // is needed to see it.
    EXPECT_EQ(again.copies[0].state, FontCopy::State::Same);
    EXPECT_EQ(again.copies[1].state, FontCopy::State::Same);
}

TEST_F(UserFonts, install_overAFileOfTheSameNameWithOtherContents_replacesItWhole) {
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(write(folder + "/DejaVuSans.ttf", "someone else's font"));
    const InstallPlan plan = planInstall({Sans}, folder);
    ASSERT_EQ(plan.copies.size(), 1);
    // Differs is no error: the plan can still be carried out and then overwrites the file.
    EXPECT_EQ(plan.copies[0].state, FontCopy::State::Differs);
    EXPECT_TRUE(installFonts(plan).isEmpty());
    EXPECT_EQ(contentsOf(folder + "/DejaVuSans.ttf"), contentsOf(Sans));
    // A single entry also shows that no temporary or backup file stays beside the font.
    EXPECT_EQ(entries(folder), QStringList{"DejaVuSans.ttf"});
}

// A link of a file's name is replaced itself; what it points to is left alone.
TEST_F(UserFonts, install_overALinkOfTheSameName_replacesTheLinkNotItsTarget) {
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString outside = root.filePath("outside.ttf");
    ASSERT_TRUE(write(outside, "outside"));
    ASSERT_TRUE(QFile::link(outside, folder + "/DejaVuSans.ttf"));
    const InstallPlan plan = planInstall({Sans}, folder);
    // value(0) gives a default copy if the plan is empty, where an index would be out of range.
    EXPECT_EQ(plan.copies.value(0).state, FontCopy::State::Differs);
    EXPECT_TRUE(installFonts(plan).isEmpty());
    // Writing through the link would have changed this file, which lies outside the font folder.
    EXPECT_EQ(contentsOf(outside), "outside");
    EXPECT_FALSE(QFileInfo(folder + "/DejaVuSans.ttf").isSymLink());
    EXPECT_EQ(contentsOf(folder + "/DejaVuSans.ttf"), contentsOf(Sans));
}

TEST_F(UserFonts, install_badCases_giveAMessage_andWriteNothing) {
    const QString elsewhere = root.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // Only the parent is made, because the folder's own name must stay free for the link.
    ASSERT_TRUE(QDir().mkpath(root.filePath("data")));
    const QString copied = root.filePath("copied.ttf");
    // A copy, because the test deletes it later and must not touch the package's own file.
    ASSERT_TRUE(QFile::copy(Sans, copied));

    // The folder a link elsewhere.
    ASSERT_TRUE(QFile::link(elsewhere, folder));
    InstallPlan plan = planInstall({Sans}, folder);
    EXPECT_TRUE(plan.error.contains(QLatin1String("is a symbolic link"))) << plan.error.toStdString();
    // This plan is written by hand and carries no error, as if the folder had turned into a link
    // after planning. installFonts has to notice the link by itself.
    EXPECT_TRUE(installFonts(InstallPlan{folder, {{Sans, folder + "/DejaVuSans.ttf"}}, {}})
                    .contains(QLatin1String("is a symbolic link")));
    EXPECT_TRUE(entries(elsewhere).isEmpty());
    // Removes the link, not the directory it points to, so the cases below start without a font
    // folder.
    ASSERT_TRUE(QFile::remove(folder));

    // A file that went before the plan, and one that went after it.
    plan = planInstall({root.filePath("gone.ttf")}, folder);
    EXPECT_TRUE(plan.error.contains(QLatin1String("gone.ttf\" is no longer there")))
        << plan.error.toStdString();
    // Serif comes first and stays readable, so the failure lies with the second file. The empty
    // folder at the end shows that the first was not left behind.
    plan = planInstall({Serif, copied}, folder);
    ASSERT_TRUE(plan.error.isEmpty());
    ASSERT_TRUE(QFile::remove(copied));
    const QString error = installFonts(plan);
    EXPECT_TRUE(error.contains(QLatin1String("cannot be read any more"))) << error.toStdString();
    EXPECT_TRUE(error.endsWith(QLatin1String("Nothing was installed")));
    EXPECT_TRUE(entries(folder).isEmpty());
}

TEST_F(UserFonts, install_intoAFolderTheUserMayNotWrite_failsAndLeavesItAsItWas) {
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(write(folder + "/DejaVuSans.ttf", "old"));
    chmod(QFile::encodeName(root.filePath("data")).constData(), 0777);
    // Giving up root cannot be undone, so it happens in a child. Expectations failing there would
    // not reach this process, so the exit code carries the result: 10 for a plan that failed, 11
    // for the wrong message. The child leaves through _exit, which keeps it from deleting the
    // fixture's directory.
    const int code = inChild([&] {
        if (!childprocess::becomeUnprivileged())
            return Skipped;
        const InstallPlan plan = planInstall({Sans, Serif}, folder);
        if (!plan.error.isEmpty())
            return 10;
        const QString error = installFonts(plan);
        return error.contains(QLatin1String("Permission denied")) ? 0 : 11;
    });
    if (code == Skipped)
        GTEST_SKIP() << "cannot drop privileges";
    EXPECT_EQ(code, 0);
    // Neither the new Serif nor a partly written file may appear, although the plan held two
    // copies.
    EXPECT_EQ(entries(folder), QStringList{"DejaVuSans.ttf"});
    EXPECT_EQ(contentsOf(folder + "/DejaVuSans.ttf"), "old");
}

// The disk takes the first file but not the second: neither is put in place.
TEST_F(UserFonts, install_ontoAFullDisk_failsAndLeavesNoPartOfAFile) {
    ASSERT_TRUE(QDir().mkpath(folder));
    const int code = inChild([&] {
        // The small disk is mounted in the child's private namespace. It is invisible to this
        // process and goes away with the child, so the folder has to be examined inside the child
        // as well.
        if (!childprocess::mountTmpfs(QFile::encodeName(folder).toStdString(), "size=600k"))
            return Skipped;
        // The order matters: Serif fits into 600k, so the disk fills up only at the second file,
        // when there is already something to undo.
        const InstallPlan plan = planInstall({Serif, Sans}, folder);
        const QString error = installFonts(plan);
        if (!error.contains(QLatin1String("No space left on device")) ||
            !error.endsWith(QLatin1String("Nothing was installed")))
            return 10;
        return entries(folder).isEmpty() ? 0 : 11;
    });
    if (code == Skipped)
        GTEST_SKIP() << "no mount namespace for a small tmpfs here";
    EXPECT_EQ(code, 0);
}

TEST_F(UserFonts, removal_takesOnlyAFamilyWhoseFilesAreAllInTheFolder) {
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(Sans, folder + "/DejaVuSans.ttf"));
    const RemovalPlan own = planRemoval("DejaVu Sans", {folder + "/DejaVuSans.ttf"}, folder);
    EXPECT_TRUE(own.refusal.isEmpty());
    EXPECT_EQ(own.files, QStringList{folder + "/DejaVuSans.ttf"});

    // One file outside the folder refuses the whole family, and even the file that could be
    // removed is left out of the plan.
    const RemovalPlan system = planRemoval("DejaVu Sans", {folder + "/DejaVuSans.ttf", Sans}, folder);
    EXPECT_TRUE(system.files.isEmpty());
    EXPECT_TRUE(system.refusal.contains(QLatin1String("lies outside your font folder")))
        << system.refusal.toStdString();
    // A family without files gets a refusal too, not an empty plan that would seem to succeed.
    EXPECT_TRUE(planRemoval("Opened Only", {}, folder).refusal.contains(QLatin1String("is not installed")));
    // A name that climbs out of the folder is outside it.
    EXPECT_FALSE(planRemoval("X", {folder + "/../../copied.ttf"}, folder).refusal.isEmpty());
}

// The trash of another file system is a folder at its top, which this user may not make there.
TEST_F(UserFonts, removal_refusedByTheTrash_saysSoAndKeepsTheFile) {
    const QString disk = root.filePath("disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    const int code = inChild([&] {
        // The size leaves room for the font, and mode=0755 lets only root create entries at the
        // top of the disk.
        if (!childprocess::mountTmpfs(QFile::encodeName(disk).toStdString(), "size=2m,mode=0755"))
            return Skipped;
        const QString fonts = disk + "/fonts";
        if (!QDir().mkpath(fonts) || !QFile::copy(Sans, fonts + "/DejaVuSans.ttf"))
            return 10;
        // Both the folder and the font go to the other user, who could therefore delete the file
        // directly. That leaves the trash as the only reason for a refusal.
        if (chown(QFile::encodeName(fonts).constData(), childprocess::Nobody, childprocess::Nobody) != 0 ||
            chown(QFile::encodeName(fonts + "/DejaVuSans.ttf").constData(), childprocess::Nobody,
                  childprocess::Nobody) != 0)
            return 11;
        // Comes after the mount, the copy and the change of owner, which all need root.
        if (!childprocess::becomeUser(childprocess::Nobody))
            return Skipped;
        // The user's own trash is found through these variables. They point into the fixture's
        // directory, which SetUp opened to everyone, so the test stays away from a real home.
        qputenv("HOME", QFile::encodeName(root.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath("data")));
        const QString message = moveFontsToTrash({fonts + "/DejaVuSans.ttf"});
        if (!message.contains(QLatin1String("The trash did not take this file")) ||
            !message.contains(QLatin1String("DejaVuSans.ttf")))
            return 12;
        // A message alone is not enough: the font must still be where it was, or the code is 13.
        return QFileInfo::exists(fonts + "/DejaVuSans.ttf") ? 0 : 13;
    });
    if (code == Skipped)
        GTEST_SKIP() << "no mount namespace or no other user here";
    EXPECT_EQ(code, 0);
}

} // namespace

#include "../support/childprocess.h"
#include "model/errors.h"
#include "model/settingsfile.h"
#include "numberedtext.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ovalith;
namespace fs = std::filesystem;

namespace {

using childprocess::becomeUnprivileged;
using childprocess::becomeUser;
using childprocess::inChild;
using childprocess::Nobody;
using childprocess::Skipped;

bool writeFile(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY | O_TRUNC);
    if (fd < 0)
        return false;
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

// A private mount namespace; unprivileged users get one through a user namespace where the kernel
// allows it.
bool enterPrivateMounts() {
    if (geteuid() != 0) {
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        writeFile("/proc/self/setgroups", "deny");
        writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
        writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    } else if (unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool mountSmallTmpfs(const std::string& folder) {
    return enterPrivateMounts() && mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
}

// Writes blocks to a new file until the disk takes no more.
void fillDisk(const std::string& path) {
    const int filler = open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    const std::string block(4096, 'x');
    while (write(filler, block.data(), block.size()) > 0) {
    }
    close(filler);
}

// Writes a text too long for the room the file may still take: 0 when the write raised the error
// with the given code and left the file's old bytes as they were, else the step that went wrong.
int tooLongTextFailsAndKeepsTheFile(const std::string& path, int expectedCode) {
    const std::string before = TempFolder::read(path);
    Sample big;
    big.text.assign(40000, 'y');
    try {
        writeSettingsFile(path, big);
        return 11;
    } catch (const InOutError& error) {
        if (error.code() != expectedCode)
            return 12;
    }
    return TempFolder::read(path) == before ? 0 : 13;
}

// An old file of 6,000 numbered bytes with a second name beside it, so it is written in place.
bool writeLinkedOldFile(const std::string& path, const std::string& otherName) {
    Sample old;
    old.text = numberedText(6000);
    return writeSettingsFile(path, old) && link(path.c_str(), otherName.c_str()) == 0;
}


std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every case runs both ways of making the new file: unnamed until complete, and the named file that
// file systems without unnamed files get.
class WriteSettings : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { setUnnamedTemporaryFiles(GetParam()); }
    void TearDown() override { setUnnamedTemporaryFiles(true); }

    TempFolder folder;
    Sample sample;
};

INSTANTIATE_TEST_SUITE_P(Ways, WriteSettings, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "unnamedNewFile" : "namedNewFile");
});

TEST_P(WriteSettings, defaultSampleGivesTheFiveLines) {
    ASSERT_TRUE(writeSettingsFile(folder.file("ovalith.ini"), sample));
    EXPECT_EQ(TempFolder::read(folder.file("ovalith.ini")),
              "System\r\n8\r\nclBlack\r\nclWhite\r\nEnter text here / Hier Text eingeben\r\n");
}

TEST_P(WriteSettings, everyTextComesBackByteForByte) {
    for (const std::string text : {"Hello\r\nWorld", "", "ends with a break\r\n", "\r\n\r\n", "lone\rcr",
                                   "lone\nlf", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", "trailing cr\r"}) {
        sample.text = text;
        sample.size = -5;
        sample.textColor = 0x000080FF;
        sample.backgroundColor = clInfoBk;
        ASSERT_TRUE(writeSettingsFile(folder.file("s.ovt"), sample));
        Sample back;
        back.text = "something else";
        SampleApplier applier(back);
        ASSERT_TRUE(readSettingsFile(folder.file("s.ovt"), applier));
        EXPECT_EQ(back.text, text);
        EXPECT_EQ(back.size, -5);
        EXPECT_EQ(back.textColor, 0x000080FF);
        EXPECT_EQ(back.backgroundColor, clInfoBk);
    }
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"s.ovt"});
}

TEST_P(WriteSettings, writesThroughASymbolicLinkAndKeepsPermissionBits) {
    const std::string target = folder.write("real.ovt", "old");
    chmod(target.c_str(), 0640);
    fs::create_symlink("real.ovt", folder.file("link.ovt"));
    fs::create_symlink("new-target.ovt", folder.file("dangling.ovt"));

    ASSERT_TRUE(writeSettingsFile(folder.file("link.ovt"), sample));
    ASSERT_TRUE(writeSettingsFile(folder.file("dangling.ovt"), sample));

    EXPECT_TRUE(fs::is_symlink(folder.file("link.ovt")));
    EXPECT_TRUE(TempFolder::read(target).starts_with("System\r\n"));
    struct stat info {};
    stat(target.c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_TRUE(fs::is_symlink(folder.file("dangling.ovt")));
    EXPECT_TRUE(TempFolder::read(folder.file("new-target.ovt")).starts_with("System\r\n"));
}

TEST_P(WriteSettings, pathsThatCannotBeCreatedAreSilent) {
    EXPECT_FALSE(writeSettingsFile(folder.file("no/such/folder.ovt"), sample));
    EXPECT_FALSE(writeSettingsFile(folder.path().string(), sample));
    EXPECT_FALSE(writeSettingsFile("/proc/self/no-such-file.ovt", sample));
}

TEST_P(WriteSettings, fileTheUserMayNotWriteIsLeftAloneSilently) {
    const std::string locked = folder.write("locked.ovt", "old");
    chmod(locked.c_str(), 0444);
    fs::create_directory(folder.file("closed"));
    chmod(folder.file("closed").c_str(), 0555);
    chmod(folder.path().c_str(), 0777);

    const int code = inChild([&] {
        if (!becomeUnprivileged())
            return Skipped;
        if (writeSettingsFile(locked, sample))
            return 10;
        if (writeSettingsFile(folder.file("closed/new.ovt"), sample))
            return 11;
        return 0;
    });
    if (code == Skipped)
        GTEST_SKIP() << "cannot drop privileges";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(TempFolder::read(locked), "old");
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"closed", "locked.ovt"}));
}

TEST_P(WriteSettings, unreadableFileCountsAsNotOpenable) {
    const std::string secret = folder.write("secret.ovt", "F\r\n8\r\nclRed\r\nclRed\r\nx\r\n");
    chmod(secret.c_str(), 0);
    chmod(folder.path().c_str(), 0777);
    const int code = inChild([&] {
        if (!becomeUnprivileged())
            return Skipped;
        Sample unread;
        SampleApplier applier(unread);
        return readSettingsFile(secret, applier) ? 10 : 0;
    });
    if (code == Skipped)
        GTEST_SKIP() << "cannot drop privileges";
    EXPECT_EQ(code, 0);
}

TEST_P(WriteSettings, fullDiskRaisesAndKeepsTheOldFile) {
    const std::string disk = folder.file("disk");
    fs::create_directory(disk);
    const int code = inChild([&] {
        if (!mountSmallTmpfs(disk))
            return Skipped;
        const std::string path = disk + "/ovalith.ini";
        if (!writeSettingsFile(path, sample))
            return 10;
        fillDisk(disk + "/filler");
        if (const int failed = tooLongTextFailsAndKeepsTheFile(path, InOutError::DiskFull))
            return failed;
        if (entries(disk) != std::vector<std::string>{"filler", "ovalith.ini"})
            return 14;
        return 0;
    });
    if (code == Skipped)
        GTEST_SKIP() << "no mount namespace for a small tmpfs here";
    EXPECT_EQ(code, 0);
}

TEST_P(WriteSettings, longFileNameIsWrittenAndReplaced) {
    const std::string name = std::string(251, 'n') + ".ovt";
    ASSERT_TRUE(writeSettingsFile(folder.file(name), sample));
    sample.text = "again";
    ASSERT_TRUE(writeSettingsFile(folder.file(name), sample));
    EXPECT_EQ(TempFolder::read(folder.file(name)), formatSettings(sample));
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{name});
}

// Where no new file can take the old one's place, the file is written in place: a shorter text must
// not leave the old tail behind, a longer one must come out whole, and owner and mode stay.
TEST_P(WriteSettings, fileThatCannotBeReplacedIsWrittenInPlace) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give the files other owners";
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t fileOwner;
        mode_t fileMode;
    };
    // The writer is nobody: a folder it may not write, and a sticky folder where it may not rename over
    // a third user's file.
    for (const Case& c :
         {Case{"unwritable folder", 0755, Nobody, 0644}, Case{"sticky folder", 01777, 4242, 0666}}) {
        SCOPED_TRACE(c.what);
        const std::string shared = folder.file(c.what);
        fs::create_directory(shared);
        chmod(shared.c_str(), c.folderMode);
        chmod(folder.path().c_str(), 0755);
        const std::string path = folder.write(std::string(c.what) + "/ovalith.ini", numberedText(300));
        ASSERT_EQ(chown(path.c_str(), c.fileOwner, c.fileOwner), 0);
        chmod(path.c_str(), c.fileMode);

        Sample longer;
        longer.text = numberedText(600);
        const int code = inChild([&] {
            if (!becomeUser(Nobody))
                return Skipped;
            for (const Sample& written : {sample, longer}) {
                if (!writeSettingsFile(path, written))
                    return 10;
                if (TempFolder::read(path) != formatSettings(written))
                    return 11;
            }
            return 0;
        });
        if (code == Skipped)
            GTEST_SKIP() << "cannot drop privileges";
        EXPECT_EQ(code, 0);
        struct stat info {};
        stat(path.c_str(), &info);
        EXPECT_EQ(info.st_uid, c.fileOwner);
        EXPECT_EQ(info.st_mode & 07777, c.fileMode);
        EXPECT_EQ(entries(shared), std::vector<std::string>{"ovalith.ini"});
    }
}

TEST_P(WriteSettings, fileWithOtherNamesGetsTheNewTextUnderEveryName) {
    const std::string path = folder.write("ovalith.ini", numberedText(300));
    fs::create_hard_link(path, folder.file("other.ini"));
    Sample longer;
    longer.text = numberedText(600);
    // A text of exactly the old length has no room to claim beyond the old end.
    Sample sameLength;
    sameLength.text.assign(longer.text.size(), 'z');
    for (const Sample& written : {sample, longer, sameLength}) {
        ASSERT_TRUE(writeSettingsFile(path, written));
        EXPECT_EQ(TempFolder::read(path), formatSettings(written));
        EXPECT_EQ(TempFolder::read(folder.file("other.ini")), formatSettings(written));
    }
    EXPECT_EQ(fs::hard_link_count(path), 2u);
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"other.ini", "ovalith.ini"}));
}

// Left-overs of the program's own saves go at the next save; a new file that a save still holds
// locked, and files that only look alike, stay.
TEST_P(WriteSettings, removesItsOwnStaleNewFilesButNoneStillBeingWritten) {
    const std::string path = folder.file("ovalith.ini");
    for (const char* name :
         {".ovalith.ini.123456789.tmp", ".ovalith.ini.7.tmp", ".ovalith.ini.42.tmp", ".ovalith.ini.x1.tmp",
          ".ovalith.ini.1234567890.tmp", ".other.ini.5.tmp", "ovalith.ini.5.tmp"})
        folder.write(name, "left over");
    const int held = open(folder.file(".ovalith.ini.42.tmp").c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    ASSERT_TRUE(writeSettingsFile(path, sample));
    close(held);
    EXPECT_EQ(
        entries(folder.path()),
        (std::vector<std::string>{".other.ini.5.tmp", ".ovalith.ini.1234567890.tmp", ".ovalith.ini.42.tmp",
                                  ".ovalith.ini.x1.tmp", "ovalith.ini", "ovalith.ini.5.tmp"}));
}

TEST_P(WriteSettings, fullDiskDuringAnInPlaceWriteKeepsEveryOldByte) {
    const std::string disk = folder.file("disk");
    fs::create_directory(disk);
    const int code = inChild([&] {
        if (!mountSmallTmpfs(disk))
            return Skipped;
        const std::string path = disk + "/ovalith.ini";
        if (!writeLinkedOldFile(path, disk + "/other.ini"))
            return 10;
        fillDisk(disk + "/filler");
        if (const int failed = tooLongTextFailsAndKeepsTheFile(path, InOutError::DiskFull))
            return failed;
        // A shorter text needs no new room, so it still fits on the full disk.
        if (!writeSettingsFile(path, sample) || TempFolder::read(disk + "/other.ini") != formatSettings(sample))
            return 14;
        return 0;
    });
    if (code == Skipped)
        GTEST_SKIP() << "no mount namespace for a small tmpfs here";
    EXPECT_EQ(code, 0);
}

// ramfs cannot reserve room, and a file size limit stands in for its missing size limit: the part
// beyond the old end has to fail before the old bytes are touched.
TEST_P(WriteSettings, fileSystemWithoutReservedRoomFailsBeforeAnyOldByteIsOverwritten) {
    const std::string disk = folder.file("disk");
    fs::create_directory(disk);
    const int code = inChild([&] {
        if (!enterPrivateMounts() || mount("ramfs", disk.c_str(), "ramfs", 0, nullptr) != 0)
            return Skipped;
        const std::string path = disk + "/ovalith.ini";
        if (!writeLinkedOldFile(path, disk + "/other.ini"))
            return 10;
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16384, 16384};
        setrlimit(RLIMIT_FSIZE, &limit);
        if (const int failed = tooLongTextFailsAndKeepsTheFile(path, InOutError::codeFromErrno(EFBIG)))
            return failed;
        Sample longer;
        longer.text = numberedText(12000);
        if (!writeSettingsFile(path, longer) || TempFolder::read(disk + "/other.ini") != formatSettings(longer))
            return 14;
        return 0;
    });
    if (code == Skipped)
        GTEST_SKIP() << "no mount namespace for ramfs here";
    EXPECT_EQ(code, 0);
}

// A file mounted onto a folder's entry cannot be renamed over, and stays writable when the folder's
// own file system is read-only; a file of the read-only file system itself cannot be created.
TEST_P(WriteSettings, fileMountedIntoTheFolderIsWrittenInPlace) {
    const std::string disk = folder.file("disk");
    fs::create_directory(disk);
    const std::string outside = folder.write("outside.ini", "old");
    const int code = inChild([&] {
        if (!mountSmallTmpfs(disk))
            return Skipped;
        const std::string mounted = disk + "/mounted.ini";
        std::ofstream(disk + "/own.ini") << "old";
        std::ofstream(mounted) << "";
        if (mount(outside.c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return Skipped;
        if (!writeSettingsFile(mounted, sample) || TempFolder::read(outside) != formatSettings(sample))
            return 10;
        if (mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return Skipped;
        if (writeSettingsFile(disk + "/own.ini", sample) || TempFolder::read(disk + "/own.ini") != "old")
            return 11;
        sample.text = "second";
        if (!writeSettingsFile(mounted, sample) || TempFolder::read(outside) != formatSettings(sample))
            return 12;
        if (entries(disk) != std::vector<std::string>{"mounted.ini", "own.ini"})
            return 13;
        return 0;
    });
    if (code == Skipped)
        GTEST_SKIP() << "no mount namespace for a bind mount here";
    EXPECT_EQ(code, 0);
}

// How far another process's save into the folder has come: the size of the new file it has open
// there, or -1 while it has none.
off_t savedSoFar(pid_t pid, const fs::path& folder, const std::string& target) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const std::string opened = fs::read_symlink(entry.path(), error).string();
        struct stat info {};
        if (opened.starts_with(folder.string() + "/") && opened != target &&
            stat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode))
            return info.st_size;
    }
    return -1;
}

TEST(WriteSettingsKilled, leavesNoNewFileBehindAndTheOldOrTheNewFileWhole) {
    TempFolder folder;
    const int probe = open(folder.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0)
        GTEST_SKIP() << "the temporary folder's file system makes no unnamed files";
    close(probe);
    const std::string path = folder.file("ovalith.ini");
    Sample first;
    Sample second;
    first.text.assign(8 << 20, 'a');
    second.text.assign(8 << 20, 'b');
    const std::string firstBytes = formatSettings(first);
    const std::string secondBytes = formatSettings(second);
    const off_t total = static_cast<off_t>(firstBytes.size());
    ASSERT_TRUE(writeSettingsFile(path, first));

    // Each save is killed a little further into its new file: from its first bytes to its middle.
    for (int kill = 0; kill < 5; ++kill) {
        SCOPED_TRACE(kill);
        const pid_t saver = fork();
        if (saver == 0) {
            for (int round = 0;; ++round)
                writeSettingsFile(path, round % 2 == 0 ? second : first);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        off_t reached = -1;
        while ((reached <= total * kill / 10 || reached > total / 2) &&
               std::chrono::steady_clock::now() < deadline)
            reached = savedSoFar(saver, folder.path(), path);
        ::kill(saver, SIGKILL);
        waitpid(saver, nullptr, 0);
        EXPECT_GT(reached, 0) << "the save was not caught in progress";
        EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"ovalith.ini"});
        const std::string kept = TempFolder::read(path);
        EXPECT_TRUE(kept == firstBytes || kept == secondBytes) << kept.size() << " bytes";
    }
}

} // namespace

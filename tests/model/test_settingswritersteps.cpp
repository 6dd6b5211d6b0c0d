#include "model/settingsfile.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>
#include <set>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ovalith;
namespace fs = std::filesystem;

namespace {

#if defined(__x86_64__)

// How a save run in a traced child is stopped at its n-th system call: killed before the call runs,
// or the call fails with EIO instead of running. Calls that only manage memory are killed at but not
// failed: they are the allocator's, not the writer's.
enum class Stop { Kill, Fail };

bool managesMemory(long call) {
    return call == SYS_brk || call == SYS_mmap || call == SYS_munmap || call == SYS_mremap ||
           call == SYS_madvise || call == SYS_mprotect;
}

// The call a traced child is stopped at, and on leaving it, the result it is given instead.
class TracedCall {
public:
    explicit TracedCall(pid_t pid) : m_pid(pid) { ptrace(PTRACE_GETREGS, m_pid, nullptr, &m_registers); }
    long number() const { return static_cast<long>(m_registers.orig_rax); }
    void skip() {
        m_registers.orig_rax = static_cast<unsigned long long>(-1);
        ptrace(PTRACE_SETREGS, m_pid, nullptr, &m_registers);
    }
    void returnError(int error) {
        m_registers.rax = static_cast<unsigned long long>(-error);
        ptrace(PTRACE_SETREGS, m_pid, nullptr, &m_registers);
    }

private:
    pid_t m_pid;
    user_regs_struct m_registers{};
};

struct SaveRun {
    bool finished = false; // the save made fewer calls than the one to stop at
    long stoppedCall = -1; // the call it was stopped at
};

// Runs save() in a child process traced call by call and stops it at its call number `at` (counted
// from 0); fallocate fails with EOPNOTSUPP on every run when told to, as on a file system that
// cannot reserve room. getppid marks the start and the end of the save.
SaveRun runSaveStoppedAt(int at, Stop how, bool withoutReservedRoom, const std::function<void()>& save) {
    const pid_t child = fork();
    if (child == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        syscall(SYS_getppid);
        try {
            save();
        } catch (...) {
        }
        syscall(SYS_getppid);
        _exit(0);
    }
    SaveRun run;
    int status = 0;
    waitpid(child, &status, 0);
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int markers = 0;
    int calls = 0;
    int failWith = 0; // the error the call is to return, 0 for none
    int signal = 0;
    for (;;) {
        ptrace(markers >= 2 ? PTRACE_CONT : PTRACE_SYSCALL, child, nullptr, signal);
        signal = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status))
            break;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info where{};
        ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof where, &where);
        TracedCall call(child);
        if (where.op == PTRACE_SYSCALL_INFO_EXIT) {
            if (failWith != 0)
                call.returnError(failWith);
            failWith = 0;
        } else if (call.number() == SYS_getppid) {
            run.finished = ++markers == 2 && calls <= at;
        } else if (markers == 1) {
            if (calls++ == at) {
                run.stoppedCall = call.number();
                if (how == Stop::Kill) {
                    kill(child, SIGKILL);
                    continue;
                }
                if (!managesMemory(call.number()))
                    failWith = EIO;
            }
            if (withoutReservedRoom && call.number() == SYS_fallocate && failWith == 0)
                failWith = EOPNOTSUPP;
            if (failWith != 0)
                call.skip();
        }
    }
    return run;
}

Sample sampleWithText(const std::string& text) {
    Sample sample;
    sample.fontName = "Font " + std::to_string(text.size());
    sample.text = text;
    return sample;
}

// What a reader takes from the file: its text, or nothing when there is no file to read.
std::optional<std::string> readBack(const std::string& path) {
    Sample read;
    read.text.clear();
    SampleApplier applier(read);
    if (!readSettingsFile(path, applier))
        return std::nullopt;
    return read.fontName + "|" + read.text;
}

std::string shownAs(const Sample& sample) { return sample.fontName + "|" + sample.text; }

std::set<std::string> entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string numberedText(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; text.size() < length; ++i)
        text += std::to_string(i) + ' ';
    text.resize(length);
    return text;
}

struct WayCase {
    const char* name;
    std::size_t oldLength; // 0: no file before the save
    std::size_t newLength;
    bool otherName;      // a second name, so the file is written in place
    bool unnamedNewFile; // the new file made without a name until complete
    bool withoutReservedRoom;
};

class SaveStoppedAtEachCall : public testing::TestWithParam<std::tuple<WayCase, Stop>> {};

// Each way of saving is stopped at each of its system calls in turn, until a save runs to its end:
// the file then reads as the old sample or the new one, never as a mixture, and the next save leaves
// nothing in the folder but the file and its other name.
TEST_P(SaveStoppedAtEachCall, leavesTheOldOrTheNewFileAndTheNextSaveLeavesNoTemporary) {
    const WayCase& way = std::get<0>(GetParam());
    const Stop how = std::get<1>(GetParam());
    TempFolder folder;
    const std::string path = folder.file("ovalith.ini");
    const std::string otherPath = folder.file("other.ini");
    const Sample before = sampleWithText(numberedText(way.oldLength));
    const Sample after = sampleWithText(std::string(way.newLength, 'n'));
    const Sample next = sampleWithText("next");
    std::set<std::string> expected{"ovalith.ini"};
    if (way.otherName)
        expected.insert("other.ini");

    int at = 0;
    for (; at < 400; ++at) {
        fs::remove(path);
        fs::remove(otherPath);
        if (way.oldLength > 0) {
            ASSERT_TRUE(writeSettingsFile(path, before));
            if (way.otherName)
                fs::create_hard_link(path, otherPath);
        }
        const SaveRun run = runSaveStoppedAt(at, how, way.withoutReservedRoom, [&] {
            setUnnamedTemporaryFiles(way.unnamedNewFile);
            writeSettingsFile(path, after);
        });
        if (run.finished)
            break;
        SCOPED_TRACE("stopped at call " + std::to_string(at) + ", system call " +
                     std::to_string(run.stoppedCall));
        const std::optional<std::string> read = readBack(path);
        if (way.oldLength == 0) {
            EXPECT_TRUE(!read || *read == shownAs(after));
        } else {
            EXPECT_TRUE(read == shownAs(before) || read == shownAs(after)) << read.value_or("no file").size();
        }
        if (way.otherName) {
            EXPECT_EQ(readBack(otherPath), read);
        }
        ASSERT_TRUE(writeSettingsFile(path, next));
        EXPECT_EQ(entries(folder.path()), expected);
        if (testing::Test::HasFailure())
            return;
    }
    EXPECT_GT(at, 5) << "the save made too few calls to be stopped in";
    EXPECT_LT(at, 400) << "the save never ran to its end";
}

const WayCase Ways[] = {
    {"newFile", 0, 900, false, true, false},
    {"replacedByUnnamedFile", 3000, 900, false, true, false},
    {"replacedByNamedFile", 3000, 900, false, false, false},
    {"inPlaceShorter", 3000, 900, true, true, false},
    {"inPlaceLonger", 900, 3000, true, true, false},
    {"inPlaceLongerWithoutReservedRoom", 900, 3000, true, true, true},
};

INSTANTIATE_TEST_SUITE_P(Ways, SaveStoppedAtEachCall,
                         testing::Combine(testing::ValuesIn(Ways), testing::Values(Stop::Kill, Stop::Fail)),
                         [](const testing::TestParamInfo<std::tuple<WayCase, Stop>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Stop::Kill ? "_killed" : "_failed");
                         });

#else

TEST(SaveStoppedAtEachCall, needsRegistersOfThisMachine) { GTEST_SKIP() << "written for x86-64 registers"; }

#endif

} // namespace

#pragma once

#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// What a test runs in a child process of its own: as another user, or in a private mount namespace
// where it may mount a small disk. The child's exit code tells the test what happened.
namespace childprocess {

constexpr int Skipped = 77;
constexpr uid_t Nobody = 65534;

// Runs body in a child process and returns its exit code: body's own, 4 for an exception.
inline int inChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 3;
        try {
            code = body();
        } catch (...) {
            code = 4;
        }
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

inline bool becomeUser(uid_t uid) {
    return setgroups(0, nullptr) == 0 && setresgid(uid, uid, uid) == 0 && setresuid(uid, uid, uid) == 0;
}

// Root may write anything, so permission checks run as an unprivileged user.
inline bool becomeUnprivileged() { return geteuid() != 0 || becomeUser(Nobody); }

// A private mount namespace, which only root gets here.
inline bool enterPrivateMounts() {
    return geteuid() == 0 && unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

inline bool mountTmpfs(const std::string& folder, const std::string& options) {
    return enterPrivateMounts() && mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

} // namespace childprocess

// Starts a program on the current X display and watches its window from outside:
//
//   xwatch [--keep] [--quiet MS] [--timeout MS] [--output FILE] -- PROGRAM [ARGS...]
//
// prints "mapped_ms=... settled_ms=... window=0x... pid=..." where mapped_ms is the time from the
// launch until the program's first top-level window is mapped and settled_ms the time until the
// window shows what it still shows after MS quiet milliseconds (500 unless told), taken from
// screenshots every 10 ms. --keep leaves the program running; otherwise it is ended. The
// program's standard output goes to FILE, or is dropped.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Options {
    bool keep = false;
    double quietMs = 500;
    double timeoutMs = 30000;
    const char* output = "/dev/null";
    char** program = nullptr;
};

double nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        const bool hasValue = index + 1 < argc;
        if (argument == "--keep")
            options.keep = true;
        else if (argument == "--quiet" && hasValue)
            options.quietMs = std::atof(argv[++index]);
        else if (argument == "--timeout" && hasValue)
            options.timeoutMs = std::atof(argv[++index]);
        else if (argument == "--output" && hasValue)
            options.output = argv[++index];
        else if (argument == "--" && hasValue) {
            options.program = argv + index + 1;
            return true;
        } else
            return false;
    }
    return false;
}

// A screenshot can fail while the window changes; such a moment counts as a change, not an error.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

pid_t launch(const Options& options) {
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(options.output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            close(out);
        }
        execvp(options.program[0], options.program);
        std::perror(options.program[0]);
        _exit(127);
    }
    return child;
}

long windowPid(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return -1;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

bool childEnded(pid_t child) {
    int status = 0;
    return waitpid(child, &status, WNOHANG) == child;
}

// The first window of the child mapped on the root, or None when the child ended or time ran out.
Window waitForMap(Display* display, pid_t child, double deadline) {
    const int connection = ConnectionNumber(display);
    while (nowMs() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.override_redirect)
                continue;
            const long pid = windowPid(display, event.xmap.window);
            if (pid == -1 || pid == child)
                return event.xmap.window;
        }
        if (childEnded(child))
            return None;
        pollfd wait{connection, POLLIN, 0};
        poll(&wait, 1, 5);
    }
    return None;
}

std::uint64_t screenshotHash(Display* display, Window window, bool& ok) {
    XWindowAttributes attributes{};
    ok = false;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return 0;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return 0;
    std::uint64_t hash = 1469598103934665603ULL;
    const auto* bytes = reinterpret_cast<const unsigned char*>(image->data);
    const std::size_t size =
        static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(image->height);
    for (std::size_t index = 0; index < size; ++index)
        hash = (hash ^ bytes[index]) * 1099511628211ULL;
    XDestroyImage(image);
    ok = true;
    return hash;
}

// The launch-relative time of the first screenshot that already showed the final look.
double waitForSettle(Display* display, Window window, double launched, const Options& options) {
    constexpr double Interval = 10.0;
    std::uint64_t last = 0;
    bool haveLast = false;
    double lastChange = nowMs();
    const double deadline = launched + options.timeoutMs;
    for (;;) {
        const double taken = nowMs();
        bool ok = false;
        const std::uint64_t hash = screenshotHash(display, window, ok);
        if (!ok || !haveLast || hash != last)
            lastChange = taken;
        last = hash;
        haveLast = ok;
        if (taken - lastChange >= options.quietMs || taken >= deadline)
            return lastChange - launched;
        const double next = taken + Interval;
        while (nowMs() < next)
            usleep(500);
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: xwatch [--keep] [--quiet MS] [--timeout MS] [--output FILE] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xwatch: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double launched = nowMs();
    const pid_t child = launch(options);
    const Window window = waitForMap(display, child, launched + options.timeoutMs);
    if (window == None) {
        std::fprintf(stderr, "xwatch: no window appeared\n");
        kill(child, SIGTERM);
        return 1;
    }
    const double mapped = nowMs() - launched;
    const double settled = waitForSettle(display, window, launched, options);
    std::printf("mapped_ms=%.1f settled_ms=%.1f window=0x%lx pid=%d\n", mapped, settled, window, child);
    std::fflush(stdout);
    if (!options.keep) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    XCloseDisplay(display);
    return 0;
}

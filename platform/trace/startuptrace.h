#pragma once

#include <memory>

namespace ovalith::platform {

class FrameTrace;

// The start-up phases as the benchmarks read them. main starts the trace, which records only when
// OVALITH_BENCH_TRACE=1 asks for it; otherwise a mark tests one flag and returns. The first
// window paint ends the last phase and prints one line on standard output:
//   startup program=ovalith families=N <phase>_ms=... ... show_ms=... main_to_first_paint_ms=...
// each phase's time running from the mark before it.
class StartupTrace {
public:
    static void start();
    static bool active() { return s_active; }
    // Ends the phase of that name now.
    static void mark(const char* phase) {
        if (s_active)
            record(phase);
    }
    // The printing paint and key trace of a traced run, which also ends the start-up at the first
    // paint; none otherwise.
    static std::unique_ptr<FrameTrace> watchFrames(long long families);

private:
    static void record(const char* phase);
    static void finish(double paintedMilliseconds, long long families);

    static inline bool s_active = false;
};

} // namespace ovalith::platform

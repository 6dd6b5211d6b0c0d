/*
 * Keeps time marks in a fixed array and prints the gaps between them when the first frame is
 * painted. start comes first, since it sets the flag that mark and watchFrames test; the painted
 * signal then leads to finish.
 */
#include "platform/trace/startuptrace.h"

#include "platform/trace/frametrace.h"
#include "platform/trace/monotonicclock.h"

#include <array>
#include <cstdio>

namespace ovalith::platform {

namespace {

struct Mark {
    const char* phase;
    double milliseconds;
};

constexpr std::size_t MaxMarks = 16;
std::array<Mark, MaxMarks> marks{};
std::size_t markCount = 0;
bool finished = false;

} // namespace

void StartupTrace::start() {
    s_active = FrameTrace::requestedByEnvironment();
    markCount = 0;
    mark("main");
}

void StartupTrace::record(const char* phase) {
    // Marks past the sixteenth are dropped, so show_ms would then run from the last one kept.
    if (markCount < MaxMarks)
        marks[markCount++] = {phase, monotonicMilliseconds()};
}

std::unique_ptr<FrameTrace> StartupTrace::watchFrames(long long families) {
    if (!s_active)
        return nullptr;
    auto trace = std::make_unique<FrameTrace>();
    trace->setPrinting(true);
    QObject::connect(trace.get(), &FrameTrace::framePainted, trace.get(),
                     [families](double painted) { finish(painted, families); });
    return trace;
}

void StartupTrace::finish(double paintedMilliseconds, long long families) {
    // framePainted comes with every painted frame; only the first one may end the start-up.
    if (finished || markCount == 0)
        return;
    finished = true;
    std::printf("startup program=ovalith families=%lld", families);
    // Marks at 100 and 130 with the paint at 180 print 30.0 for the phase, show 50.0 and total
    // 80.0.
    for (std::size_t index = 1; index < markCount; ++index)
        std::printf(" %s_ms=%.1f", marks[index].phase,
                    marks[index].milliseconds - marks[index - 1].milliseconds);
    std::printf(" show_ms=%.1f main_to_first_paint_ms=%.1f\n",
                paintedMilliseconds - marks[markCount - 1].milliseconds,
                paintedMilliseconds - marks[0].milliseconds);
    std::fflush(stdout);
}

} // namespace ovalith::platform

/*
 * Reads the monotonic clock and folds its seconds and nanoseconds into one count of milliseconds.
 */
#include "platform/trace/monotonicclock.h"

#include <ctime>

namespace ovalith::platform {

double monotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

} // namespace ovalith::platform

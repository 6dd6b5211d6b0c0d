#pragma once

namespace ovalith::platform {

// Milliseconds on the clock the X server stamps its events with, so times taken inside a program
// and times reported by the server can be compared.
double monotonicMilliseconds();

} // namespace ovalith::platform

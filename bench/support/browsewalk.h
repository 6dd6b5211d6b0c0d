#pragma once

#include "bench/support/stepstatistics.h"

#include <string>

class QAbstractItemView;
class QWidget;

namespace ovalith::bench {

// One walk through a list: its step times and the resident memory around it.
struct BrowsePass {
    std::string name;
    StepStatistics steps;
    double residentBeforeMiB = 0.0;
    double residentAfterMiB = 0.0;
};

// Presses the key on the list the given number of times, the way a held arrow key does, and times
// each press until the window has repainted everything it changed: the key is delivered, the whole
// window is repainted synchronously and what the repaint left queued is handled.
BrowsePass walkList(QWidget* window, QAbstractItemView* list, int key, int presses, const std::string& name);

// The passes every browse figure comes from, printed one line each as
//   browse <label> pass=<cold|back100|warm> steps=N p50=... p90=... p99=... max=... rss_before=...
//   rss_after=...
// cold walks down from the first row over every row (or the first stepLimit steps), back100 walks
// up again over the last 100 rows visited, warm walks down over every row a second time.
void runBrowsePasses(QWidget* window, QAbstractItemView* list, const std::string& label, int stepLimit = -1);

void printPass(const std::string& label, const BrowsePass& pass);

} // namespace ovalith::bench

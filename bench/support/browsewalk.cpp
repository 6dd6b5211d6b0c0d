/*
 * Times key presses on a list view and prints a line of figures for each pass. runBrowsePasses
 * puts the current row at the start, then has walkList go down, up and down again, so the later
 * passes meet rows that were already shown. walkList brackets its presses with two memory
 * readings, and printPass prints the result.
 */
#include "bench/support/browsewalk.h"

#include "bench/support/residentmemory.h"
#include "platform/trace/monotonicclock.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace ovalith::bench {

using platform::monotonicMilliseconds;

namespace {

void settle(QWidget* window) {
    window->repaint();
    QCoreApplication::processEvents();
}

} // namespace

BrowsePass walkList(QWidget* window, QAbstractItemView* list, int key, int presses, const std::string& name) {
    BrowsePass pass;
    pass.name = name;
    // Work still pending from earlier would otherwise count towards the first press.
    settle(window);
    pass.residentBeforeMiB = residentMebibytes();
    for (int press = 0; press < presses; ++press) {
        const double start = monotonicMilliseconds();
        QTest::keyClick(list, static_cast<Qt::Key>(key));
        settle(window);
        pass.steps.add(monotonicMilliseconds() - start);
    }
    pass.residentAfterMiB = residentMebibytes();
    return pass;
}

void runBrowsePasses(QWidget* window, QAbstractItemView* list, const std::string& label, int stepLimit) {
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    const int rows = list->model()->rowCount(list->rootIndex());
    // The first row is current already, so 10 rows take 9 presses. An empty list gives -1, which
    // walkList runs as no presses.
    const int steps = stepLimit < 0 ? rows - 1 : std::min(stepLimit, rows - 1);

    const BrowsePass cold = walkList(window, list, Qt::Key_Down, steps, "cold");
    printPass(label, cold);
    printPass(label, walkList(window, list, Qt::Key_Up, std::min(100, steps), "back100"));

    // After 500 steps down and 100 up the walk stands at row 400, so it returns to the top
    // untimed.
    QTest::keyClick(list, Qt::Key_Home);
    printPass(label, walkList(window, list, Qt::Key_Down, steps, "warm"));
}

void printPass(const std::string& label, const BrowsePass& pass) {
    const StepStatistics& steps = pass.steps;
    std::printf("browse %s pass=%s steps=%zu p50=%.2f p90=%.2f p99=%.2f max=%.2f total=%.0f rss_before=%.1f "
                "rss_after=%.1f\n",
                label.c_str(), pass.name.c_str(), steps.count(), steps.percentile(50), steps.percentile(90),
                steps.percentile(99), steps.maximum(), steps.total(), pass.residentBeforeMiB,
                pass.residentAfterMiB);
    std::fflush(stdout);
}

} // namespace ovalith::bench

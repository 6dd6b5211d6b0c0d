// The family overview of the real main window, with the benchmarks' 500-character sample:
//
//   ovalith_overview --scroll pagedown|wheel|none [--width W --height H]
//
// Asks for the coverage index as a filter's word would and waits for it (its time to ready, the
// longest any event waited meanwhile, and the memory it took), opens the overview from its menu
// item at 24 pt and times it to its first complete paint, then goes through every row once, cold, by Page Down
// or by the wheel, each frame timed (a step's own, and those that paint the rows it had no time for), and
// reports the memory after it. With the index ready it changes the filter's coverage words, each timed to both
// windows repainted. Prints "overview ..." lines: op=open, op=index, op=scroll and op=filter.
#include "ui/main.h"
#include "bench/support/benchsample.h"
#include "bench/support/programwindow.h"
#include "bench/support/residentmemory.h"
#include "bench/support/stepstatistics.h"
#include "model/sample.h"
#include "model/settingsfile.h"
#include "platform/fonts/coverageloader.h"
#include "platform/trace/monotonicclock.h"
#include "ui/familyoverview.h"
#include "ui/widgets/overviewlist.h"
#include "ui/widgets/overviewrows.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include "ui/widgets/fontlist.h"
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using ovalith::bench::residentMebibytes;
using ovalith::bench::StepStatistics;
using ovalith::platform::monotonicMilliseconds;

// Coverage words a person might combine, each applied to the whole collection.
const char* const FilterWords[] = {"e",           "is:mono",           "has:",           "lang:ru",
                                   "script:Arab", "is:bold is:italic", "sans is:italic", "lang:ja has:"};

struct Options {
    std::string scroll = "pagedown";
    int width = 1000;
    int height = 800;
};

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int index = 1; index + 1 < argc; ++index) {
        if (std::strcmp(argv[index], "--scroll") == 0)
            options.scroll = argv[++index];
        else if (std::strcmp(argv[index], "--width") == 0)
            options.width = std::atoi(argv[++index]);
        else if (std::strcmp(argv[index], "--height") == 0)
            options.height = std::atoi(argv[++index]);
    }
    return options;
}

bool writeBenchSettings() {
    ovalith::Sample sample;
    sample.fontName = "Default";
    sample.size = 12;
    sample.textColor = ovalith::clBlack;
    sample.backgroundColor = ovalith::clWhite;
    QString text = ovalith::bench::benchSampleText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    sample.text = text.toStdString();
    return ovalith::writeSettingsFile(ovalith::AutomaticSettingsFile, sample);
}

// Runs the event loop until the index is ready, ticking every millisecond: the longest gap between
// two ticks is the longest an event waited meanwhile.
double waitForIndex(ovalith::platform::CoverageLoader* loader, double* longestWait) {
    const double start = monotonicMilliseconds();
    double last = start;
    *longestWait = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double now = monotonicMilliseconds();
        *longestWait = std::max(*longestWait, now - last);
        last = now;
    });
    tick.start();
    while (!loader->index() && monotonicMilliseconds() - start < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double now = monotonicMilliseconds();
    *longestWait = std::max(*longestWait, now - last);
    return now - start;
}

void repaintNow(QWidget* widget) {
    widget->repaint();
    QCoreApplication::processEvents();
}

// Every frame of a step: the one the key or the wheel brings, then those that paint the rows it
// had no time for, as the event loop would paint them.
StepStatistics scrollThrough(ovalith::ui::OverviewList* list, ovalith::ui::OverviewRows* rows,
                             const std::string& by, int* steps) {
    StepStatistics frames;
    *steps = 0;
    list->setFocus();
    QScrollBar* bar = list->verticalScrollBar();
    const int rowCount = list->model()->rowCount();
    for (int step = 0; step < rowCount + 10; ++step) {
        const double start = monotonicMilliseconds();
        if (by == "wheel") {
            const QPointF at(list->viewport()->width() / 2.0, list->viewport()->height() / 2.0);
            QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(list->viewport(), &wheel);
        } else {
            QTest::keyClick(list, Qt::Key_PageDown);
        }
        list->viewport()->repaint();
        frames.add(monotonicMilliseconds() - start);
        ++*steps;
        while (rows->deferredRows()) {
            const double fill = monotonicMilliseconds();
            list->viewport()->repaint();
            frames.add(monotonicMilliseconds() - fill);
        }
        const bool atEnd =
            by == "wheel" ? bar->value() >= bar->maximum() : list->currentIndex().row() == rowCount - 1;
        if (atEnd)
            break;
        QCoreApplication::processEvents();
    }
    return frames;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()) || !writeBenchSettings())
        return 1;
    ovalith::bench::ProgramWindow program(argc, argv);
    if (!program.exposed())
        return 1;
    TForm1& form1 = program.form();
    auto* fonts = form1.findChild<ovalith::ui::FontList*>(QStringLiteral("Fonts"));
    auto* item = form1.findChild<QAction*>(QStringLiteral("FamilyOverview1"));
    auto* loader = form1.findChild<ovalith::platform::CoverageLoader*>();
    auto* filter = form1.findChild<QLineEdit*>(QStringLiteral("FontFilter"));
    if (!fonts || !item || !loader || !filter)
        return 1;
    QCoreApplication::processEvents();
    const int families = fonts->count();
    const double rssStart = residentMebibytes();
    const std::string label = "program=ovalith families=" + std::to_string(families);

    // The index first needed, as a filter's word or the overview asks for it.
    double longestWait = 0;
    const double rssBeforeIndex = residentMebibytes();
    loader->request();
    const double ready = waitForIndex(loader, &longestWait);
    if (!loader->index())
        return 1;
    std::printf("overview %s op=index ready_ms=%.2f longest_wait_ms=%.2f rss_mib=%.1f own_mib=%.1f\n",
                label.c_str(), ready, longestWait, residentMebibytes() - rssBeforeIndex,
                static_cast<double>(loader->index()->ownBytes()) / (1024.0 * 1024.0));

    // Opened from its menu item, to its first complete paint: every row of the page laid out.
    double start = monotonicMilliseconds();
    item->trigger();
    auto* overview = form1.findChild<TFamilyOverview*>(QStringLiteral("FamilyOverview"));
    if (!overview)
        return 1;
    overview->resize(options.width, options.height);
    if (!QTest::qWaitForWindowExposed(overview))
        return 1;
    repaintNow(overview);
    while (overview->rows()->deferredRows())
        overview->list()->viewport()->repaint();
    const double opened = monotonicMilliseconds() - start;
    std::printf("overview %s op=open width=%d height=%d points=%d ms=%.2f\n", label.c_str(), options.width,
                options.height, TFamilyOverview::DefaultPoints, opened);

    // Every row once, cold; "none" leaves them for the filter's words alone.
    int steps = 0;
    const StepStatistics frames =
        options.scroll == "none" ? StepStatistics()
                                 : scrollThrough(overview->list(), overview->rows(), options.scroll, &steps);
    std::printf("overview %s op=scroll by=%s steps=%d frames=%zu p50=%.2f p99=%.2f max=%.2f rss_start_mib=%.1f "
                "rss_after_mib=%.1f rss_growth_mib=%.1f cached_rows=%d\n",
                label.c_str(), options.scroll.c_str(), steps, frames.count(), frames.percentile(50),
                frames.percentile(99), frames.maximum(), rssStart, residentMebibytes(),
                residentMebibytes() - rssStart, overview->rows()->cachedRows());

    // The filter's words, each from the whole list: the list narrowed, both windows repainted
    // (the overview's first frame), and every row of its page drawn. The field is reached first,
    // as Ctrl+E reaches it, which readies the names for filtering: in the main window, which the
    // person typing brings to the front.
    form1.activateWindow();
    if (!QTest::qWaitForWindowActive(&form1))
        return 1;
    filter->setFocus();
    QCoreApplication::processEvents();
    for (const char* words : FilterWords) {
        start = monotonicMilliseconds();
        filter->setText(QString::fromUtf8(words));
        const double applied = monotonicMilliseconds() - start;
        form1.repaint();
        overview->repaint();
        const double repainted = monotonicMilliseconds() - start;
        while (overview->rows()->deferredRows())
            overview->list()->viewport()->repaint();
        const double complete = monotonicMilliseconds() - start;
        QString name = QString::fromUtf8(words);
        name.replace(QLatin1Char(' '), QLatin1Char('+'));
        std::printf("overview %s op=filter by=%s words=%s shown=%d applied_ms=%.2f ms=%.2f complete_ms=%.2f\n",
                    label.c_str(), options.scroll.c_str(), name.toUtf8().constData(), fonts->count(), applied,
                    repainted, complete);
        filter->clear();
        QCoreApplication::processEvents();
    }
    return 0;
}

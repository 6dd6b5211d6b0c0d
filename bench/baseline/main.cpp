// A bare Qt program doing the main window's visible work with nothing of the program in it, so the
// program's figures have something to be measured against.
//
//   baseline [--cells all|blank] [--size POINTS] [--browse [--steps N]] [--startup]
//
// --browse walks the font list and prints its step times, --startup prints the time from main to
// the end of the first paint; without either it runs until closed, tracing its paints when
// OVALITH_BENCH_TRACE=1.
#include "baselinewindow.h"

#include "bench/support/browsewalk.h"
#include "platform/trace/frametrace.h"
#include "platform/trace/monotonicclock.h"

#include <QApplication>
#include <QCollator>
#include <QFontDatabase>
#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

using namespace ovalith::bench;
using ovalith::platform::FrameTrace;
using ovalith::platform::monotonicMilliseconds;

namespace {

struct Options {
    GridWidget::Cells cells = GridWidget::Cells::All;
    int points = 160;
    bool browse = false;
    bool startup = false;
    int steps = -1;
};

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int index = 1; index < argc; ++index) {
        const char* argument = argv[index];
        const bool hasValue = index + 1 < argc;
        if (std::strcmp(argument, "--cells") == 0 && hasValue)
            options.cells =
                std::strcmp(argv[++index], "blank") == 0 ? GridWidget::Cells::Blank : GridWidget::Cells::All;
        else if (std::strcmp(argument, "--size") == 0 && hasValue)
            options.points = std::atoi(argv[++index]);
        else if (std::strcmp(argument, "--steps") == 0 && hasValue)
            options.steps = std::atoi(argv[++index]);
        else if (std::strcmp(argument, "--browse") == 0)
            options.browse = true;
        else if (std::strcmp(argument, "--startup") == 0)
            options.startup = true;
    }
    return options;
}

// The families a font list shows: fontconfig's generic aliases and Qt's private families left out,
// sorted ignoring case.
QStringList installedFamilies(const QStringList& enumerated) {
    QStringList families;
    for (const QString& family : enumerated) {
        const bool alias = family == QLatin1String("Sans Serif") || family == QLatin1String("Serif") ||
                           family == QLatin1String("Monospace");
        if (!alias && !QFontDatabase::isPrivateFamily(family))
            families.append(family);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(families.begin(), families.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return families;
}

} // namespace

int main(int argc, char** argv) {
    const double mainStart = monotonicMilliseconds();
    const Options options = parseOptions(argc, argv);
    const std::string label = std::string("program=baseline-") +
                              (options.cells == GridWidget::Cells::Blank ? "blank" : "cells") +
                              " size=" + std::to_string(options.points);

    QApplication application(argc, argv);
    FrameTrace trace;
    trace.setPrinting(FrameTrace::requestedByEnvironment());
    const double applicationDone = monotonicMilliseconds();

    // Qt's own enumeration of the installed fonts, which every Qt program pays for its first font.
    const QStringList enumerated = QFontDatabase::families();
    const double enumerationDone = monotonicMilliseconds();
    const QStringList families = installedFamilies(enumerated);
    const double listDone = monotonicMilliseconds();

    BaselineWindow window(families, options.cells, options.points);
    const double windowDone = monotonicMilliseconds();

    if (options.startup) {
        QObject::connect(&trace, &FrameTrace::framePainted, &application, [&](double painted) {
            static bool reported = false;
            if (std::exchange(reported, true))
                return;
            std::printf("startup %s families=%lld application_ms=%.1f enumeration_ms=%.1f list_ms=%.1f "
                        "window_ms=%.1f show_ms=%.1f main_to_first_paint_ms=%.1f\n",
                        label.c_str(), static_cast<long long>(families.size()), applicationDone - mainStart,
                        enumerationDone - applicationDone, listDone - applicationDone, windowDone - listDone,
                        painted - windowDone, painted - mainStart);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }
    window.show();

    if (options.browse) {
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        std::printf("families %s families=%lld\n", label.c_str(), static_cast<long long>(families.size()));
        runBrowsePasses(&window, window.fontList(), label, options.steps);
        return 0;
    }
    return QApplication::exec();
}

// The Unicode characters window on a large font file opened in the program's main window:
//
//   ovalith_unicode_chars FILE [--blocks N]
//
// Prints, one line each:
//   unicode op=open characters=C blocks=B ms=...      Ctrl+U's command to the grid's first paint done
//   unicode op=block switches=N p50=... p99=... max=...   a block chosen in the list to the grid painted
//   unicode op=pagedown frames=N p50=... p99=... max=...  Page Down held over every block of the font
//   unicode op=index ms=... longest_wait_ms=...       the name index built in its thread, and the
//                                                     longest the window's event loop went unanswered
//   unicode op=search keys=N p50=... p99=... max=...  each key typed into the search to the results shown
//   unicode op=memory start_mib=... opened_mib=... window_mib=... switched_mib=... paged_mib=...
//                     indexed_mib=... after_mib=... above_start_mib=...   resident at each stage
#include "ui/main.h"
#include "bench/support/programwindow.h"
#include "bench/support/residentmemory.h"
#include "bench/support/stepstatistics.h"
#include "ui/unicodechars.h"
#include "ui/widgets/codepointgrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double millisecondsOf(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// Waits until a paint of the widget has been handled.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Runs the events until the grid has painted, with all the events the step left behind; a step
// that changed nothing on the screen is given up after a second.
void untilPainted(PaintWatch& watch) {
    watch.painted = false;
    QElapsedTimer waited;
    waited.start();
    while (!watch.painted && waited.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    QApplication::processEvents();
}

void printSteps(const char* op, const char* count, const ovalith::bench::StepStatistics& steps) {
    std::printf("unicode op=%s %s=%zu p50=%.2f p99=%.2f max=%.2f\n", op, count, steps.count(),
                steps.percentile(50), steps.percentile(99), steps.maximum());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ovalith_unicode_chars FILE [--blocks N]\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int blockSwitches = 100;
    for (int index = 2; index + 1 < argc; ++index) {
        if (std::strcmp(argv[index], "--blocks") == 0)
            blockSwitches = std::max(1, std::atoi(argv[++index]));
    }
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 1;
    ovalith::bench::ProgramWindow program(argc, argv);
    if (!program.exposed())
        return 1;
    TForm1& form1 = program.form();
    QApplication::processEvents();
    const double startMib = ovalith::bench::residentMebibytes();
    form1.openFontFiles({QString::fromLocal8Bit(argv[1])});
    QApplication::processEvents();
    const double openedMib = ovalith::bench::residentMebibytes();

    // Ctrl+U's command, to the grid's first paint.
    auto* command = form1.findChild<QAction*>(QStringLiteral("UnicodeCharacters1"));
    QElapsedTimer timer;
    timer.start();
    command->trigger();
    auto* window = form1.findChild<TUnicodeChars*>();
    auto* grid = window->findChild<ovalith::ui::CodePointGrid*>(QStringLiteral("UnicodeGrid"));
    PaintWatch gridPaints(grid->viewport());
    while (!gridPaints.painted)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    const double openMs = millisecondsOf(timer);
    auto* blocks = window->findChild<QListWidget*>(QStringLiteral("UnicodeBlocks"));
    std::printf("unicode op=open family=%s blocks=%d ms=%.1f\n", qPrintable(window->family().replace(' ', '_')),
                blocks->count(), openMs);
    QTest::qWait(200);
    const double windowMib = ovalith::bench::residentMebibytes();

    // Blocks chosen in the list one after the other with Down and back with Up, each to the grid
    // painted.
    ovalith::bench::StepStatistics switches;
    blocks->setFocus();
    QTest::keyClick(blocks, Qt::Key_Home);
    untilPainted(gridPaints);
    for (int step = 0; step < blockSwitches; ++step) {
        const bool down = (step / (blocks->count() - 1)) % 2 == 0;
        timer.restart();
        QTest::keyClick(blocks, down ? Qt::Key_Down : Qt::Key_Up);
        untilPainted(gridPaints);
        switches.add(millisecondsOf(timer));
    }
    printSteps("block", "switches", switches);
    const double switchedMib = ovalith::bench::residentMebibytes();

    // Page Down from the first of the font's characters to its last.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    untilPainted(gridPaints);
    ovalith::bench::StepStatistics frames;
    for (char32_t before = 0xFFFFFFFF; grid->current() != before;) {
        before = grid->current();
        timer.restart();
        QTest::keyClick(grid, Qt::Key_PageDown);
        if (grid->current() == before)
            break;
        untilPainted(gridPaints);
        frames.add(millisecondsOf(timer));
    }
    printSteps("pagedown", "frames", frames);
    const double pagedMib = ovalith::bench::residentMebibytes();

    // The first key starts the name index; a timer every millisecond finds the longest the event
    // loop was kept from it while the index was built.
    auto* search = window->findChild<QLineEdit*>(QStringLiteral("UnicodeSearch"));
    search->setFocus();
    QElapsedTimer sinceTick;
    double longestWait = 0;
    QTimer ticks;
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestWait = std::max(longestWait, millisecondsOf(sinceTick));
        sinceTick.restart();
    });
    bool indexed = false;
    QObject::connect(window, &TUnicodeChars::namesIndexed, [&] { indexed = true; });
    ticks.start();
    sinceTick.start();
    timer.restart();
    QTest::keyClick(search, Qt::Key_E);
    longestWait = std::max(longestWait, millisecondsOf(sinceTick));
    sinceTick.restart();
    while (!indexed)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    const double indexMs = millisecondsOf(timer);
    ticks.stop();
    std::printf("unicode op=index ms=%.1f longest_wait_ms=%.1f\n", indexMs, longestWait);
    const double indexedMib = ovalith::bench::residentMebibytes();

    // Each key typed into the search, to its results shown; the search is restricted to the
    // font's characters, then over all of Unicode.
    auto* results = window->findChild<QListWidget*>(QStringLiteral("UnicodeResults"));
    PaintWatch resultPaints(results->viewport());
    ovalith::bench::StepStatistics keys;
    const auto typeAll = [&](const QString& text) {
        search->clear();
        QApplication::processEvents();
        for (const QChar letter : text) {
            timer.restart();
            QTest::keyClick(search, letter.toLatin1());
            QApplication::processEvents();
            keys.add(millisecondsOf(timer));
        }
    };
    for (int pass = 0; pass < 2; ++pass) {
        typeAll(QStringLiteral("cjk unified ideograph 4e"));
        typeAll(QStringLiteral("e acute small"));
        typeAll(QStringLiteral("latin letter with"));
        typeAll(QStringLiteral("euro"));
        window->findChild<QAbstractButton*>(QStringLiteral("UnicodeSearchAll"))->click();
    }
    printSteps("search", "keys", keys);
    const double afterMib = ovalith::bench::residentMebibytes();
    std::printf("unicode op=memory start_mib=%.1f opened_mib=%.1f window_mib=%.1f switched_mib=%.1f paged_mib=%.1f indexed_mib=%.1f "
                "after_mib=%.1f above_start_mib=%.1f\n",
                startMib, openedMib, windowMib, switchedMib, pagedMib, indexedMib, afterMib, afterMib - startMib);
    return 0;
}

// The features and axes window and the feature cache:
//
//   ovalith_features [--steps N]              the window on a 500-character sample at 48 pt
//   ovalith_features --cache FILE             the feature cache of the fonts fontconfig lists
//
// The window: the time from the menu command to the window painted, then each step of the weight
// slider and each switch of a feature, the sample shaped again and painted synchronously:
//   features op=open ms=...
//   features op=axis steps=N glyphs=G p50=... p99=... max=...
//   features op=feature steps=N p50=... p99=... max=...
// The cache, first built from nothing and then loaded as at a later start: the time to the first
// index that answers and to the one checked against every file, with the longest wait of a 5 ms
// timer on the user-interface thread meanwhile:
//   features op=cache pass=first files=N families=F answering_ms=... ms=... longest_wait_ms=...
//   features op=cache pass=again files=N families=F answering_ms=... ms=... longest_wait_ms=...
#include "ui/main.h"
#include "bench/support/programwindow.h"
#include "bench/support/stepstatistics.h"
#include "platform/fonts/featurecacheloader.h"
#include "ui/features.h"
#include "ui/widgets/axiscontrol.h"
#include "ui/widgets/featureswitch.h"
#include "ui/widgets/shapedsample.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double millisecondsOf(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// About 500 characters of ordinary words with figures, which the features and the axis change.
QString sampleText() {
    const QString words = QStringLiteral("The 1984 office fixed 2,360 waffles quickly; jumping 57 zebras of ");
    QString text;
    while (text.size() + words.size() <= 500)
        text += words;
    return text.leftJustified(500, QLatin1Char('x'));
}

void print(const char* op, const ovalith::bench::StepStatistics& steps, int glyphs) {
    std::printf("features op=%s steps=%zu glyphs=%d p50=%.2f p99=%.2f max=%.2f\n", op, steps.count(), glyphs,
                steps.percentile(50), steps.percentile(99), steps.maximum());
}

int measureWindow(int argc, char** argv, int steps) {
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 1;
    // The sample as a settings file brings it: Inter at 48 pt, black on white.
    QFile settings(QStringLiteral("ovalith.ini"));
    if (!settings.open(QIODevice::WriteOnly))
        return 1;
    settings.write(QStringLiteral("Inter\r\n48\r\nclBlack\r\nclWhite\r\n%1\r\n").arg(sampleText()).toUtf8());
    settings.close();
    ovalith::bench::ProgramWindow program(argc, argv);
    if (!program.exposed())
        return 1;
    auto* item = program.form().findChild<QAction*>(QStringLiteral("FeaturesAndAxes1"));
    QElapsedTimer timer;
    timer.start();
    item->trigger();
    auto* features = program.form().findChild<TFeatures*>(QStringLiteral("Features"));
    features->repaint();
    QApplication::processEvents();
    std::printf("features op=open ms=%.2f\n", millisecondsOf(timer));
    if (!QTest::qWaitForWindowExposed(features))
        return 1;

    auto* chosen = features->findChild<ovalith::ui::ShapedSample*>(QStringLiteral("ChosenSample"));
    auto* weight = features->findChild<ovalith::ui::AxisControl*>(QStringLiteral("Axis_wght"));
    if (!weight) {
        std::fprintf(stderr, "ovalith_features: Inter's weight axis is not there\n");
        return 1;
    }
    ovalith::bench::StepStatistics axis;
    QSlider* slider = weight->slider();
    for (int step = 0; step < steps; ++step) {
        const int span = slider->maximum() - slider->minimum();
        const int position = slider->minimum() + (step * 37) % (span + 1);
        timer.restart();
        slider->setValue(position == slider->value() ? position + 1 : position);
        chosen->repaint();
        axis.add(millisecondsOf(timer));
    }
    print("axis", axis, chosen->glyphCount());

    ovalith::bench::StepStatistics switches;
    const char* tags[] = {"Feature_zero", "Feature_ss01", "Feature_tnum", "Feature_cv05"};
    for (int step = 0; step < steps; ++step) {
        auto* choice = features->findChild<QWidget*>(QLatin1String(tags[step % 4]));
        if (!choice)
            continue;
        auto* button = choice->findChild<QToolButton*>(QLatin1String(step % 8 < 4 ? "On" : "Default"));
        timer.restart();
        button->click();
        chosen->repaint();
        switches.add(millisecondsOf(timer));
    }
    print("feature", switches, chosen->glyphCount());
    return 0;
}

// Builds or loads the cache, with a timer ticking every 5 ms to see how long the thread waits.
void measureCache(const QString& file, const char* pass) {
    ovalith::platform::FeatureCacheLoader loader(nullptr, file);
    QElapsedTimer timer;
    QElapsedTimer sinceTick;
    double longestWait = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestWait = std::max(longestWait, millisecondsOf(sinceTick));
        sinceTick.restart();
    });
    double answering = -1;
    QObject::connect(&loader, &ovalith::platform::FeatureCacheLoader::ready, [&] {
        if (answering < 0)
            answering = millisecondsOf(timer);
    });
    timer.start();
    sinceTick.start();
    tick.start();
    loader.request();
    while (!loader.isComplete())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms = millisecondsOf(timer);
    std::printf(
        "features op=cache pass=%s files=%d families=%d answering_ms=%.1f ms=%.1f longest_wait_ms=%.1f\n", pass,
        loader.filesToRead(), loader.index()->familyCount(), answering, ms, longestWait);
}

} // namespace

int main(int argc, char** argv) {
    int steps = 200;
    QString cache;
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--steps") == 0 && index + 1 < argc)
            steps = std::max(1, std::atoi(argv[++index]));
        else if (std::strcmp(argv[index], "--cache") == 0 && index + 1 < argc)
            cache = QString::fromLocal8Bit(argv[++index]);
    }
    if (cache.isEmpty())
        return measureWindow(argc, argv, steps);
    QApplication application(argc, argv);
    QFile::remove(cache);
    measureCache(cache, "first");
    measureCache(cache, "again");
    return 0;
}

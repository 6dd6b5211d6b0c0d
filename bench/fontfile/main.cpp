// Opening a font file in the program's main window, and reading its information window's figures:
//
//   ovalith_fontfile FILE [--info-reads N] [--browse STEPS [--no-open]]
//
// One opening per run, as the program opens a file once: the time from the call to the window
// painted again with the file's family chosen, then the time the information window takes to
// read the family, first and as the median of N more reads. Prints
//   fontfile op=open bytes=B styles=S families=N glyphs=G ms=...
//   fontfile op=info pass=first ms=...   and   fontfile op=info pass=again reads=N ms=...
// and the information window's whole command, read, filled in and painted:
//   fontfile op=window ms=...
// --browse then walks down the font list from its first entry, as the browse benchmarks do, and
// prints the step times; --no-open takes that walk without opening the file, for comparison:
//   fontfile op=browse opened=yes|no steps=N p50=... p99=... max=...
#include "ui/main.h"
#include "bench/support/browsewalk.h"
#include "bench/support/programwindow.h"
#include "platform/fonts/fontinfo.h"
#include "ui/fontinfo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include "ui/widgets/fontlist.h"
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

double millisecondsOf(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

ovalith::ui::FontList* fontListOf(TForm1& form1) {
    return form1.findChild<ovalith::ui::FontList*>(QStringLiteral("Fonts"));
}

int browse(TForm1& form1, int steps, bool opened) {
    if (steps <= 0)
        return 0;
    fontListOf(form1)->setFocus();
    QTest::keyClick(fontListOf(form1), Qt::Key_Home);
    const ovalith::bench::BrowsePass pass =
        ovalith::bench::walkList(&form1, fontListOf(form1), Qt::Key_Down, steps, "walk");
    std::printf("fontfile op=browse opened=%s steps=%zu p50=%.2f p99=%.2f max=%.2f\n", opened ? "yes" : "no",
                pass.steps.count(), pass.steps.percentile(50), pass.steps.percentile(99), pass.steps.maximum());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ovalith_fontfile FILE [--info-reads N]\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    int infoReads = 20;
    int browseSteps = 0;
    bool open = true;
    for (int index = 2; index < argc; ++index) {
        if (std::strcmp(argv[index], "--info-reads") == 0 && index + 1 < argc)
            infoReads = std::max(1, std::atoi(argv[++index]));
        else if (std::strcmp(argv[index], "--browse") == 0 && index + 1 < argc)
            browseSteps = std::max(1, std::atoi(argv[++index]));
        else if (std::strcmp(argv[index], "--no-open") == 0)
            open = false;
    }

    // Started in an empty folder, so no automatic settings file is read; set up as the program's
    // main sets it up.
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 1;
    ovalith::bench::ProgramWindow program(argc, argv);
    if (!program.exposed())
        return 1;
    TForm1& form1 = program.form();
    QApplication::processEvents();
    const int entries = fontListOf(form1)->count();
    if (!open)
        return browse(form1, browseSteps, false);

    QElapsedTimer opening;
    opening.start();
    form1.openFontFiles({file});
    form1.repaint();
    const double openMs = millisecondsOf(opening);
    if (fontListOf(form1)->currentRow() < 0) {
        std::fprintf(stderr, "ovalith_fontfile: %s was not opened\n", argv[1]);
        return 1;
    }
    const QString family = fontListOf(form1)->currentEntry();

    QElapsedTimer reading;
    reading.start();
    ovalith::platform::FontInformation information =
        ovalith::platform::readFontInformation(family, TFontInfo::mapCharacters());
    const double firstInfoMs = millisecondsOf(reading);
    std::vector<double> again;
    for (int read = 0; read < infoReads; ++read) {
        reading.restart();
        information = ovalith::platform::readFontInformation(family, TFontInfo::mapCharacters());
        again.push_back(millisecondsOf(reading));
    }
    // The whole command: read, filled in and painted.
    TFontInfo window(&form1);
    reading.restart();
    window.showFamily(family);
    window.repaint();
    const double windowMs = millisecondsOf(reading);
    std::nth_element(again.begin(), again.begin() + static_cast<long>(again.size() / 2), again.end());

    std::printf("fontfile op=open bytes=%lld styles=%lld families=%d glyphs=%ld ms=%.1f\n",
                static_cast<long long>(QFileInfo(file).size()),
                static_cast<long long>(information.styles.size()), fontListOf(form1)->count() - entries,
                information.glyphs, openMs);
    std::printf("fontfile op=info pass=first glyphs=%ld ms=%.2f\n", information.glyphs, firstInfoMs);
    std::printf("fontfile op=info pass=again reads=%d glyphs=%ld ms=%.2f\n", infoReads, information.glyphs,
                again[again.size() / 2]);
    std::printf("fontfile op=window glyphs=%ld ms=%.2f\n", information.glyphs, windowMs);
    if (!information.error.isEmpty())
        std::fprintf(stderr, "ovalith_fontfile: %s\n", information.error.toLocal8Bit().constData());
    return browseSteps > 0 ? browse(form1, browseSteps, true) : 0;
}

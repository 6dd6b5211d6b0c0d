// How long the main window takes to come up with a sample of one unbroken word, against a text of
// ordinary words of the same length. The sample box lays out its whole text, so the time shows how
// its line breaking grows with the length of a word.
//
//   long_word [--points SIZE] [CHARACTERS ...]      (default: 8 points; 131072 262144 524288 1048576 4194304)
//
// Each size starts a fresh window from an automatic settings file in a temporary folder and prints
// the time to build the window (which shows the text) and to show and paint it, and the time of the
// first slot's export, which copies the text into its memo and shows the comparison window, and of
// pasting the text into the second memo, in milliseconds.
#include "ui/main.h"
#include "model/sample.h"
#include "model/settingsfile.h"
#include "platform/desktop/desktopservices.h"
#include "ui/about.h"
#include "ui/prev1.h"
#include "ui/statistic.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string unbrokenWord(std::size_t characters) { return std::string(characters, 'x'); }

// Words of five to nine letters, as a long text of prose has them.
std::string ordinaryWords(std::size_t characters) {
    std::string text;
    text.reserve(characters);
    for (std::size_t word = 0; text.size() < characters; ++word) {
        if (!text.empty())
            text += ' ';
        text.append(5 + word % 5, static_cast<char>('a' + word % 26));
    }
    text.resize(characters);
    return text;
}

bool writeSample(const std::string& text, int points) {
    ovalith::Sample sample;
    sample.fontName = "Default";
    sample.size = points;
    sample.textColor = ovalith::clBlack;
    sample.backgroundColor = ovalith::clWhite;
    sample.text = text;
    return ovalith::writeSettingsFile(ovalith::AutomaticSettingsFile, sample);
}

struct Times {
    double buildMs;
    double showMs;
    double exportMs;
    double pasteMs;
};

Times startWindow(ovalith::platform::Services& services) {
    QElapsedTimer timer;
    timer.start();
    TForm1 form1(services);
    form1.setWindows(new TForm2(&form1), new TForm3(&form1), new TOKBottomDlg(&form1));
    const double built = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    form1.show();
    if (!QTest::qWaitForWindowExposed(&form1))
        std::fprintf(stderr, "window not exposed\n");
    form1.repaint();
    QCoreApplication::processEvents();
    const double shown = static_cast<double>(timer.nsecsElapsed()) / 1e6 - built;

    // The first slot's export copies the text into its memo and shows the comparison window.
    timer.restart();
    auto* export1 = form1.findChild<QPushButton*>(QStringLiteral("BCE1"));
    auto* comparison = form1.findChild<TForm2*>();
    if (export1 == nullptr || comparison == nullptr)
        return {built, shown, -1, -1};
    QTest::mouseClick(export1, Qt::LeftButton);
    if (!QTest::qWaitForWindowExposed(comparison))
        std::fprintf(stderr, "comparison window not exposed\n");
    comparison->repaint();
    QCoreApplication::processEvents();
    const double exported = static_cast<double>(timer.nsecsElapsed()) / 1e6;

    // The same text pasted into the second memo, which takes a paste of any length.
    auto* memo = comparison->findChild<QPlainTextEdit*>(QStringLiteral("Rem2"));
    if (memo == nullptr)
        return {built, shown, exported, -1};
    QApplication::clipboard()->setText(
        memo->window()->findChild<QPlainTextEdit*>(QStringLiteral("Rem1"))->toPlainText());
    memo->setFocus();
    timer.restart();
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    memo->repaint();
    QCoreApplication::processEvents();
    return {built, shown, exported, static_cast<double>(timer.nsecsElapsed()) / 1e6};
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::vector<std::size_t> sizes;
    int points = 8;
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--points") == 0 && index + 1 < argc)
            points = std::atoi(argv[++index]);
        else
            sizes.push_back(static_cast<std::size_t>(std::strtoull(argv[index], nullptr, 10)));
    }
    if (sizes.empty())
        sizes = {131072, 262144, 524288, 1048576, 4194304};

    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 1;
    ovalith::platform::DesktopServices services;
    const struct {
        const char* name;
        std::string (*make)(std::size_t);
    } kinds[] = {{"unbroken-word", unbrokenWord}, {"ordinary-words", ordinaryWords}};
    for (const std::size_t characters : sizes) {
        for (const auto& kind : kinds) {
            if (!writeSample(kind.make(characters), points))
                return 1;
            const Times times = startWindow(services);
            std::printf("long_word text=%s characters=%zu points=%d build_ms=%.1f show_ms=%.1f total_ms=%.1f "
                        "export_ms=%.1f paste_ms=%.1f\n",
                        kind.name, characters, points, times.buildMs, times.showMs,
                        times.buildMs + times.showMs, times.exportMs, times.pasteMs);
            std::fflush(stdout);
        }
    }
    return 0;
}

// The program's own main window measured the way the baseline is: the real TForm1 with the
// sample of the benchmarks, walked through its font list by the Down key.
//
//   ovalith_browse [--size POINTS] [--steps N]      browse from a settings file of that size
//   ovalith_browse --write-settings PATH [--size POINTS]
//
// The settings file starts the window with the 500-character sample at the size, black on white,
// in the "Default" font; --write-settings only writes it, for the scripts that start the real
// program in a folder holding it.
#include "ui/main.h"
#include "bench/support/benchsample.h"
#include "bench/support/browsewalk.h"
#include "bench/support/programwindow.h"
#include "model/sample.h"
#include "model/settingsfile.h"
#include "platform/fonts/fontmatch.h"
#include "ui/widgets/charactermap.h"

#include <QApplication>
#include <QDir>
#include "ui/widgets/fontlist.h"
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct Options {
    int points = 160;
    int steps = -1;
    const char* settingsPath = nullptr;
};

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int index = 1; index + 1 < argc; ++index) {
        const char* argument = argv[index];
        if (std::strcmp(argument, "--size") == 0)
            options.points = std::atoi(argv[++index]);
        else if (std::strcmp(argument, "--steps") == 0)
            options.steps = std::atoi(argv[++index]);
        else if (std::strcmp(argument, "--write-settings") == 0)
            options.settingsPath = argv[++index];
    }
    return options;
}

bool writeBenchSettings(const std::string& path, int points) {
    ovalith::Sample sample;
    sample.fontName = "Default";
    sample.size = points;
    sample.textColor = ovalith::clBlack;
    sample.backgroundColor = ovalith::clWhite;
    QString text = ovalith::bench::benchSampleText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    sample.text = text.toStdString();
    return ovalith::writeSettingsFile(path, sample);
}

// The baseline's enlarged character shows "A"; here it shows what a click on the map put there.
void pickCharacterA(ovalith::ui::CharacterMap* map) {
    constexpr int Code = 'A';
    const QRect cell =
        map->cellRect(Code % ovalith::ui::CharacterMap::Columns, Code / ovalith::ui::CharacterMap::Columns);
    QTest::mouseClick(map->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    if (options.settingsPath)
        return writeBenchSettings(options.settingsPath, options.points) ? 0 : 1;

    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()) ||
        !writeBenchSettings(ovalith::AutomaticSettingsFile, options.points))
        return 1;

    ovalith::bench::ProgramWindow program(argc, argv);
    if (!program.exposed())
        return 1;
    TForm1& form1 = program.form();
    pickCharacterA(form1.findChild<ovalith::ui::CharacterMap*>(QStringLiteral("Charset")));

    auto* fonts = form1.findChild<ovalith::ui::FontList*>(QStringLiteral("Fonts"));
    const std::string label = "program=ovalith size=" + std::to_string(options.points);
    std::printf("families %s families=%d\n", label.c_str(), fonts->count());
    ovalith::bench::runBrowsePasses(&form1, fonts, label, options.steps);
    // Whether the browse went through the font-match shortcut: each engine's match answered by file.
    const ovalith::platform::MatchCounts matches = ovalith::platform::matchCounts();
    std::printf("fontmatch %s front=%s matches=%llu byfile=%llu\n", label.c_str(),
                ovalith::platform::fontMatchFrontInPlace() ? "on" : "off",
                static_cast<unsigned long long>(matches.matches),
                static_cast<unsigned long long>(matches.byFile));
    return 0;
}

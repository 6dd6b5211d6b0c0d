// Shows one hostile or ordinary help page in the help viewer and prints how long it took to show
// it (or to turn it away) and the process's peak memory. One page a run, so that the peak is the
// page's own:
//
//   helppages PAGE [FILE]    PAGE as listed by helppages --list; ownpage reads FILE
#include "platform/help/helpviewer.h"
#include "tests/support/fakeservices.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <cstdio>
#include <functional>
#include <map>

namespace {

// Nests rather than lists: all the opening tags come first, the inner text once, then all the
// closing tags. With "<div>", "x", "</div>" and 2 the result is <div><div>x</div></div>, so times
// is the nesting depth.
QByteArray repeated(const QByteArray& open, const QByteArray& inner, const QByteArray& close, int times) {
    return open.repeated(times) + inner + close.repeated(times);
}

// A long ordinary page of paragraphs, links and lists, grown to the given size.
QByteArray longPage(qsizetype bytes) {
    QByteArray page = "<html><body>";
    const QByteArray paragraph = "<p>Ordinary help text with <b>bold</b> and <i>italic</i> words and a "
                                 "<a href=\"#start\">link</a> back to the start.</p>\n";
    // The 14 is the length of the closing "</body></html>", kept free so that the finished page
    // stays within the given size. It falls short of that size by less than one paragraph.
    while (page.size() + paragraph.size() + 14 <= bytes)
        page += paragraph;
    return page + "</body></html>";
}

// Each name maps to a function rather than to finished bytes, so a run builds only the page it
// shows and the large ones don't add to the memory of the others. The map sorts by name, which is
// the order --list prints.
const std::map<QByteArray, std::function<QByteArray()>>& pages() {
    static const std::map<QByteArray, std::function<QByteArray()>> all{
        {"tables20", [] { return repeated("<table><tr><td>", "x", "</td></tr></table>", 20); }},
        {"tables25", [] { return repeated("<table><tr><td>", "x", "</td></tr></table>", 25); }},
        // The slowest pages still shown: each at one of the bounds, repeated up to another.
        {"tables4filled",
         [] { return repeated("<table><tr><td>", "x", "</td></tr></table>", 4).repeated(130); }},
        {"divs64filled", [] { return repeated("<div>", "x", "</div>", 64).repeated(31); }},
        {"bolditalic32filled", [] { return repeated("<b><i>", "x", "</i></b>", 32).repeated(31); }},
        {"lists32filled", [] { return repeated("<ul><li>", "x", "</li></ul>", 32).repeated(31); }},
        {"listitems1999", [] { return "<ul>" + QByteArray("<li>x").repeated(1999) + "</ul>"; }},
        {"images2000", [] { return QByteArray("<img src=a>").repeated(2000); }},
        {"word32KiB", [] { return QByteArray(32 * 1024 - 1, 'x'); }},
        {"font100px",
         [] { return "<p style=\"font-size: 100px\">" + QByteArray("xyz ").repeated(8000) + "</p>"; }},
        {"style24selectors1938elements8deep",
         [] {
             // With the style element, 7 divs and 1930 b elements make 1938 elements, and each b
             // lies 8 deep. The page has no q, so no rule ever applies, yet "*" fits every element
             // and only its ancestors can rule it out.
             return "<style>" + QByteArray("q * { color: red }\n").repeated(23) + "</style>" +
                    repeated("<div>", QByteArray("<b>x</b>").repeated(1930), "</div>", 7);
         }},
        {"style501selectors27elements16deep",
         [] {
             // Here the rules are many and the elements few: 15 divs, 11 b elements and the style
             // element make 27, with each b 16 deep.
             return "<style>" + QByteArray("q * {}\n").repeated(500) + "</style>" +
                    repeated("<div>", QByteArray("<b>x</b>").repeated(11), "</div>", 15);
         }},
        {"style14selectors65elements64deep",
         [] {
             return "<style>" + QByteArray("q * {}\n").repeated(13) + "</style>" +
                    repeated("<div>", "x", "</div>", 64);
         }},
        {"colspans990",
         [] { return "<table>" + QByteArray("<tr><td colspan=2000>x").repeated(990) + "</table>"; }},
        {"colspans60x64",
         [] { return "<table>" + QByteArray("<tr><td colspan=64>x").repeated(60) + "</table>"; }},
        {"cells1998", [] { return "<table><tr>" + QByteArray("<td>x").repeated(1998) + "</table>"; }},
        {"lists20000", [] { return repeated("<ul><li>", "x", "</li></ul>", 20000); }},
        {"divs100000", [] { return repeated("<div>", "x", "</div>", 100000); }},
        {"bolditalic200000", [] { return repeated("<b><i>", "x", "</i></b>", 200000); }},
        {"page16MiB", [] { return longPage(16 * 1024 * 1024); }},
        {"page32KiB", [] { return longPage(32 * 1024); }},
        {"colspan", [] { return QByteArray("<table><tr><td colspan=\"100000000\">x</td></tr></table>"); }},
        {"hugeimage",
         [] { return QByteArray("<p><img width=\"100000000\" height=\"100000000\" src=\"a\"></p>"); }},
        {"hugefont", [] { return QByteArray("<p style=\"font-size: 100000000px\">x</p>"); }},
    };
    return all;
}

// Linux gives ru_maxrss in KiB, hence the division. It is a high-water mark: memory freed earlier
// still counts, and the figure never falls.
long peakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication is constructed, which is when Qt chooses its platform
    // plugin. A value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray name = argc > 1 ? QByteArray(argv[1]) : QByteArray("--list");
    if (name == "--list") {
        for (const auto& page : pages())
            std::printf("%s\n", page.first.constData());
        // Added by hand because ownpage has no entry in the map. Without a FILE it therefore ends
        // as an unknown page below.
        std::printf("ownpage\n");
        return 0;
    }
    QTemporaryDir folder;
    QString path;
    if (name == "ownpage" && argc > 2) {
        path = QString::fromLocal8Bit(argv[2]);
    } else if (pages().count(name) != 0) {
        path = folder.filePath(QStringLiteral("page.hlp"));
        // The file object ends with this block, which flushes and closes the page before its size
        // is taken and the viewer reads it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(pages().at(name)()) < 0)
            return 2;
    } else {
        std::fprintf(stderr, "helppages: no page %s\n", name.constData());
        return 2;
    }
    const qint64 bytes = QFileInfo(path).size();
    // Taken after the page was built, so the start figure already includes that work, and a rise
    // in the peak comes from the viewer and what follows.
    const long before = peakMebibytes();

    FakeServices services;
    ovalith::platform::HelpViewer viewer(services.errorBox());
    // An unset, non-numeric or non-positive width falls back to 640.
    viewer.resize(qEnvironmentVariableIntValue("HELPPAGES_WIDTH") > 0
                      ? qEnvironmentVariableIntValue("HELPPAGES_WIDTH")
                      : 640,
                  560);
    QElapsedTimer clock;
    clock.start();
    const bool shown = viewer.showContents(path);
    if (shown) {
        if (!QTest::qWaitForWindowExposed(&viewer))
            return 3;
        // Grabbing renders the viewport at once, which brings the painting into the measured time
        // and peak; the picture itself is dropped.
        viewer.viewport()->grab(); // the first paint
    }
    const qint64 elapsed = clock.elapsed();
    std::printf("helppage page=%s bytes=%lld result=%s ms=%lld peak_mib=%ld start_mib=%ld\n", name.constData(),
                static_cast<long long>(bytes), shown ? "shown" : "refused", static_cast<long long>(elapsed),
                peakMebibytes(), before);
    for (const QString& message : services.errorTexts)
        std::printf("  refused with: %s\n", qPrintable(message));
    // A refused page is also a valid result, so callers must read result= rather than the exit
    // code.
    return 0;
}

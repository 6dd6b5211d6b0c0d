// Acting on a font in the program's main window, through its File menu with the dialogs answered:
//
//   ovalith_actions FONTFILE [--exports N]
//
// A specimen of a 500-character sample at 160 pt exported N times to PDF and to PNG, each from the
// menu command to the file written; then FONTFILE opened and installed for the user, from the
// command to its entry showing it installed. The user's folders are temporary ones, and fontconfig
// sees the TrueType fonts of the system and the user's font folder, so that FONTFILE's families are
// not installed. Each also gives the longest time the window did not answer meanwhile. Prints
//   actions op=export format=pdf chars=500 points=160 pages=P bytes=B ms=... stall_ms=...
//   actions op=export format=png chars=500 points=160 pixels=WxH bytes=B ms=... stall_ms=...
//   actions op=install bytes=B ms=... stall_ms=...
#include "ui/main.h"
#include "platform/desktop/services.h"
#include "platform/desktop/startup.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include "ui/widgets/fontlist.h"
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>

namespace {

constexpr int SampleCharacters = 500;
constexpr int TickMilliseconds = 2;
constexpr qint64 CommandTimeoutMilliseconds = 60000;

// The dialogs answered as a user would: the queued file names, OK to every question.
class AnsweringServices : public ovalith::platform::Services {
public:
    std::deque<QString> files;

    bool confirm(QWidget*, const QString&) override { return true; }
    void showError(QWidget*, const QString& message) override {
        std::fprintf(stderr, "ovalith_actions: %s\n", message.toLocal8Bit().constData());
        failed = true;
    }
    std::optional<QColor> pickColor(QWidget*, const QColor&) override { return std::nullopt; }
    std::optional<QString> chooseFile(QWidget*, ovalith::platform::FileDialogSpec& spec) override {
        if (files.empty())
            return std::nullopt;
        spec.fileName = files.front();
        files.pop_front();
        return spec.fileName;
    }
    std::optional<QStringList> chooseFiles(QWidget*, ovalith::platform::FileDialogSpec&) override {
        return std::nullopt;
    }
    bool setUpPrinter(QWidget*, QPrinter&) override { return false; }
    bool showHelp(const QString&) override { return false; }
    bool helpMacro(const QString&) override { return false; }

    bool failed = false;
};

double millisecondsOf(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// Runs a command and waits until done() says it is finished: the time it took, and the longest
// time between two turns of the event loop meanwhile, the command's own call included.
struct Timed {
    double ms = 0;
    double stallMs = 0;
};
Timed timeCommand(const std::function<void()>& command, const std::function<bool()>& done) {
    QElapsedTimer total;
    QElapsedTimer sinceTick;
    double longest = 0;
    QTimer ticker;
    ticker.setInterval(TickMilliseconds);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, millisecondsOf(sinceTick));
        sinceTick.restart();
    });
    total.start();
    sinceTick.start();
    command();
    longest = std::max(longest, millisecondsOf(sinceTick));
    sinceTick.restart();
    ticker.start();
    while (!done()) {
        if (total.elapsed() > CommandTimeoutMilliseconds)
            return {-1, -1};
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
    }
    return {millisecondsOf(total), std::max(longest, millisecondsOf(sinceTick))};
}

std::string sampleText() {
    const std::string words = "Sphinx of black quartz, judge my vow. ";
    std::string text;
    while (text.size() < SampleCharacters)
        text += words;
    text.resize(SampleCharacters);
    return text;
}

int pdfPages(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(10000))
        return -1;
    for (const QByteArray& line : info.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

QAction* item(TForm1& form, const char* name) { return form.findChild<QAction*>(QLatin1String(name)); }

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ovalith_actions FONTFILE [--exports N]\n");
        return 2;
    }
    const QString fontFile = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    int exports = 5;
    for (int index = 2; index < argc; ++index) {
        if (std::strcmp(argv[index], "--exports") == 0 && index + 1 < argc)
            exports = std::max(1, std::atoi(argv[++index]));
    }
    // The user's folders and the current folder, with the automatic settings file, are temporary.
    QTemporaryDir home;
    if (!home.isValid() || !QDir::setCurrent(home.path()))
        return 1;
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", home.filePath("cache").toLocal8Bit());
    {
        // New caches go to the temporary folder; the system's are read where they are.
        QFile fonts(home.filePath(QStringLiteral("fonts.conf")));
        if (!fonts.open(QIODevice::WriteOnly))
            return 1;
        fonts.write(QStringLiteral(
                        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                        "<fontconfig>\n  <dir>/usr/share/fonts/truetype</dir>\n  <dir>%1</dir>\n"
                        "  <cachedir>%2</cachedir>\n  <cachedir>/var/cache/fontconfig</cachedir>\n"
                        "</fontconfig>\n")
                        .arg(home.filePath(QStringLiteral("data/fonts")),
                             home.filePath(QStringLiteral("cache/fontconfig")))
                        .toUtf8());
    }
    qputenv("FONTCONFIG_FILE", home.filePath(QStringLiteral("fonts.conf")).toLocal8Bit());
    {
        QFile settings(QStringLiteral("ovalith.ini"));
        if (!settings.open(QIODevice::WriteOnly))
            return 1;
        settings.write(("DejaVu Sans\r\n160\r\nclBlack\r\nclWhite\r\n" + sampleText() + "\r\n").c_str());
    }

    const std::unique_ptr<QApplication> application = ovalith::platform::startApplication(argc, argv);
    AnsweringServices services;
    TForm1 form(services);
    form.adjustSize();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    QApplication::processEvents();

    QAction* exportItem = item(form, "ExportSpecimen1");
    for (const char* format : {"pdf", "png"}) {
        for (int run = 0; run < exports; ++run) {
            const QString file =
                home.filePath(QStringLiteral("specimen-%1.%2").arg(run).arg(QLatin1String(format)));
            services.files.push_back(file);
            const Timed timed =
                timeCommand([&] { exportItem->trigger(); }, [&] { return exportItem->isEnabled(); });
            if (timed.ms < 0 || services.failed || !QFileInfo::exists(file))
                return 1;
            const QSize pixels = QImageReader(file).size();
            const QString pages =
                std::strcmp(format, "pdf") == 0
                    ? QStringLiteral(" pages=%1").arg(pdfPages(file))
                    : QStringLiteral(" pixels=%1x%2").arg(pixels.width()).arg(pixels.height());
            std::printf("actions op=export format=%s chars=%d points=160%s bytes=%lld ms=%.1f stall_ms=%.1f\n",
                        format, SampleCharacters, pages.toLatin1().constData(),
                        static_cast<long long>(QFileInfo(file).size()), timed.ms, timed.stallMs);
            QFile::remove(file);
        }
    }

    form.openFontFiles({fontFile});
    auto* fonts = form.findChild<ovalith::ui::FontList*>(QStringLiteral("Fonts"));
    if (fonts->currentRow() < 0)
        return 1;
    const QString family = fonts->currentEntry();
    const auto installed = [&] {
        const int row = fonts->rowOf(family);
        return row >= 0 &&
               fonts->entryIndex(row).data(Qt::ToolTipRole).toString().contains(QLatin1String("Installed for you"));
    };
    const Timed timed = timeCommand([&] { item(form, "InstallFont1")->trigger(); },
                                    [&] { return services.failed || installed(); });
    if (timed.ms < 0 || services.failed) {
        std::fprintf(stderr, "ovalith_actions: %s was not installed\n", family.toLocal8Bit().constData());
        return 1;
    }
    std::printf("actions op=install bytes=%lld ms=%.1f stall_ms=%.1f\n",
                static_cast<long long>(QFileInfo(fontFile).size()), timed.ms, timed.stallMs);
    return 0;
}

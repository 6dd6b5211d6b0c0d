#include "ui/main.h"
#include "platform/desktop/commandline.h"
#include "platform/desktop/desktopservices.h"
#include "platform/desktop/services.h"
#include "platform/desktop/startup.h"
#include "platform/trace/frametrace.h"
#include "platform/trace/startuptrace.h"
#include "ui/about.h"
#include "ui/prev1.h"
#include "ui/statistic.h"
#include "ui/widgets/fontlist.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <memory>

namespace {

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    return arguments;
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

using ovalith::platform::StartupTrace;

int main(int argc, char** argv) {
    StartupTrace::start();
    // Answered before the application starts, which needs a display.
    const ovalith::platform::CommandLine asked = ovalith::platform::readCommandLine(argumentsOf(argc, argv));
    if (asked.help || asked.version) {
        print(stdout, asked.help ? ovalith::platform::helpText() : ovalith::platform::versionText());
        return 0;
    }
    const std::unique_ptr<QApplication> application = ovalith::platform::startApplication(argc, argv);
    // Read again without the options Qt took for itself.
    const ovalith::platform::CommandLine command =
        ovalith::platform::readCommandLine(QApplication::arguments().mid(1));
    for (const QString& problem : command.problems)
        print(stderr, problem + QLatin1Char('\n'));
    ovalith::platform::setHelpFileName(QStringLiteral(OVALITH_HELP_FILE));
    ovalith::platform::DesktopServices services;
    StartupTrace::mark("application");

    // Creating the main window runs the start-up; the other windows belong to it and stay hidden
    // until their commands show them.
    TForm1 form1(services);
    // What a task bar that names minimised windows by their icon text shows for the program.
    form1.setWindowIconText(ovalith::platform::ApplicationTitle);
    auto* form2 = new TForm2(&form1);
    auto* form3 = new TForm3(&form1);
    auto* okBottomDlg = new TOKBottomDlg(&form1);
    form1.setWindows(form2, form3, okBottomDlg);
    StartupTrace::mark("windows");

    const std::unique_ptr<ovalith::platform::FrameTrace> trace =
        StartupTrace::watchFrames(form1.findChild<ovalith::ui::FontList*>(QStringLiteral("Fonts"))->count());
    form1.adjustSize();
    form1.move(form1.screen()->availableGeometry().center() - form1.rect().center());
    form1.show();
    if (!command.files.isEmpty())
        form1.openFontFiles(command.files);
    return QApplication::exec();
}

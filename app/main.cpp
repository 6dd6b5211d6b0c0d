#include "ui/main.h"
#include "platform/desktopservices.h"
#include "platform/frametrace.h"
#include "platform/services.h"
#include "platform/startup.h"
#include "platform/startuptrace.h"
#include "ui/about.h"
#include "ui/prev1.h"
#include "ui/statistic.h"

#include <QApplication>
#include <QListWidget>
#include <QScreen>

#include <memory>

using ovalith::platform::StartupTrace;

int main(int argc, char** argv) {
    StartupTrace::start();
    const std::unique_ptr<QApplication> application = ovalith::platform::startApplication(argc, argv);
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
        StartupTrace::watchFrames(form1.findChild<QListWidget*>(QStringLiteral("Fonts"))->count());
    form1.adjustSize();
    form1.move(form1.screen()->availableGeometry().center() - form1.rect().center());
    form1.show();
    return QApplication::exec();
}

#include "ui/main.h"
#include "platform/desktopservices.h"
#include "platform/services.h"
#include "ui/about.h"
#include "ui/prev1.h"
#include "ui/statistic.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(ovalith::platform::ApplicationTitle);
    ovalith::platform::setHelpFileName(QStringLiteral(OVALITH_HELP_FILE));
    ovalith::platform::DesktopServices services;

    // Creating the main window runs the start-up; the other windows belong to it and stay hidden
    // until their commands show them.
    TForm1 form1(services);
    auto* form2 = new TForm2(&form1);
    auto* form3 = new TForm3(&form1);
    auto* okBottomDlg = new TOKBottomDlg(&form1);
    form1.setWindows(form2, form3, okBottomDlg);

    form1.adjustSize();
    form1.move(form1.screen()->availableGeometry().center() - form1.rect().center());
    form1.show();
    return QApplication::exec();
}

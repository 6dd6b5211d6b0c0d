#include "platform/desktop/startup.h"

#include "platform/desktop/applicationicon.h"
#include "platform/desktop/translations.h"
#include "platform/fonts/fontfamilies.h"
#include "platform/fonts/fontmatch.h"

#include <QtGlobal>

namespace ovalith::platform {

std::unique_ptr<QApplication> startApplication(int& argc, char** argv) {
    // Without the shortcuts the program works as before, only slowly with many fonts: said once.
    const bool shortened = matchFontsByFile();
    trimSubstituteLists();
    if (!shortened)
        qWarning("Font matches go to fontconfig unshortened: the executable does not export FcFontMatch and "
                 "FcFontSort, or fontconfig's own were not found behind them");
    auto application = std::make_unique<QApplication>(argc, argv);
    useInstalledApplicationFamily();
    // The desktop takes the program's title from its launcher, found by these names; a display
    // name would make Qt append it to every window's caption.
    QApplication::setApplicationName(QStringLiteral("ovalith"));
    QApplication::setDesktopFileName(QStringLiteral("ovalith"));
    QApplication::setWindowIcon(applicationIcon());
    // Before any window exists, so that every dialog and message box speaks the user's language.
    installPlatformTranslations();
    return application;
}

} // namespace ovalith::platform

#include "platform/startup.h"

#include "platform/fontfamilies.h"
#include "platform/fontmatch.h"
#include "platform/translations.h"

namespace ovalith::platform {

std::unique_ptr<QApplication> startApplication(int& argc, char** argv) {
    matchFontsByFile();
    trimSubstituteLists();
    auto application = std::make_unique<QApplication>(argc, argv);
    useInstalledApplicationFamily();
    // The desktop takes the program's title from its launcher, found by these names; a display
    // name would make Qt append it to every window's caption.
    QApplication::setApplicationName(QStringLiteral("ovalith"));
    QApplication::setDesktopFileName(QStringLiteral("ovalith"));
    // Before any window exists, so that every dialog and message box speaks the user's language.
    installPlatformTranslations();
    return application;
}

} // namespace ovalith::platform

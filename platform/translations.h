#pragma once

#include <QLocale>
#include <QString>

class QTranslator;

namespace ovalith::platform {

// Installs Qt's own translations for the first of the locale's languages that is not English,
// so that the platform's messages, button captions and dialogs speak the user's language while
// the program's own texts stay as they are. Tries qtbase_<language> and then the older complete
// catalogue qt_<language> in the folder, from the most to the least specific name ("de_AT", then
// "de"). Returns the installed translator, owned by the application, or nullptr when the language
// is English or C or no catalogue of it loads. The windows keep their left-to-right layout in any
// language.
QTranslator* installPlatformTranslations(const QLocale& locale, const QString& folder);

// The same for the user's locale and the folder Qt's translations are installed in.
QTranslator* installPlatformTranslations();

} // namespace ovalith::platform

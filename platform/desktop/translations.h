#pragma once

#include <QString>
#include <QStringList>

class QTranslator;

namespace ovalith::platform {

// Installs Qt's own translations for the user's preferred language, so that the platform's
// messages, button captions and dialogs speak the user's language while the program's own texts
// stay as they are. The languages come most preferred first, as a locale's uiLanguages() gives
// them (for the user's locale, the LANGUAGE list: "en_US:de"). Takes the first language that has
// a catalogue in the folder, qtbase_<language> or else qt_<language> (the only one some languages
// have), named from the most to the least specific ("de_AT", then "de"); a language that is
// English or C ends the search, as Qt's texts are English already. Returns the installed
// translator, owned by the application, or nullptr when none was installed. The windows keep
// their left-to-right layout in any language.
QTranslator* installPlatformTranslations(const QStringList& languages, const QString& folder);

// The same for the user's locale and the folder Qt's translations are installed in.
QTranslator* installPlatformTranslations();

} // namespace ovalith::platform

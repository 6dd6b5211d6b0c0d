#include "platform/desktop/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <memory>

namespace ovalith::platform {

namespace {

// "de-Latn-AT" as the catalogue suffixes de_Latn_AT, de_Latn and de.
QStringList catalogueSuffixes(QString language) {
    language.replace(QLatin1Char('-'), QLatin1Char('_'));
    QStringList suffixes;
    while (!language.isEmpty()) {
        suffixes.append(language);
        language.truncate(std::max<qsizetype>(language.lastIndexOf(QLatin1Char('_')), 0));
    }
    return suffixes;
}

// Qt's texts are English already; its English catalogues are empty.
bool isUntranslated(const QString& language) {
    const QLocale::Language spoken = QLocale(language).language();
    return spoken == QLocale::English || spoken == QLocale::C;
}

} // namespace

QTranslator* installPlatformTranslations(const QStringList& languages, const QString& folder) {
    // Every position in the windows is given for a left-to-right layout; a right-to-left
    // catalogue would otherwise mirror them.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);

    const QDir catalogues(folder);
    for (const QString& language : languages) {
        if (isUntranslated(language))
            return nullptr;
        for (const QString& suffix : catalogueSuffixes(language)) {
            for (const QLatin1String catalogue : {QLatin1String("qtbase_"), QLatin1String("qt_")}) {
                const QString file = catalogues.filePath(catalogue + suffix + QLatin1String(".qm"));
                // Loading only a file that exists keeps the translator from trying shorter names
                // of its own, down to a bare "qt".
                if (!QFileInfo::exists(file))
                    continue;
                auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
                if (translator->load(file) && QCoreApplication::installTranslator(translator.get()))
                    return translator.release();
            }
        }
    }
    return nullptr;
}

QTranslator* installPlatformTranslations() {
    return installPlatformTranslations(QLocale::system().uiLanguages(),
                                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace ovalith::platform

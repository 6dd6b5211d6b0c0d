/*
 * Checks which Qt catalogue gets installed for a list of languages and whether the application's
 * texts follow it. Each case passes a language list and a folder and takes ownership of the
 * translator it gets back, or null when nothing was installed. A label of the file dialog shows
 * whether the catalogue is in use. Destroying a QTranslator also removes it from the application,
 * so each round starts from the English texts again.
 */
#include "platform/desktop/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

using ovalith::platform::installPlatformTranslations;

namespace {

QString installedFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

// A label every catalogue carries, the older complete ones included.
QString fileNameLabel() { return QCoreApplication::translate("QFileDialog", "File &name:"); }

} // namespace

TEST(PlatformTranslations, loadsTheCatalogueOfTheFirstLanguageThatHasOne) {
    // The English catalogue is required as well: only when it exists do the English cases prove
    // that it is passed over and not just absent.
    for (const char* needed : {"qtbase_de.qm", "qtbase_en.qm", "qtbase_he.qm", "qt_sv.qm"}) {
        if (!QFileInfo::exists(QDir(installedFolder()).filePath(QLatin1String(needed))))
            GTEST_SKIP() << "Qt's translations are not installed: no " << needed;
    }
    const struct {
        const char* locale;
        const char* loaded; // empty: nothing installed
        const char* fileNameLabel;
    } cases[] = {
        {"de_DE", "qtbase_de.qm", "Datei&name:"},
        {"de_AT", "qtbase_de.qm", "Datei&name:"}, // no catalogue of its own: the language's
        {"sv_SE", "qt_sv.qm", "Fil&namn:"},       // only the older complete catalogue exists
        {"he_IL", "qtbase_he.qm", nullptr},
        {"en_US", "", "File &name:"}, // an empty English catalogue exists, and is left alone
        {"en_GB", "", "File &name:"},
        {"C", "", "File &name:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // For de_AT the list holds the plain language after the regional form, which is how the
        // German catalogue can be reached.
        const std::unique_ptr<QTranslator> translator(
            installPlatformTranslations(QLocale(QLatin1String(c.locale)).uiLanguages(), installedFolder()));
        if (*c.loaded == '\0') {
            EXPECT_EQ(translator, nullptr);
        } else {
            // The assertion has to stop the test here, since the next line dereferences the
            // pointer.
            ASSERT_NE(translator, nullptr);
            EXPECT_EQ(QFileInfo(translator->filePath()).fileName(), QLatin1String(c.loaded));
        }
        // The Hebrew row gives no label, so for it only the file name and the layout direction are
        // checked.
        if (c.fileNameLabel) {
            EXPECT_EQ(fileNameLabel(), QString::fromUtf8(c.fileNameLabel));
        }
        // A right-to-left language leaves the designed layout as it is.
        EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }
    EXPECT_EQ(fileNameLabel(), QLatin1String("File &name:"));
}

TEST(PlatformTranslations, missingOrBrokenCatalogues_installNothing) {
    QTemporaryDir empty;
    QTemporaryDir broken;
    ASSERT_TRUE(empty.isValid() && broken.isValid());
    // German has a newer and an older catalogue name; both are broken, so falling back from one to
    // the other must not help.
    for (const char* name : {"qtbase_de.qm", "qt_de.qm"}) {
        QFile file(QDir(broken.path()).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed at the end of each round, which writes the text out before the folder
        // is used.
        file.write("not a catalogue");
    }
    // This path is never created, so the loop covers an empty folder, one with unreadable
    // catalogues and one that does not exist.
    const QString missing = QDir(empty.path()).filePath(QStringLiteral("missing"));
    for (const QString& folder : {empty.path(), broken.path(), missing}) {
        SCOPED_TRACE(folder.toStdString());
        const std::unique_ptr<QTranslator> translator(
            installPlatformTranslations(QLocale(QStringLiteral("de_DE")).uiLanguages(), folder));
        EXPECT_EQ(translator, nullptr);
        EXPECT_EQ(fileNameLabel(), QLatin1String("File &name:"));
    }
}

// The user's language list is followed in its order (LANGUAGE=en_US:de comes as en-US, de): English
// first keeps Qt's own English texts, though a German catalogue stands next; German first loads it.
TEST(PlatformTranslations, languageListWithEnglishFirst_loadsNoLaterLanguage) {
    if (!QFileInfo::exists(QDir(installedFolder()).filePath(QStringLiteral("qtbase_de.qm"))))
        GTEST_SKIP() << "Qt's translations are not installed: no qtbase_de.qm";
    const struct {
        QStringList languages;
        const char* loaded; // empty: nothing installed
    } cases[] = {
        {{QStringLiteral("en-US"), QStringLiteral("de")}, ""},
        {{QStringLiteral("en"), QStringLiteral("de-DE"), QStringLiteral("de")}, ""},
        {{QStringLiteral("C"), QStringLiteral("de")}, ""},
        {{QStringLiteral("de"), QStringLiteral("en-US")}, "qtbase_de.qm"},
        {{QStringLiteral("eo"), QStringLiteral("de-AT")}, "qtbase_de.qm"}, // no catalogue: the next language
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.languages.join(QLatin1Char(':')).toStdString());
        const std::unique_ptr<QTranslator> translator(
            installPlatformTranslations(c.languages, installedFolder()));
        // English or C at the head of the list ends the search, even with German behind it;
        // Esperanto, having no catalogue, lets it go on to de-AT.
        if (*c.loaded == '\0') {
            EXPECT_EQ(translator, nullptr);
            EXPECT_EQ(fileNameLabel(), QLatin1String("File &name:"));
        } else {
            ASSERT_NE(translator, nullptr);
            EXPECT_EQ(QFileInfo(translator->filePath()).fileName(), QLatin1String(c.loaded));
        }
    }
    // The last case loaded German, so this also shows that destroying its translator brings the
    // English label back.
    EXPECT_EQ(fileNameLabel(), QLatin1String("File &name:"));
}

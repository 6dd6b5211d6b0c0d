#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's locale the tests expect, whatever the session running them uses.
    qputenv("LC_ALL", OVALITH_TEST_LOCALE);
    qunsetenv("LANGUAGE");
#ifdef OVALITH_TEST_FONTCONFIG
    qputenv("FONTCONFIG_FILE", OVALITH_TEST_FONTCONFIG);
    // The file's few fonts are cached for the run alone, not in the user's cache folder.
    const QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
#endif
    int result = 0;
    {
        QApplication app(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    // fontconfig keeps its configuration to the end of the process, partly behind offset-encoded
    // pointers that the leak checker cannot follow; once Qt has let go of its fonts, freeing it
    // leaves nothing to report.
    FcFini();
    return result;
}

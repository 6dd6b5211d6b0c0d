#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's locale the tests expect, whatever the session running them uses.
    qputenv("LC_ALL", OVALITH_TEST_LOCALE);
    qunsetenv("LANGUAGE");
#ifdef OVALITH_TEST_FONTCONFIG
    qputenv("FONTCONFIG_FILE", OVALITH_TEST_FONTCONFIG);
#endif
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

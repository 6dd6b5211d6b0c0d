/*
 * Checks how font family names become the entries of a font list, and how the application's font
 * is moved to a family that is installed. Names lose a foundry in brackets at their end, repeats
 * are dropped, a default entry is added and the result is sorted by the collator passed in. The
 * tests of these steps use lists written out here, so they do not depend on the machine's fonts.
 * The last two tests work with the fonts Qt finds; the very last also changes the application's
 * font, which the whole process shares, and puts it back at the end.
 */
#include "platform/fonts/fontfamilies.h"

#include <QCollator>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLocale>

#include <gtest/gtest.h>

using namespace ovalith::platform;

namespace {

// The C locale is the default so that the expected orders do not vary with the machine's language.
QCollator ignoringCase(const QLocale& locale = QLocale::c()) {
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

// Brackets count as a foundry only at the end and after a name: "[brackets]" has nothing before
// them and "Odd [one] Name" has text after them, so both stay whole.
TEST(PlainFamilyName, dropsOnlyATrailingFoundry) {
    const struct {
        const char* family;
        const char* plain;
    } cases[] = {
        {"C059 [UKWN]", "C059"},        {"C059 [urw]", "C059"},       {"Nimbus Sans [URW ]", "Nimbus Sans"},
        {"DejaVu Sans", "DejaVu Sans"}, {"[brackets]", "[brackets]"}, {"Odd [one] Name", "Odd [one] Name"},
        {"@MS Gothic", "@MS Gothic"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plainFamilyName(QString::fromUtf8(c.family)), QString::fromUtf8(c.plain)) << c.family;
}

TEST(FontListEntries, addsDefaultDropsRepeatsInARowAndSortsIgnoringCase) {
    // Repeats are judged without their foundry, ignoring case and in the order given, before
    // sorting. The second C059 and the "Arial" right after "arial" go, which leaves six of the
    // eight names, and Default makes seven. "arial" and "Arial" compare equal in the sort and keep
    // their order.
    const QStringList families = {"Zapf",  "C059 [UKWN]", "C059 [urw]", "arial",
                                  "Arial", "beta",        "@Vertical",  "Arial"};
    // The third "Arial" follows "@Vertical", not another Arial, so it stays.
    const QStringList expected = {"@Vertical", "arial", "Arial", "beta", "C059", "Default", "Zapf"};
    EXPECT_EQ(fontListEntries(families, ignoringCase()), expected);
}

// An installed family named "Default" in any case would show the desktop's font under its name,
// and the exact one would be listed twice.
TEST(FontListEntries, listsDefaultOnce_leavingOutFamiliesOfItsName) {
    // Sorted as Qt enumerates them, which leaves the sort out, and not sorted.
    const QStringList sorted = {"alpha", "Default", "DEFAULT", "zeta"};
    // All three spellings are left out and the list's own entry is added once, so five names
    // become three entries.
    const QStringList unsorted = {"zeta", "default", "alpha", "Default", "DEFAULT"};
    const QStringList expected = {"alpha", "Default", "zeta"};
    EXPECT_EQ(fontListEntries(sorted, ignoringCase()), expected);
    EXPECT_EQ(fontListEntries(unsorted, ignoringCase()), expected);
}

TEST(FontListEntries, withNoFamilies_holdsDefaultAlone) {
    EXPECT_EQ(fontListEntries({}, ignoringCase()), QStringList{DefaultFontEntry});
}

TEST(FontListEntries, sortsByTheLocalesRules) {
    // German collation puts "Ä" beside "A"; code-unit order would put it after "Z".
    const QStringList entries =
        fontListEntries({"Zeta", "Ärger", "Alpha"}, ignoringCase(QLocale(QLocale::German)));
    EXPECT_EQ(entries, (QStringList{"Alpha", "Ärger", "Default", "Zeta"}));
}

TEST(InstalledFontFamilies, listsEachInstalledFamilyOnceWithoutFoundries) {
    const QStringList entries = installedFontFamilies();
    ASSERT_TRUE(entries.contains(DefaultFontEntry));
    for (const QString& entry : entries)
        EXPECT_FALSE(entry.endsWith(QLatin1Char(']'))) << entry.toStdString();
    // Comparing neighbours is enough, because the entries are sorted ignoring case and equal names
    // would stand side by side.
    for (qsizetype i = 1; i < entries.size(); ++i)
        EXPECT_NE(entries[i - 1].compare(entries[i], Qt::CaseInsensitive), 0) << entries[i].toStdString();
    const QStringList families = QFontDatabase::families();
    if (!families.contains(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    EXPECT_TRUE(entries.contains(QStringLiteral("DejaVu Sans")));
}

TEST(UseInstalledApplicationFamily, showsTheWindowFontInTheFamilyQtWouldShowItIn) {
    const QFont before = QGuiApplication::font();
    for (const char* family : {"Sans Serif", "No Such Family 4711"}) {
        SCOPED_TRACE(family);
        QFont font = before;
        font.setFamilies({QLatin1String(family)});
        QGuiApplication::setFont(font);
        // Taken before the call below, which replaces the application's font, so it holds the
        // family Qt itself picks for the missing one.
        const QString shown = QFontInfo(font).family();
        useInstalledApplicationFamily();
        EXPECT_EQ(QGuiApplication::font().family(), shown);
        EXPECT_EQ(QGuiApplication::font().pointSizeF(), before.pointSizeF());
        EXPECT_TRUE(QFontDatabase::families().contains(QGuiApplication::font().family()));
    }
    // An installed family stays as it is.
    QFont installed = before;
    // QFontInfo gives the family really used, not the one asked for, so this name is an installed
    // one.
    installed.setFamilies({QFontInfo(before).family()});
    QGuiApplication::setFont(installed);
    useInstalledApplicationFamily();
    EXPECT_EQ(QGuiApplication::font().family(), installed.family());
    // Later tests in the same process would otherwise run with the font set here.
    QGuiApplication::setFont(before);
}

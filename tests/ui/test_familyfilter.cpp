/*
 * Tests the font list's filter in three stages. Typed text is parsed into a FamilyFilter;
 * familyTest combines that with a coverage index, the sample and the opened families into a test
 * on family names; and the main window applies the same words to its list. The first two stages
 * are tables of cases. The second needs the DejaVu families and is skipped without them, while the
 * last one may have to wait for the window's loader to finish its index.
 */
#include "test_mainfixture.h"

#include "platform/fonts/coverageindex.h"
#include "platform/fonts/coverageloader.h"
#include "ui/widgets/familyfilter.h"

#include <QSignalSpy>

using ovalith::platform::CoverageIndex;
using ovalith::ui::FamilyFilter;

// A row gives the typed text and then the expected fields. Words are taken out wherever they stand
// and in either case, as "HAS: Noto" shows, and the rest is the name with its inner blanks kept. A
// bare "has:" asks for the sample's characters, while "has:αβ" brings its own. "lang:qq" keeps the
// language but also reports a problem.
TEST(FamilyFilter, parse_splitsTheWordsFromTheName) {
    const struct {
        const char* text;
        const char* name;
        bool sample;
        const char* characters;
        const char* language;
        bool mono, bold, italic, opened;
        bool problem;
    } cases[] = {
        {"dejavu  sans", "dejavu  sans", false, "", "", false, false, false, false, false},
        {"has:", "", true, "", "", false, false, false, false, false},
        {"sans has:αβ is:bold", "sans", false, "αβ", "", false, true, false, false, false},
        {"is:mono is:italic is:opened lang:de", "", false, "", "de", true, false, true, true, false},
        {"HAS: Noto", "Noto", true, "", "", false, false, false, false, false},
        {"lang:qq", "", false, "", "qq", false, false, false, false, true},
        {"is:wide", "", false, "", "", false, false, false, false, true},
        // A word still being typed asks nothing yet, and is no mistake.
        {"sans lang:", "sans", false, "", "", false, false, false, false, false},
        {"size:12 mono", "mono", false, "", "", false, false, false, false, true},
        // A colon after anything but letters belongs to the name.
        {"10:30", "10:30", false, "", "", false, false, false, false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        const FamilyFilter filter = FamilyFilter::parse(QString::fromUtf8(test.text));
        EXPECT_EQ(filter.name, QString::fromUtf8(test.name));
        EXPECT_EQ(filter.sampleCharacters, test.sample);
        EXPECT_EQ(filter.characters, QString::fromUtf8(test.characters));
        EXPECT_EQ(filter.language, QString::fromUtf8(test.language));
        EXPECT_EQ(filter.monospaced, test.mono);
        EXPECT_EQ(filter.bold, test.bold);
        EXPECT_EQ(filter.italic, test.italic);
        EXPECT_EQ(filter.opened, test.opened);
        // Only whether there is a problem is compared; its wording is printed when that differs.
        EXPECT_EQ(!filter.problem.isEmpty(), test.problem) << filter.problem.toStdString();
    }
    // A script may be given by its name or its four-letter code, and both must lead to the same
    // value.
    EXPECT_EQ(FamilyFilter::parse(QStringLiteral("script:Cyrillic")).script,
              FamilyFilter::parse(QStringLiteral("script:Cyrl")).script);
    // An unknown script has to give a value below -1; -1 itself would not pass.
    EXPECT_TRUE(FamilyFilter::parse(QStringLiteral("script:Nonsense")).script < -1);
}

TEST(FamilyFilter, toggledWord_addsOrTakesOut) {
    EXPECT_EQ(ovalith::ui::toggledFilterWord(QStringLiteral("sans"), QStringLiteral("is:bold")),
              QStringLiteral("sans is:bold"));
    // Taking a word out also takes the blanks beside it, so two blanks after "is:bold" leave none
    // before "sans".
    EXPECT_EQ(ovalith::ui::toggledFilterWord(QStringLiteral("is:bold  sans"), QStringLiteral("is:bold")),
              QStringLiteral("sans"));
}

// The tests of the words against the installed DejaVu families, whose faces are known.
TEST(FamilyFilter, familyTest_answersEachWordFromTheIndex) {
    const std::shared_ptr<const CoverageIndex> index = CoverageIndex::build();
    for (const char* family : {"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"}) {
        // A negative result means that the index does not list the family.
        if (index->find(QString::fromLatin1(family)) < 0)
            GTEST_SKIP() << "needs " << family;
    }
    // The opened families are handed in as a set, so no file has to be opened for the "is:opened"
    // cases.
    const QSet<QString> opened{QStringLiteral("DejaVu Serif")};
    // The sample matters to a bare "has:" only. One character a family lacks is enough to refuse
    // it, as 中 in "Abc 中" does, but a tab or line break does not count against it. Several words
    // must hold together: DejaVu Serif is opened but not monospaced, DejaVu Sans Mono the reverse,
    // so "is:opened is:mono" leaves none.
    const struct {
        const char* filter;
        const char* sample;
        bool sans, mono, serif;
    } cases[] = {
        {"has:", "Ünïcödé", true, true, true},
        {"has:", "Abc 中", false, false, false},
        {"has:Ж", "", true, true, true},
        {"has:", "a\tb\nc\u200d", true, true, true},
        {"is:mono", "", false, true, false},
        {"is:bold", "", true, true, true},
        {"lang:ru", "", true, true, true},
        {"lang:ja", "", false, false, false},
        {"lang:qq", "", false, false, false},
        {"script:Cyrl", "", true, true, true},
        {"script:Hani", "", false, false, false},
        {"is:opened", "", false, false, true},
        {"is:opened is:mono", "", false, false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.filter);
        // The index goes in as a plain pointer, so the shared pointer above has to outlive the
        // test made here.
        const auto passes = ovalith::ui::familyTest(FamilyFilter::parse(QString::fromUtf8(test.filter)),
                                                    index.get(), QString::fromUtf8(test.sample), opened);
        // An empty test cannot be called, so the case stops here.
        ASSERT_TRUE(passes);
        EXPECT_EQ(passes(QStringLiteral("DejaVu Sans")), test.sans);
        EXPECT_EQ(passes(QStringLiteral("DejaVu Sans Mono")), test.mono);
        EXPECT_EQ(passes(QStringLiteral("DejaVu Serif")), test.serif);
        // A family the index does not know passes none of these filters.
        EXPECT_FALSE(passes(QStringLiteral("No Such Family")));
    }
    // A filter with a name alone gives an empty test, so callers must check for one before calling
    // it.
    EXPECT_FALSE(ovalith::ui::familyTest(FamilyFilter::parse(QStringLiteral("sans")), index.get(), {}, {}));
}

// The words typed in the main window's filter narrow the font list, and an unknown word is named.
TEST_F(MainWindowTest, coverageWords_narrowTheFontListAndCountIt) {
    TForm1& form = startShown();
    auto* filter = control<QLineEdit>("FontFilter");
    auto* loader = form.findChild<ovalith::platform::CoverageLoader*>();
    ASSERT_NE(loader, nullptr);
    const int all = Fonts(form)->count();
    // Set up before the typing, so that a signal sent while the keys are handled is not missed.
    QSignalSpy ready(loader, &ovalith::platform::CoverageLoader::ready);
    typeFontFilter(filter, QStringLiteral("is:mono"));
    // The index is null until the loader has finished. If it is there already, no signal may
    // follow, and waiting for one would fail.
    if (!loader->index()) {
        // Asked before it is ready: the window says so, and the filter applies when it is.
        EXPECT_TRUE(
            StatusBar1(form)->currentMessage().startsWith(QStringLiteral("Reading what the fonts cover")));
        ASSERT_TRUE(ready.wait(10000));
    }
    const int mono = Fonts(form)->count();
    EXPECT_LT(mono, all);
    // The rows that are left are checked against the window's own index, so the test holds
    // whichever fonts are installed.
    for (int row = 0; row < mono; ++row)
        EXPECT_TRUE(loader->index()->monospaced(loader->index()->find(Fonts(form)->entryAt(row))));
    const auto* count = filter->findChild<QLabel*>(QStringLiteral("FilterCount"));
    EXPECT_EQ(count->text(), QString::number(mono));

    // The sample's characters: a private character no installed family has leaves none.
    filter->setText(QStringLiteral("has:"));
    // This character lies outside the 16-bit range and takes two QChars, so it must be looked up
    // as one code point. The filter text stays as it is: the change of sample alone has to narrow
    // the list again.
    pasteSample(form, QStringLiteral("\U0010FFFD"));
    EXPECT_EQ(Fonts(form)->count(), 0);
    pasteSample(form, QStringLiteral("Abc"));
    EXPECT_GT(Fonts(form)->count(), 0);

    // The message quotes the word as typed, so the user can see which part was not understood.
    filter->setText(QStringLiteral("is:round"));
    EXPECT_TRUE(StatusBar1(form)->currentMessage().contains(QStringLiteral("\"is:round\"")));
}

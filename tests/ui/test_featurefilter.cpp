// The font filter's feature and axis words: read from the filter's text, answered by the feature
// index, and typed in the main window with DejaVu, Inter and Cantarell installed.

#include "test_mainfixture.h"

#include "platform/fonts/featurecache.h"
#include "platform/fonts/featurecacheloader.h"
#include "ui/widgets/familyfilter.h"

using ovalith::platform::tagNumber;
using ovalith::ui::FamilyFilter;

namespace {

// Turns tag names into the numbers that the filter and the feature index hold, keeping the order
// given. The parse test compares whole vectors, so expected tags must stand in the order they are
// typed: "feature:onum feature:ss01" needs onum first.
std::vector<std::uint32_t> tags(std::initializer_list<const char*> names) {
    std::vector<std::uint32_t> numbers;
    for (const char* name : names)
        numbers.push_back(tagNumber(QLatin1String(name)));
    return numbers;
}

} // namespace

TEST(FeatureFilterWords, parse_readsTagsAndNamesWhatIsWrong) {
    const struct {
        const char* text;
        const char* name;
        std::vector<std::uint32_t> features;
        std::vector<std::uint32_t> axes;
        bool variable;
        bool problem;
    } cases[] = {
        {"feature:smcp", "", tags({"smcp"}), {}, false, false},
        {"sans feature:onum feature:ss01", "sans", tags({"onum", "ss01"}), {}, false, false},
        {"axis:opsz is:variable", "", {}, tags({"opsz"}), true, false},
        {"AXIS:wdth", "", {}, tags({"wdth"}), false, false},
        // Still being typed: asks nothing, and is no mistake.
        {"feature:", "", {}, {}, false, false},
        // A tag no font can have is met by no family, and said so.
        {"feature:smallcaps", "", {0}, {}, false, true},
        {"axis:op", "", {}, {0}, false, true},
    };
    // The rows differ only in their data. SCOPED_TRACE puts the row's filter text into each
    // failure message, since the line number is the same for all rows.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        const FamilyFilter filter = FamilyFilter::parse(QString::fromUtf8(test.text));
        EXPECT_EQ(filter.name, QString::fromUtf8(test.name));
        EXPECT_EQ(filter.features, test.features);
        EXPECT_EQ(filter.axes, test.axes);
        EXPECT_EQ(filter.variable, test.variable);
        // The expected answer follows from the row's own columns. For "feature:smallcaps" the
        // features are {0}, so the filter still asks the index, while "feature:" leaves all three
        // empty and asks nothing.
        EXPECT_EQ(filter.asksFeatures(), !test.features.empty() || !test.axes.empty() || test.variable);
        // Only the presence of a message is compared here. That it quotes the offending word is
        // checked in the window test further down.
        EXPECT_EQ(!filter.problem.isEmpty(), test.problem) << filter.problem.toStdString();
    }
}

TEST(FeatureFilterWords, familyTest_answersFromTheFeatureIndex) {
    // The index is built in memory, so no font file has to exist. An entry's key is the file's
    // path, and each face in it gives its family names, then its feature tags, then its axis tags.
    ovalith::platform::FeatureCacheEntries entries;
    entries.insert(QStringLiteral("/a.ttf"),
                   {1, 1, {{0, {QStringLiteral("Alpha")}, tags({"kern", "smcp"}), tags({"wght"})}}});
    entries.insert(QStringLiteral("/b.ttf"), {1, 1, {{0, {QStringLiteral("Beta")}, tags({"kern"}), {}}}});
    // A family's faces are united: Gamma's italic has the optical size axis.
    entries.insert(QStringLiteral("/c.ttf"), {1, 1, {{0, {QStringLiteral("Gamma")}, {}, {}}}});
    entries.insert(QStringLiteral("/c-italic.ttf"),
                   {1, 1, {{0, {QStringLiteral("Gamma")}, {}, tags({"opsz"})}}});
    const auto index = std::make_shared<const ovalith::platform::FeatureIndex>(entries);
    const struct {
        const char* filter;
        const char* passing;
    } cases[] = {
        {"feature:smcp", "Alpha"},
        {"feature:kern", "Alpha Beta"},
        {"feature:kern feature:smcp", "Alpha"},
        {"axis:opsz", "Gamma"},
        {"is:variable", "Alpha Gamma"},
        {"is:variable feature:kern", "Alpha"},
        {"feature:smallcaps", ""},
        {"axis:wdth", ""},
    };
    // Delta stands in no index entry and in no row's expected result: once there is an index, a
    // family unknown to it fails feature and axis words alike.
    const QStringList families = {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma"),
                                  QStringLiteral("Delta")};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.filter);
        const auto passes =
            ovalith::ui::familyTest(FamilyFilter::parse(QLatin1String(test.filter)), nullptr, {}, {}, index);
        // The loop below calls this result, so an empty one has to end the test here.
        ASSERT_TRUE(passes);
        QStringList passing;
        for (const QString& family : families)
            if (passes(family))
                passing.append(family);
        // Passing families are joined in the order of the list above, so the expected text must
        // keep that order, and an empty text means that none passes. Several words must all hold:
        // Beta has kern but not smcp, which leaves Alpha alone for "feature:kern feature:smcp".
        EXPECT_EQ(passing.join(QLatin1Char(' ')), QLatin1String(test.passing));
        // Before the cache answers, the words narrow nothing.
        EXPECT_TRUE(ovalith::ui::familyTest(FamilyFilter::parse(QLatin1String(test.filter)), nullptr, {},
                                            {})(QStringLiteral("Delta")));
    }
}

// Typed in the window, the words wait for the cache, which then narrows the list and the count.
TEST_F(MainWindowTest, featureWords_narrowTheFontListOnceTheCacheAnswers) {
    if (!QFileInfo::exists(QStringLiteral("/usr/share/fonts/truetype/inter-vf/Inter.var.ttf")))
        GTEST_SKIP() << "fonts-inter-variable is not installed";
    TForm1& form = startShown();
    auto* filter = control<QLineEdit>("FontFilter");
    auto* cache = form.findChild<ovalith::platform::FeatureCacheLoader*>();
    ASSERT_NE(cache, nullptr);
    // Counted before anything is typed, so this is the whole list that the narrowed one is
    // measured against.
    const int all = Fonts(form)->count();
    typeFontFilter(filter, QStringLiteral("is:variable"));
    // The loader may already be done when the words are typed, and then there is nothing to wait
    // for. The message is therefore expected only while the cache is incomplete.
    if (!cache->isComplete()) {
        EXPECT_TRUE(StatusBar1(form)->currentMessage().contains(QStringLiteral("the fonts' features")))
            << StatusBar1(form)->currentMessage().toStdString();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return cache->isComplete(); }, 20000));
    // Runs the event loop once more, so that work queued when the cache became complete is done
    // before the rows are read.
    QTest::qWait(0);
    QStringList shown;
    for (int row = 0; row < Fonts(form)->count(); ++row)
        shown.append(Fonts(form)->entryAt(row));
    EXPECT_TRUE(shown.contains(QStringLiteral("Inter"))) << shown.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("DejaVu Sans")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Cantarell")));
    EXPECT_LT(shown.size(), all);
    EXPECT_EQ(filter->findChild<QLabel*>(QStringLiteral("FilterCount"))->text(), QString::number(shown.size()));

    // Replaces the earlier words instead of adding to them, which is how Cantarell can return
    // after is:variable had hidden it. The cache is complete by now, so the rows are read straight
    // away without another wait.
    filter->setText(QStringLiteral("feature:onum"));
    shown.clear();
    for (int row = 0; row < Fonts(form)->count(); ++row)
        shown.append(Fonts(form)->entryAt(row));
    EXPECT_TRUE(shown.contains(QStringLiteral("Cantarell")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Inter")));

    // A tag has four characters and "small" has five, so no family can meet it: the list goes
    // empty and the status bar quotes the word.
    filter->setText(QStringLiteral("feature:small"));
    EXPECT_EQ(Fonts(form)->count(), 0);
    EXPECT_TRUE(StatusBar1(form)->currentMessage().contains(QStringLiteral("\"feature:small\"")));
}

// The menu's items add their words to the filter and take them out again, with the family counts
// once the cache answers.
TEST_F(MainWindowTest, featureMenu_addsAndTakesOutItsWords) {
    TForm1& form = startShown();
    auto* filter = control<QLineEdit>("FontFilter");
    auto* menu = form.findChild<QMenu*>(QStringLiteral("FeatureMenu"));
    ASSERT_NE(menu, nullptr);
    auto* cache = form.findChild<ovalith::platform::FeatureCacheLoader*>();
    // popup() returns at once, unlike exec(), so the test can wait for the cache while the menu is
    // open. The menu is then closed and opened afresh before its counts are read.
    menu->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cache->isComplete(); }, 20000));
    menu->hide();
    menu->popup(QPoint(0, 0));
    // Items are found by "Feature" followed by the filter word they stand for. They are looked up
    // anew after each opening, so no pointer has to outlive a reopening of the menu.
    auto* variable = menu->findChild<QAction*>(QStringLiteral("Featureis:variable"));
    ASSERT_NE(variable, nullptr);
    // The expected count comes from the same index, which keeps the test independent of how many
    // variable families are installed.
    EXPECT_TRUE(variable->text().endsWith(QStringLiteral(" — %1").arg(cache->index()->variableFamilies())))
        << variable->text().toStdString();
    variable->trigger();
    EXPECT_EQ(filter->text(), QStringLiteral("is:variable"));
    menu->hide();
    menu->popup(QPoint(0, 0));
    auto* smallCaps = menu->findChild<QAction*>(QStringLiteral("Featurefeature:smcp"));
    ASSERT_NE(smallCaps, nullptr);
    smallCaps->trigger();
    EXPECT_EQ(filter->text(), QStringLiteral("is:variable feature:smcp"));
    menu->hide();
    menu->popup(QPoint(0, 0));
    // Triggering an item whose word is already in the filter removes it together with its blank:
    // "is:variable feature:smcp" becomes "feature:smcp".
    menu->findChild<QAction*>(QStringLiteral("Featureis:variable"))->trigger();
    EXPECT_EQ(filter->text(), QStringLiteral("feature:smcp"));
    menu->hide();
}

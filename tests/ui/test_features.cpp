// The features and axes window, reached as a person reaches it and driven by clicks and keys.

#include "test_mainfixture.h"
#include "ui/features.h"
#include "ui/widgets/axiscontrol.h"
#include "ui/widgets/featureswitch.h"
#include "ui/widgets/shapedsample.h"

#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QProcess>
#include <QToolButton>

namespace {

const QString InterFile = QStringLiteral("/usr/share/fonts/truetype/inter-vf/Inter.var.ttf");

// Runs the tests on Inter and finds the controls of the features window by object name: "Feature_"
// or "Axis_" followed by the tag. Renaming those objects breaks the lookups here.
class FeaturesTest : public MainWindowTest {
protected:
    void SetUp() override {
        // The base is set up before the check. A skip raised in SetUp keeps the test body from
        // running, but TearDown still follows, so the base has to be ready for it.
        MainWindowTest::SetUp();
        if (!QFileInfo(InterFile).isReadable())
            GTEST_SKIP() << "fonts-inter-variable is not installed";
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        // The font database belongs to the whole process. A font file opened by one test would
        // otherwise still be there for the next one.
        QFontDatabase::removeAllApplicationFonts();
    }

    // The main window on Inter at 48 pt with the text, and the window opened by its key.
    TFeatures& open(const std::string& text) {
        TForm1& form = startShown(settingsFile("Inter", "48", text));
        // The key goes to whatever widget has the focus, so the shortcut must work from there and
        // not only on the window itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        auto* features = form.findChild<TFeatures*>(QStringLiteral("Features"));
        EXPECT_NE(features, nullptr);
        EXPECT_TRUE(features && features->isVisible());
        return *features;
    }

    // Renders the sample widget into an image. Comparing two such images compares their pixels,
    // which is how the tests tell whether a choice changed the drawn text.
    static QImage chosen(const TFeatures& features) {
        return features.findChild<ovalith::ui::ShapedSample*>(QStringLiteral("ChosenSample"))->grab().toImage();
    }
    // Presses one of a feature's three buttons: Default, On or Off. The ASSERT leaves only this
    // helper when the feature is missing, and the calling test goes on after it.
    static void click(const TFeatures& features, const char* feature, const char* state) {
        auto* choice = features.findChild<QWidget*>(QLatin1String(feature));
        ASSERT_NE(choice, nullptr) << feature;
        QTest::mouseClick(choice->findChild<QToolButton*>(QLatin1String(state)), Qt::LeftButton);
    }
    static QString css(const TFeatures& features, const char* name) {
        return features.findChild<QLineEdit*>(QLatin1String(name))->text();
    }
};

} // namespace

TEST_F(FeaturesTest, openedByKey_listsTheFacesFeaturesAndAxes) {
    const TFeatures& features = open("10 abc");
    EXPECT_EQ(features.windowTitle(), QStringLiteral("Features and axes: Inter"));
    for (const char* tag : {"Feature_zero", "Feature_ss01", "Feature_cv01", "Feature_kern", "Axis_wght"})
        EXPECT_NE(features.findChild<QWidget*>(QLatin1String(tag)), nullptr) << tag;
    EXPECT_EQ(css(features, "FeatureCss"), QStringLiteral("font-feature-settings: normal;"));
    EXPECT_EQ(css(features, "VariationCss"), QStringLiteral("font-variation-settings: normal;"));
    EXPECT_GT(features.findChild<QComboBox*>(QStringLiteral("NamedInstances"))->count(), 5);
    // The View menu sits between File and Help and names the key.
    const QList<QAction*> menus = MainMenu1(window())->actions();
    // Has to stop the test on a wrong count, because the next line reads the second menu.
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[1]->menu()->objectName(), QStringLiteral("View1"));
}

TEST_F(FeaturesTest, featureOn_changesTheSampleOnlyWhereTheFontAppliesIt) {
    TFeatures& features = open("10");
    const QImage plain = chosen(features);
    click(features, "Feature_zero", "On");
    EXPECT_NE(chosen(features), plain);
    EXPECT_EQ(css(features, "FeatureCss"), QStringLiteral("font-feature-settings: \"zero\" 1;"));
    click(features, "Feature_kern", "Off");
    // kern was clicked after zero and yet stands before it, so the text does not follow the order
    // of the clicks. Off is written as 0, whereas Default leaves the tag out.
    EXPECT_EQ(css(features, "FeatureCss"), QStringLiteral("font-feature-settings: \"kern\" 0, \"zero\" 1;"));
    click(features, "Feature_kern", "Default");

    // The window follows the sample text; letters have no slashed form.
    replaceText(Schrift(window()), {QStringLiteral("abc")});
    // zero is still on from the steps above and only kern went back to its default. Switching zero
    // off must leave this picture as it is.
    const QImage withZero = chosen(features);
    click(features, "Feature_zero", "Default");
    EXPECT_EQ(chosen(features), withZero);
}

TEST_F(FeaturesTest, axisKeysAndInstances_setTheVariationAndDefaultsUndoAll) {
    TFeatures& features = open("abc");
    const QImage plain = chosen(features);
    auto* weight = features.findChild<ovalith::ui::AxisControl*>(QStringLiteral("Axis_wght"));
    ASSERT_NE(weight, nullptr);
    weight->slider()->setFocus();
    // End takes the slider to the top of the axis, 900 for this font's weight.
    QTest::keyClick(weight->slider(), Qt::Key_End);
    EXPECT_EQ(weight->value(), 900.0);
    EXPECT_EQ(css(features, "VariationCss"), QStringLiteral("font-variation-settings: \"wght\" 900;"));
    EXPECT_NE(chosen(features), plain);

    auto* instances = features.findChild<QComboBox*>(QStringLiteral("NamedInstances"));
    instances->setFocus();
    // Home and then Down reaches the second entry whatever was selected before. Choosing the
    // instance moves the weight control too, from 900 to 100.
    QTest::keyClick(instances, Qt::Key_Home);
    QTest::keyClick(instances, Qt::Key_Down);
    EXPECT_EQ(instances->currentText(), QStringLiteral("Thin"));
    EXPECT_EQ(weight->value(), 100.0);

    // Gives the defaults button a feature to undo as well as the axis. Afterwards the weight must
    // be back at 400 and the sample must match the picture taken at the start.
    click(features, "Feature_ss01", "On");
    QTest::mouseClick(features.findChild<QPushButton*>(QStringLiteral("FeaturesDefaults")), Qt::LeftButton);
    EXPECT_EQ(weight->value(), 400.0);
    EXPECT_EQ(css(features, "FeatureCss"), QStringLiteral("font-feature-settings: normal;"));
    EXPECT_EQ(css(features, "VariationCss"), QStringLiteral("font-variation-settings: normal;"));
    EXPECT_EQ(chosen(features), plain);

    QTest::mouseClick(features.findChild<QPushButton*>(QStringLiteral("VariationCssCopy")), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("font-variation-settings: normal;"));
    // Off is a choice of its own and not the same as Default: it is copied as "ss01" 0 instead of
    // normal.
    click(features, "Feature_ss01", "Off");
    QTest::mouseClick(features.findChild<QPushButton*>(QStringLiteral("FeatureCssCopy")), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("font-feature-settings: \"ss01\" 0;"));
}

TEST_F(FeaturesTest, anotherFamily_isFollowedAndChoicesComeBackWithTheFace) {
    TFeatures& features = open("abc");
    click(features, "Feature_ss01", "On");
    const int inter = Fonts(window())->currentRow();
    // Picks a neighbouring row that surely differs from Inter's: row 1 if Inter is at row 0,
    // otherwise the row above it.
    clickEntry(window(), inter == 0 ? 1 : inter - 1);
    const QString other = Fonts(window())->currentEntry();
    EXPECT_EQ(features.windowTitle(), QStringLiteral("Features and axes: ") + other);
    clickEntry(window(), Fonts(window())->rowOf(QStringLiteral("Inter")));
    EXPECT_EQ(features.windowTitle(), QStringLiteral("Features and axes: Inter"));
    EXPECT_EQ(css(features, "FeatureCss"), QStringLiteral("font-feature-settings: \"ss01\" 1;"));
}

TEST_F(FeaturesTest, openedFileWithAFixedAxis_showsItFixedAndTheSetsOwnName) {
    QTemporaryDir folder;
    const QString edge = folder.filePath(QStringLiteral("edge.ttf"));
    QProcess python;
    // The script gets the path of the font to write as its argument. The font must be complete
    // before it is opened below, hence the wait.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(OVALITH_PLATFORM_TESTS "/makeedgefont.py"), edge});
    ASSERT_TRUE(python.waitForFinished(20000));
    TFeatures& features = open("ab");
    // The features window is already open on Inter here, so it must move to the opened file's
    // family by itself.
    window().openFontFiles({edge});
    EXPECT_EQ(features.windowTitle(), QStringLiteral("Features and axes: Ovalith Edge"));
    auto* fixed = features.findChild<ovalith::ui::AxisControl*>(QStringLiteral("Axis_wdth"));
    ASSERT_NE(fixed, nullptr);
    EXPECT_FALSE(fixed->slider()->isEnabled());
    EXPECT_EQ(features.findChild<QWidget*>(QStringLiteral("Feature_ss01"))->accessibleName(),
              QStringLiteral("Low a"));
    const QImage plain = chosen(features);
    click(features, "Feature_ss01", "On");
    EXPECT_NE(chosen(features), plain);
}

TEST_F(FeaturesTest, familyWithoutFontFiles_saysSoAndListsNothing) {
    // Started by hand because open() sets Inter as the family. The features window still has to
    // open, and it names the family in its error.
    TForm1& form = startShown(settingsFile("No Such Family Here", "20", "abc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    auto* features = form.findChild<TFeatures*>(QStringLiteral("Features"));
    ASSERT_NE(features, nullptr);
    const auto* error = features->findChild<QLabel*>(QStringLiteral("FeaturesError"));
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(error->text().contains(QLatin1String("No Such Family Here"))) << error->text().toStdString();
    EXPECT_EQ(features->findChildren<ovalith::ui::FeatureSwitch*>().size(), 0);
    EXPECT_EQ(features->findChildren<ovalith::ui::AxisControl*>().size(), 0);
    EXPECT_EQ(css(*features, "FeatureCss"), QStringLiteral("font-feature-settings: normal;"));
}

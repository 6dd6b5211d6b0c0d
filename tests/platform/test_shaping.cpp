/*
 * Checks font reading and text shaping against two installed fonts and a small font that a Python
 * script builds. The fixture writes that font into a temporary folder before each of its tests,
 * which are skipped where Python is absent. Facts about a face are turned into text lines and
 * compared with what fontTools prints, while shaping is judged by rendered pixels, outline bounds
 * and line heights. The table of registered feature names needs no font, so it runs without the
 * fixture.
 */
#include "platform/shaping/facelayout.h"
#include "platform/shaping/textshaper.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

using ovalith::shaping::AxisSetting;
using ovalith::shaping::FaceLayout;
using ovalith::shaping::FeatureSetting;
using ovalith::shaping::TextShaper;

namespace {

const QString InterFile = QStringLiteral("/usr/share/fonts/truetype/inter-vf/Inter.var.ttf");
const QString CantarellFile = QStringLiteral("/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf");
const QString Python = QStringLiteral("/usr/bin/python3");

// The macro must expand to a plain string literal, since it is joined with the slash before
// QStringLiteral takes it.
QString script(const char* name) { return QStringLiteral(OVALITH_TEST_SOURCE_DIR "/") + QLatin1String(name); }

// What fontTools reads of the face, line by line.
QStringList fontToolsFacts(const QString& file) {
    // A script that cannot start prints nothing, so the list is empty and the comparison fails for
    // a face that has any facts.
    QProcess python;
    python.start(Python, {script("fonttables.py"), file});
    python.waitForFinished(20000);
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Features come first, then axes, then instances, because the two lists are compared entry by
// entry and order counts. Numbers get one decimal place: an axis from 100 to 900 with default 400
// ends in "100.0 400.0 900.0".
QStringList ourFacts(const FaceLayout& layout) {
    QStringList facts;
    for (const auto& feature : layout.features)
        facts.append(QStringLiteral("feature ") + QString::fromStdString(feature.tag));
    for (const auto& axis : layout.axes)
        facts.append(QStringLiteral("axis %1 %2 %3 %4")
                         .arg(QString::fromStdString(axis.tag))
                         .arg(double(axis.minimum), 0, 'f', 1)
                         .arg(double(axis.defaultValue), 0, 'f', 1)
                         .arg(double(axis.maximum), 0, 'f', 1));
    for (const auto& instance : layout.instances) {
        QStringList coordinates;
        for (float value : instance.coordinates)
            coordinates.append(QString::number(double(value), 'f', 1));
        // Spaces in the name become underscores so that it stays one word: "Extra Bold" at 800
        // gives "instance Extra_Bold 800.0".
        facts.append(QStringLiteral("instance ") +
                     QString::fromStdString(instance.name).replace(QLatin1Char(' '), QLatin1Char('_')) +
                     QLatin1Char(' ') + coordinates.join(QLatin1Char(' ')));
    }
    return facts;
}

// fontTools prints the table's own range; HarfBuzz widens it to take in a default outside it.
QStringList widenedRanges(QStringList facts) {
    for (QString& fact : facts) {
        const QStringList words = fact.split(QLatin1Char(' '));
        // The first word has to be tested too, since an instance with three coordinates also
        // splits into five words.
        if (words.size() != 5 || words[0] != QLatin1String("axis"))
            continue;
        // A table range of 10 to 20 with a default of 5 comes out as 5 to 20; a default inside the
        // range changes nothing.
        const double minimum = words[2].toDouble(), value = words[3].toDouble(), maximum = words[4].toDouble();
        fact = QStringLiteral("axis %1 %2 %3 %4")
                   .arg(words[1])
                   .arg(std::min(minimum, value), 0, 'f', 1)
                   .arg(value, 0, 'f', 1)
                   .arg(std::max(maximum, value), 0, 'f', 1);
    }
    return facts;
}

// GoogleTest makes a new fixture object for each test, so no test sees files another one wrote.
// The folder is deleted along with the object.
class ShapingTest : public testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, so the bodies can rely
    // on the edge font being there.
    void SetUp() override {
        if (!QFile::exists(Python))
            GTEST_SKIP() << "python3 with fontTools is not installed";
        ASSERT_TRUE(m_folder.isValid());
        m_edgeFont = m_folder.filePath(QStringLiteral("edge.ttf"));
        QProcess python;
        python.start(Python, {script("makeedgefont.py"), m_edgeFont});
        ASSERT_TRUE(python.waitForFinished(20000));
        // The wait also succeeds for a script that ended with an error, so the file itself is the
        // proof, and the script's error output goes into the message.
        ASSERT_TRUE(QFile::exists(m_edgeFont)) << python.readAllStandardError().toStdString();
    }

    // Draws the text with a shaper of its own, so no feature or axis setting carries over from one
    // image to the next and two results can be compared pixel by pixel.
    static QImage render(const QString& file, const QString& text, std::vector<FeatureSetting> features,
                         const std::vector<AxisSetting>& axes = {}) {
        TextShaper shaper(file.toStdString(), 0);
        // An ASSERT would not compile here, as it returns without a value.
        EXPECT_EQ(shaper.error(), "");
        shaper.setPixelSize(48);
        shaper.setFeatures(std::move(features));
        shaper.setAxes(axes);
        QImage image(400, 200, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels; without the fill, equal texts could compare as
        // different.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(shaper.layout(text, 400).outlines, Qt::black);
        return image;
    }

    QTemporaryDir m_folder;
    QString m_edgeFont;
};

} // namespace

TEST_F(ShapingTest, featuresAxesAndInstances_areThoseFontToolsReads) {
    for (const QString& file : {InterFile, CantarellFile, m_edgeFont}) {
        // A missing font counts as a failure here, not a skip, and the loop goes on so that the
        // other fonts are still checked.
        if (!QFile::exists(file)) {
            ADD_FAILURE() << file.toStdString() << " is missing; make test installs it";
            continue;
        }
        const FaceLayout layout = ovalith::shaping::readFaceLayout(file.toStdString(), 0);
        EXPECT_EQ(layout.error, "") << file.toStdString();
        EXPECT_EQ(ourFacts(layout), widenedRanges(fontToolsFacts(file))) << file.toStdString();
    }
}

TEST_F(ShapingTest, edgeFont_axisRangesAndNamesAreClear) {
    const FaceLayout layout = ovalith::shaping::readFaceLayout(m_edgeFont.toStdString(), 0);
    // The size is asserted first because the lines below index into the list.
    ASSERT_EQ(layout.axes.size(), 2u);
    EXPECT_EQ(layout.axes[0].name, "Fixed width");
    // An axis may have a single value, with both ends of its range equal.
    EXPECT_EQ(layout.axes[0].minimum, layout.axes[0].maximum);
    // A default below the range becomes its lower end.
    EXPECT_EQ(layout.axes[1].minimum, 5.0f);
    EXPECT_EQ(layout.axes[1].defaultValue, 5.0f);
    ASSERT_EQ(layout.features.size(), 2u);
    EXPECT_EQ(layout.features[0].name, "Low a");
    EXPECT_EQ(layout.features[0].scripts, (std::vector<std::string>{"DFLT", "latn"}));
    EXPECT_EQ(layout.features[1].name, "Unregistered feature");
}

TEST(RegisteredFeatureNames, standardAndNumberedTags) {
    // An empty name means the tag is not registered. Stylistic sets run from 01 to 20, so ss00 and
    // ss21 have none; cv0x lacks a second digit, smc is too short, and SMCP shows that case
    // matters.
    const std::vector<std::pair<std::string, std::string>> cases = {{"smcp", "Small Capitals"},
                                                                    {"onum", "Oldstyle Figures"},
                                                                    {"aalt", "Access All Alternates"},
                                                                    {"zero", "Slashed Zero"},
                                                                    {"ss07", "Stylistic Set 7"},
                                                                    {"ss20", "Stylistic Set 20"},
                                                                    {"cv99", "Character Variant 99"},
                                                                    {"ss21", ""},
                                                                    {"ss00", ""},
                                                                    {"cv0x", ""},
                                                                    {"smc", ""},
                                                                    {"SMCP", ""}};
    for (const auto& [tag, name] : cases)
        EXPECT_EQ(ovalith::shaping::registeredFeatureName(tag), name) << tag;
}

TEST_F(ShapingTest, featureOn_changesPixelsOnlyWhereTheFontSaysItShould) {
    // ss01 swaps "a" and leaves "b" alone.
    EXPECT_NE(render(m_edgeFont, QStringLiteral("a"), {{"ss01", 1}}),
              render(m_edgeFont, QStringLiteral("a"), {}));
    EXPECT_EQ(render(m_edgeFont, QStringLiteral("b"), {{"ss01", 1}}),
              render(m_edgeFont, QStringLiteral("b"), {}));
    // The edge font checks above have already run by now, so only the Inter part is skipped.
    if (!QFile::exists(InterFile))
        GTEST_SKIP() << "fonts-inter-variable is not installed";
    // Inter's slashed zero applies to the figure only; its weight axis to everything.
    EXPECT_NE(render(InterFile, QStringLiteral("10"), {{"zero", 1}}),
              render(InterFile, QStringLiteral("10"), {}));
    EXPECT_EQ(render(InterFile, QStringLiteral("abc"), {{"zero", 1}}),
              render(InterFile, QStringLiteral("abc"), {}));
    EXPECT_NE(render(InterFile, QStringLiteral("abc"), {}, {{"wght", 900}}),
              render(InterFile, QStringLiteral("abc"), {}));
    // Weight 400 must match the untouched font, while 900 above must not.
    EXPECT_EQ(render(InterFile, QStringLiteral("abc"), {}, {{"wght", 400}}),
              render(InterFile, QStringLiteral("abc"), {}));
}

TEST_F(ShapingTest, underlineAndStrikeout_drawLinesBelowAndThroughTheText) {
    TextShaper shaper(m_edgeFont.toStdString(), 0);
    shaper.setPixelSize(48);
    const QPainterPath plainOutlines = shaper.layout(QStringLiteral("b b"), 400).outlines;
    const QRectF plain = plainOutlines.boundingRect();
    shaper.setDecorations(true, false);
    const QRectF underlined = shaper.layout(QStringLiteral("b b"), 400).outlines.boundingRect();
    // Y grows downwards, so a larger bottom means the underline lies below the letters. The
    // unchanged top shows that nothing was added above.
    EXPECT_GT(underlined.bottom(), plain.bottom());
    EXPECT_EQ(underlined.top(), plain.top());
    shaper.setDecorations(false, true);
    const QPainterPath struck = shaper.layout(QStringLiteral("b b"), 400).outlines;
    // The space between the two b's is crossed only by the line through them.
    const QRectF gap(plain.center().x() - 1, plain.top(), 2, plain.height());
    // The strip is 2 pixels wide at the middle of "b b". Finding it empty without decorations
    // proves that the hit below comes from the strikeout.
    EXPECT_FALSE(plainOutlines.intersects(gap));
    EXPECT_TRUE(struck.intersects(gap));
}

TEST_F(ShapingTest, lines_breakAtSpacesAndRightToLeftEndsRight) {
    if (!QFile::exists(InterFile))
        GTEST_SKIP() << "fonts-inter-variable is not installed";
    TextShaper shaper(InterFile.toStdString(), 0);
    shaper.setPixelSize(20);
    const auto one = shaper.layout(QStringLiteral("word word word"), 1000);
    // A width of 70 has room for one word but not for two, so three words take three lines.
    const auto three = shaper.layout(QStringLiteral("word word word"), 70);
    EXPECT_NEAR(three.height, 3 * one.height, 0.01);
    // The empty line between the two breaks counts at full height, which makes three lines.
    const auto lines = shaper.layout(QStringLiteral("a\n\nb"), 1000);
    EXPECT_NEAR(lines.height, 3 * one.height, 0.01);
    // Hebrew, which Inter lacks, still forms a right-to-left paragraph set against the right edge.
    const auto hebrew = shaper.layout(QString::fromUtf8("שלום"), 1000);
    // Even the leftmost edge of the word lies within the last 100 of the 1000 pixels.
    EXPECT_GT(hebrew.outlines.boundingRect().left(), 900);
}

TEST_F(ShapingTest, notAFontOrDamaged_givesAnErrorWithoutCrashing) {
    const QString text = m_folder.filePath(QStringLiteral("text.ttf"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a font at all");
    // Closing writes out the buffered bytes before the readers open the file by its path.
    file.close();
    EXPECT_NE(ovalith::shaping::readFaceLayout(text.toStdString(), 0).error, "");
    EXPECT_NE(TextShaper(text.toStdString(), 0).error(), "");
    // The font is whole here; the error comes from asking for a face index it does not have.
    EXPECT_NE(ovalith::shaping::readFaceLayout(m_edgeFont.toStdString(), 3).error, "");
    EXPECT_FALSE(ovalith::shaping::readFaceTags(text.toStdString(), 0).readable);

    // Cut short within its tables: whatever is read, nothing breaks.
    QFile edge(m_edgeFont);
    ASSERT_TRUE(edge.open(QIODevice::ReadOnly));
    const QByteArray whole = edge.readAll();
    // For a font of 900 bytes the cuts would fall at 12, 300, 450 and 893 bytes.
    for (qsizetype length : {qsizetype(12), whole.size() / 3, whole.size() / 2, whole.size() - 7}) {
        const QString cut = m_folder.filePath(QStringLiteral("cut.ttf"));
        QFile out(cut);
        // Each round reuses the same name, so the bytes of the previous cut have to go first.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(whole.left(length));
        out.close();
        // The results are ignored because a cut font may or may not be readable; getting through
        // the calls is the check.
        ovalith::shaping::readFaceLayout(cut.toStdString(), 0);
        TextShaper shaper(cut.toStdString(), 0);
        shaper.layout(QStringLiteral("ab a"), 100);
    }
}

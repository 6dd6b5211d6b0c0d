// The font information window, opened with Ctrl+I on the font list and from the File menu.
#include "test_mainfixture.h"

#include "model/textencoding.h"
#include "ui/fontinfo.h"

#include <QFontDatabase>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QRegularExpression>
#include <QtEndian>

namespace {

const QString DejaVuSansFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

class FontInfoTest : public FontFileWindowTest {
protected:
    ovalith::ui::FontList* fonts() const { return control<ovalith::ui::FontList>("Fonts"); }
    // Looked up again at each call, so it is null until the window exists and never a stale
    // pointer.
    TFontInfo* info() const { return window().findChild<TFontInfo*>(QStringLiteral("FontInfo")); }

    // A missing window or label is recorded as a failure and gives an empty text, so the calling
    // test goes on to its next check.
    QString field(const char* name) const {
        const QLabel* label = info() ? info()->findChild<QLabel*>(QLatin1String(name)) : nullptr;
        EXPECT_NE(label, nullptr) << name;
        return label ? label->text() : QString();
    }
};

// The codes of the character map whose characters Qt's own reading of the font maps to a glyph.
int mapCodesQtFinds(const QString& file) {
    // The size has no bearing on which characters the font supports; QRawFont just needs one.
    const QRawFont font(file, 12);
    int found = 0;
    for (int code = 0; code < 256; ++code) {
        // Qt answers a tab with the space's glyph, which the font's own map leaves out.
        if (code == '\t')
            continue;
        // The map's code is turned into its Unicode value first, since Qt looks characters up by
        // code point. The bool adds 0 or 1, and the cast to uint picks the overload for a whole
        // code point.
        found += font.supportsCharacter(
            static_cast<uint>(ovalith::windows1252ToUnicode(static_cast<unsigned char>(code))));
    }
    return found;
}

// The glyph count of the font's maximum profile table as Qt hands the table out.
int glyphsQtFinds(const QString& file) {
    const QByteArray maxp = QRawFont(file, 12).fontTable("maxp");
    // The glyph count is a big-endian 16-bit number after the table's four version bytes, so bytes
    // 01 02 there mean 258. A missing or short table gives -1, which no real count equals.
    return maxp.size() < 6 ? -1 : qFromBigEndian<quint16>(maxp.constData() + 4);
}

TEST_F(FontInfoTest, ctrlIOnTheFontList_showsDejaVuSansFromItsOwnTables) {
    if (!QFileInfo(DejaVuSansFile).isReadable())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    TForm1& form = startShown();
    clickEntry(form, rowOf(form, QStringLiteral("DejaVu Sans")));
    QTest::keyClick(fonts(), Qt::Key_I, Qt::ControlModifier);

    ASSERT_NE(info(), nullptr);
    EXPECT_TRUE(info()->isVisible());
    EXPECT_EQ(field("InfoFamily"), QStringLiteral("DejaVu Sans"));
    // Looks anywhere in the text, since a family with several styles can have other files listed
    // before this one.
    EXPECT_TRUE(field("InfoFiles").contains(DejaVuSansFile + QStringLiteral(" (TrueType, ")));
    const QString styles = field("InfoStyles");
    EXPECT_TRUE(styles.startsWith(QLatin1String("Book"))) << styles.toStdString();
    EXPECT_TRUE(styles.contains(QLatin1String("Bold")));
    EXPECT_EQ(field("InfoVersion"), QStringLiteral("Version 2.37"));
    EXPECT_TRUE(field("InfoCopyright").startsWith(QLatin1String("Copyright (c) 2003 by Bitstream, Inc.")));
    EXPECT_TRUE(field("InfoVendorUrl").contains(QLatin1String("dejavu")));
    const auto* licence = info()->findChild<QPlainTextEdit*>(QStringLiteral("InfoLicence"));
    ASSERT_NE(licence, nullptr);
    EXPECT_TRUE(licence->toPlainText().contains(QLatin1String("Bitstream Vera")));
    EXPECT_TRUE(licence->isReadOnly());
    // QLocale writes the count as the default locale does, with its group separators, so 1234 is
    // "1,234" in an English one.
    EXPECT_EQ(field("InfoGlyphs"), QLocale().toString(glyphsQtFinds(DejaVuSansFile)));
    EXPECT_EQ(field("InfoMapCodes"),
              QStringLiteral("%1 of the 256 codes have a glyph").arg(mapCodesQtFinds(DejaVuSansFile)));
    EXPECT_TRUE(field("InfoScripts").contains(QLatin1String("Latin")));
    EXPECT_TRUE(field("InfoScripts").contains(QLatin1String("Cyrillic")));
    // Split into whole codes, so that "de" can't be found inside a longer one.
    const QStringList languages = field("InfoLanguages").split(QLatin1Char(' '));
    EXPECT_TRUE(languages.contains(QLatin1String("de")));
    EXPECT_TRUE(languages.contains(QLatin1String("ru")));
    // isHidden() asks for the label's own hidden state, whether or not the window around it is
    // visible.
    EXPECT_TRUE(info()->findChild<QLabel*>(QStringLiteral("InfoError"))->isHidden());
    // The name pattern keeps to the labels that hold values; a label with another name or none
    // isn't checked.
    for (const QLabel* label : info()->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Info"))))
        EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse)
            << label->objectName().toStdString();

    // A text selected in the window is copied with Ctrl+C.
    auto* version = info()->findChild<QLabel*>(QStringLiteral("InfoVersion"));
    // Emptied first, so a text left from earlier can't pass for the copied one.
    QGuiApplication::clipboard()->clear();
    version->setFocus();
    version->setSelection(0, static_cast<int>(version->text().size()));
    QTest::keyClick(version, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Version 2.37"));
}

TEST_F(FontInfoTest, menuItem_followsTheChosenFamily) {
    TForm1& form = startShown();
    auto* item = control<QAction>("FontInformation1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Font &information..."));
    clickEntry(form, rowOf(form, QStringLiteral("DejaVu Serif")));
    item->trigger();
    EXPECT_EQ(field("InfoFamily"), QStringLiteral("DejaVu Serif"));
    clickEntry(form, rowOf(form, QStringLiteral("DejaVu Sans Mono")));
    // The window is still there from the first trigger, so this one has to refill it with the new
    // family.
    item->trigger();
    EXPECT_EQ(field("InfoFamily"), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_TRUE(field("InfoFiles").contains(QLatin1String("DejaVuSansMono.ttf")));
    // A second window would go unnoticed above, since info() returns just one of them.
    EXPECT_EQ(window().findChildren<TFontInfo*>().size(), 1);
}

// Noto Mono names no scripts in layout tables; the scripts come from the languages it covers.
TEST_F(FontInfoTest, familyOpenedFromAFile_isDescribedFromThatFile) {
    const QString file = QStringLiteral("/usr/share/fonts/truetype/noto/NotoMono-Regular.ttf");
    if (!QFileInfo(file).isReadable())
        GTEST_SKIP() << "Noto Mono is missing";
    TForm1& form = startShown();
    form.openFontFiles({file});
    // No entry is clicked before the key, so opening the file must itself have chosen its family.
    QTest::keyClick(fonts(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(field("InfoFamily"), QStringLiteral("Noto Mono"));
    EXPECT_TRUE(field("InfoFiles").startsWith(file + QStringLiteral(" (TrueType, ")));
    EXPECT_EQ(field("InfoGlyphs"), QLocale().toString(glyphsQtFinds(file)));
    for (const char* script : {"Latin", "Greek", "Cyrillic"})
        EXPECT_TRUE(field("InfoScripts").contains(QLatin1String(script)))
            << script << " in " << field("InfoScripts").toStdString();
}

TEST_F(FontInfoTest, familyThatIsNotInstalled_saysSoInTheWindow) {
    // The family comes from the settings alone; nothing in the list is clicked.
    startShown(settingsFile("No Such Family", "12"));
    QTest::keyClick(fonts(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_NE(info(), nullptr);
    const auto* error = info()->findChild<QLabel*>(QStringLiteral("InfoError"));
    EXPECT_FALSE(error->isHidden());
    EXPECT_TRUE(error->text().contains(QLatin1String("\"No Such Family\""))) << error->text().toStdString();
    EXPECT_EQ(field("InfoFiles"), QStringLiteral("—"));
    // The failure is told in the window's own label and must not raise an error message as well.
    EXPECT_TRUE(services.errorTexts.isEmpty());
}

} // namespace

// A variable family opened from its file: its axes, instances and features; a static one has no axes.
TEST_F(FontInfoTest, variableFamily_listsItsFeaturesAxesAndInstances) {
    const QString file = QStringLiteral("/usr/share/fonts/truetype/inter-vf/Inter-roman.var.ttf");
    if (!QFileInfo(file).isReadable())
        GTEST_SKIP() << "fonts-inter-variable is not installed";
    TForm1& form = startShown();
    // The static family comes first, so the same window must replace its dash for the axes once
    // the variable one is described.
    clickEntry(form, rowOf(form, QStringLiteral("DejaVu Sans")));
    QTest::keyClick(fonts(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(field("InfoAxes"), QStringLiteral("—"));
    EXPECT_TRUE(field("InfoFeatures").contains(QLatin1String("kern Kerning")));
    form.openFontFiles({file});
    QTest::keyClick(fonts(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(field("InfoFamily"), QStringLiteral("Inter"));
    EXPECT_EQ(field("InfoAxes"), QStringLiteral("wght Weight 100 … 900, default 400"));
    // One feature stands on each line, so the checks below compare whole lines, tag and name
    // together.
    const QStringList features = field("InfoFeatures").split(QLatin1Char('\n'));
    EXPECT_TRUE(features.contains(QStringLiteral("zero Slashed Zero")));
    EXPECT_TRUE(features.contains(QStringLiteral("tnum Tabular Figures")));
    EXPECT_TRUE(field("InfoInstances").startsWith(QStringLiteral("Thin, ")));
    // Application fonts are registered for the whole process; without this, Inter would remain for
    // tests run after this one.
    QFontDatabase::removeAllApplicationFonts();
}

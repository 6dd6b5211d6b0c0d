// Each family name shows its own font: a file's family saved and opened again at the next start,
// a family named as the "Default" entry, and one that an installed family's name matches but for
// case. Only the DejaVu families are installed here; each test opens a family of its own, since an
// opened font stays for the whole process.
#include "test_mainfixture.h"

#include "../support/files.h"
#include "../support/renamedfont.h"
#include "ui/fontinfo.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QLocale>
#include <QRawFont>
#include <QTextBlock>
#include <QTextLayout>
#include <QtEndian>

namespace {

using testfiles::contentsOf;

const QString DejaVuSansMono = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");

class FontNamesTest : public FontFileWindowTest {
protected:
    void SetUp() override {
        FontFileWindowTest::SetUp();
        if (!QFileInfo(DejaVuSansMono).isReadable())
            GTEST_SKIP() << "missing " << DejaVuSansMono.toStdString();
    }

    // DejaVu Sans Mono under another family name, written to the test's folder.
    QString monoNamed(const QString& family, const QString& name) {
        const QString file = inFolder(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(renamedFont(contentsOf(DejaVuSansMono), family));
        return file;
    }

    TFontInfo* info() const { return window().findChild<TFontInfo*>(QStringLiteral("FontInfo")); }
    QString infoField(const char* name) const {
        const QLabel* label = info() ? info()->findChild<QLabel*>(QLatin1String(name)) : nullptr;
        EXPECT_NE(label, nullptr) << name;
        return label ? label->text() : QString();
    }
};

// The families the first line of a box is laid out in, once it has been painted.
QStringList drawnFamilies(QPlainTextEdit* box) {
    box->grab();
    QStringList families;
    QTextLayout* layout = box->document()->firstBlock().layout();
    for (const QGlyphRun& run : layout->lineAt(0).glyphRuns())
        families.append(run.rawFont().familyName());
    families.removeDuplicates();
    return families;
}

QImage mapPixels(const TForm1& form) { return Charset(form)->viewport()->grab().toImage(); }

// At the next start the saved family names no installed font until the file is opened again, as
// the command line does once the window is up; the font found then must replace the substitute
// the name was first drawn in.
TEST_F(FontNamesTest, familyOfAFileSavedAndOpenedAgainAtTheNextStart_isDrawnInTheMapAndTheSample) {
    const QString family = QStringLiteral("Ovalith Saved Mono");
    const QString file = monoNamed(family, QStringLiteral("saved.ttf"));
    TForm1& form = startShown(settingsFile(family.toStdString(), "20", "Illegible"));
    ASSERT_NE(drawnFamilies(Schrift(form)), QStringList{family}) << "drawn before the file is opened";

    form.openFontFiles({file});
    // The window learns of the new font from the event loop, which runs before the next paint.
    QCoreApplication::processEvents();

    EXPECT_TRUE(services.errorTexts.isEmpty()) << services.errorTexts.join(' ').toStdString();
    EXPECT_EQ(drawnFamilies(Schrift(form)), QStringList{family});
    GetChar(form)->setPlainText(QStringLiteral("W"));
    EXPECT_EQ(drawnFamilies(GetChar(form)), QStringList{family});
    // The map as a new choice of the family draws it.
    const QImage opened = mapPixels(form);
    chooseFontWith(form, Qt::Key_Home);
    clickEntry(form, rowOf(form, family));
    EXPECT_EQ(mapPixels(form), opened);
    EXPECT_EQ(drawnFamilies(Schrift(form)), QStringList{family});
}

// The entry "Default" shows the desktop's font; a family of that name would be shown in it too.
TEST_F(FontNamesTest, openedFamilyNamedDefault_isRefusedWithAMessage_andTheDefaultEntryStaysUnmarked) {
    for (const QString& name : {QStringLiteral("Default"), QStringLiteral("default")}) {
        SCOPED_TRACE(name.toStdString());
        TForm1& form = start();
        services.errorTexts.clear();
        const int count = Fonts(form)->count();
        const int row = rowOf(form, QStringLiteral("Default"));
        ASSERT_GE(row, 0);
        const QString file = monoNamed(name, name + QStringLiteral(".ttf"));

        form.openFontFiles({file});

        ASSERT_EQ(services.errorTexts.size(), 1);
        EXPECT_TRUE(services.errorTexts.first().contains(file));
        EXPECT_TRUE(services.errorTexts.first().contains(QStringLiteral("not listed")));
        EXPECT_EQ(Fonts(form)->count(), count);
        EXPECT_EQ(rowOf(form, QStringLiteral("default")), -1);
        EXPECT_TRUE(qvariant_cast<QIcon>(Fonts(form)->entryIndex(row).data(Qt::DecorationRole)).isNull());
        EXPECT_TRUE(Fonts(form)->entryIndex(row).data(Qt::ToolTipRole).toString().isEmpty());
        EXPECT_EQ(form.sample().fontName, "System") << "nothing was chosen";
    }
}

// fontconfig compares family names ignoring case and blanks, which would describe the installed
// DejaVu Sans for a file's "dejavu sans".
TEST_F(FontNamesTest, openedFamilyMatchingAnInstalledOneButForCase_isDescribedFromItsOwnFile) {
    const QString file = monoNamed(QStringLiteral("dejavu sans"), QStringLiteral("lower.ttf"));
    TForm1& form = startShown();
    ASSERT_GE(rowOf(form, QStringLiteral("DejaVu Sans")), 0);

    form.openFontFiles({file});
    ASSERT_EQ(form.sample().fontName, "dejavu sans");
    QTest::keyClick(Fonts(form), Qt::Key_I, Qt::ControlModifier);

    ASSERT_NE(info(), nullptr);
    EXPECT_EQ(infoField("InfoFamily"), QStringLiteral("dejavu sans"));
    EXPECT_TRUE(infoField("InfoFiles").startsWith(file + QStringLiteral(" (")))
        << infoField("InfoFiles").toStdString();
    EXPECT_FALSE(infoField("InfoFiles").contains(QStringLiteral("DejaVuSans.ttf")));
    const QByteArray maxp = QRawFont(DejaVuSansMono, 12).fontTable("maxp");
    ASSERT_GE(maxp.size(), 6);
    EXPECT_EQ(infoField("InfoGlyphs"), QLocale().toString(qFromBigEndian<quint16>(maxp.constData() + 4)));
}

} // namespace

// Fonts that could crash Qt's painter: files with a glyph FreeType cannot load or draw, opened or
// installed, and opened files that shrink or go while the program runs. Each damaged font is
// DejaVu Sans Mono, renamed for the test and with one glyph broken.
#include "test_mainfixture.h"

#include "../support/damagedfont.h"
#include "../support/files.h"
#include "../support/renamedfont.h"
#include "ui/fontinfo.h"
#include "ui/widgets/glyphguard.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QLocale>
#include <QRawFont>
#include <QTextBlock>
#include <QTextLayout>

namespace {

using testfiles::contentsOf;

const QString DejaVuSansMono = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");

quint32 glyphOf(const QString& file, char16_t character) {
    const QRawFont font(file, 12);
    const QList<quint32> glyphs = font.glyphIndexesForString(QString(QChar(character)));
    return glyphs.value(0);
}

// The families the first line of a box is laid out in, once it has been painted.
QStringList drawnFamilies(QPlainTextEdit* box) {
    box->grab();
    QStringList families;
    for (const QGlyphRun& run : box->document()->firstBlock().layout()->lineAt(0).glyphRuns())
        families.append(run.rawFont().familyName());
    families.removeDuplicates();
    return families;
}

// Typed as keys, which the test library does only for ASCII.
void typeCharacters(QWidget* box, const QString& text) {
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(box, &release);
    }
}

class DamagedFontTest : public FontFileWindowTest {
protected:
    void SetUp() override {
        FontFileWindowTest::SetUp();
        if (!QFileInfo(DejaVuSansMono).isReadable())
            GTEST_SKIP() << "missing " << DejaVuSansMono.toStdString();
    }

    // DejaVu Sans Mono named `family`, the glyph of `character` damaged unless it is 0.
    QString writeFont(const QString& family, char16_t character = 0,
                      GlyphDamage damage = GlyphDamage::Unloadable) {
        QByteArray font = contentsOf(DejaVuSansMono);
        if (character) {
            font = damagedGlyph(font, glyphOf(DejaVuSansMono, character), damage);
            EXPECT_FALSE(font.isEmpty());
        }
        const QString file = inFolder(family + QStringLiteral(".ttf"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(renamedFont(font, family));
        return file;
    }
};

// The glyph of 'e', drawn by the map and by the sample's text, cannot be: the file is not added.
TEST_F(DamagedFontTest, openedFileWithAGlyphThatCannotBeDrawn_isRefusedWithAMessage) {
    const struct {
        const char* family;
        GlyphDamage damage;
    } cases[] = {{"Ovalith Unloadable", GlyphDamage::Unloadable}, {"Ovalith Outsized", GlyphDamage::Outsized}};
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.family);
        const QString family = QLatin1String(damaged.family);
        const QString file = writeFont(family, u'e', damaged.damage);
        TForm1& form = startShown(settingsFile("DejaVu Sans", "20", "Enter text here"));
        services.errorTexts.clear();

        form.openFontFiles({file});

        ASSERT_EQ(services.errorTexts.size(), 1);
        EXPECT_TRUE(services.errorTexts.first().contains(file));
        EXPECT_TRUE(services.errorTexts.first().contains(QStringLiteral("damaged font file")));
        EXPECT_EQ(rowOf(form, family), -1);
        EXPECT_EQ(form.sample().fontName, "DejaVu Sans");
        EXPECT_FALSE(QFontDatabase::families().contains(family));
        form.grab();
    }
}

// A glyph that neither the map nor the sample draws when the file is opened: the file is added,
// and the character, typed later, is drawn in the window's font.
TEST_F(DamagedFontTest, damagedGlyphTypedAfterTheFileWasOpened_isDrawnInTheWindowsFont) {
    const QString family = QStringLiteral("Ovalith Late Damage");
    TForm1& form = startShown();
    form.openFontFiles({writeFont(family, u'\u0100', GlyphDamage::Outsized)});
    ASSERT_TRUE(services.errorTexts.isEmpty()) << services.errorTexts.join(' ').toStdString();
    ASSERT_EQ(form.sample().fontName, family.toStdString());

    replaceText(Schrift(form), {QStringLiteral("A")});
    typeCharacters(Schrift(form), QStringLiteral("\u0100A"));
    ASSERT_EQ(form.sample().text, "A\u0100A");

    const QStringList drawn = drawnFamilies(Schrift(form));
    EXPECT_EQ(drawn.size(), 2) << drawn.join(',').toStdString();
    EXPECT_EQ(drawn.value(0), family);
    GetChar(form)->setPlainText(QStringLiteral("\u0100"));
    EXPECT_FALSE(drawnFamilies(GetChar(form)).contains(family));
    form.grab();
}

// What a cell draws: whether any of its pixels differs from its top left one.
bool cellDrawsSomething(const TForm1& form, int column, int row) {
    const QImage map = Charset(form)->viewport()->grab().toImage();
    const QRect cell = Charset(form)->cellRect(column, row);
    const QRgb background = map.pixel(cell.topLeft());
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (map.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

// An installed family (added here from its file, as fontconfig lists an installed font) whose 'e'
// cannot be drawn: the map leaves the cell empty, and the sample, like the family overview's rows,
// draws the letter in the window's font.
TEST_F(DamagedFontTest, installedFamilyWithAGlyphThatCannotBeDrawn_isDrawnWithoutIt) {
    const QString family = QStringLiteral("Ovalith Installed Damage");
    const int id = QFontDatabase::addApplicationFont(writeFont(family, u'e', GlyphDamage::Outsized));
    ASSERT_GE(id, 0);
    TForm1& form = startShown(settingsFile("DejaVu Sans", "20", "hello"));
    ASSERT_GE(rowOf(form, family), 0);

    clickEntry(form, rowOf(form, family));

    ASSERT_EQ(form.sample().fontName, family.toStdString());
    EXPECT_FALSE(cellDrawsSomething(form, 'e' % 16, 'e' / 16));
    EXPECT_TRUE(cellDrawsSomething(form, 'd' % 16, 'd' / 16));
    const QStringList drawn = drawnFamilies(Schrift(form));
    EXPECT_EQ(drawn.size(), 2) << drawn.join(',').toStdString();
    EXPECT_TRUE(drawn.contains(family));

    // The family overview lays its rows out with these formats.
    const QList<QTextLayout::FormatRange> replaced =
        ovalith::ui::replacedGlyphs(Schrift(form)->font(), QStringLiteral("hello"));
    ASSERT_EQ(replaced.size(), 1);
    EXPECT_EQ(replaced.first().start, 1);
    EXPECT_EQ(replaced.first().length, 1);
    QFontDatabase::removeApplicationFont(id);
}

// The file is read once: cut short or deleted afterwards, its font is still drawn and described.
TEST_F(DamagedFontTest, openedFileThatShrinksOrGoes_keepsBeingDrawnAndDescribed) {
    const struct {
        const char* family;
        qint64 size; // -1: deleted
    } cases[] = {{"Ovalith Cut To Nothing", 0},
                 {"Ovalith Cut In Half", -2},
                 {"Ovalith Cut To 1 kB", 1024},
                 {"Ovalith Deleted", -1}};
    for (const auto& cut : cases) {
        SCOPED_TRACE(cut.family);
        const QString family = QLatin1String(cut.family);
        const QString file = writeFont(family);
        TForm1& form = startShown(settingsFile("DejaVu Sans", "20", "a"));
        form.openFontFiles({file});
        ASSERT_EQ(form.sample().fontName, family.toStdString());
        form.grab();

        if (cut.size == -1)
            ASSERT_TRUE(QFile::remove(file));
        else
            ASSERT_TRUE(QFile::resize(file, cut.size == -2 ? QFileInfo(file).size() / 2 : cut.size));
        // New glyphs at a new size, which are read from the font only now.
        moveSlider(form, Qt::Key_End);
        replaceText(Schrift(form), {QStringLiteral("The quick brown fox 0123456789 ÄÖÜ")});
        EXPECT_EQ(drawnFamilies(Schrift(form)), QStringList{family});
        form.grab();

        QTest::keyClick(Fonts(form), Qt::Key_I, Qt::ControlModifier);
        auto* info = form.findChild<TFontInfo*>(QStringLiteral("FontInfo"));
        ASSERT_NE(info, nullptr);
        const QByteArray maxp = QRawFont(DejaVuSansMono, 12).fontTable("maxp");
        ASSERT_GE(maxp.size(), 6);
        EXPECT_EQ(info->findChild<QLabel*>(QStringLiteral("InfoGlyphs"))->text(),
                  QLocale().toString(qFromBigEndian<quint16>(maxp.constData() + 4)));
    }
}

} // namespace

// Family names longer than the 31 characters the sample keeps of a font name: two families whose
// names agree in their first 31 characters, made from an installed font with its names replaced,
// must each be shown in their own face, not in a substitute for the cut name.
#include "test_mainfixture.h"

#include "ui/charactermap.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QtEndian>

namespace {

constexpr const char* SourceFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const QString CutName = QStringLiteral("Ovalith Long Family Name Sample");
const QString Heavy = CutName + QStringLiteral(" Heavy");
const QString Light = CutName + QStringLiteral(" Light");

void putBigEndian16(QByteArray& bytes, int value) {
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
    bytes.append(static_cast<char>(value & 0xFF));
}

// A name table naming the family, in the Windows Unicode records every font reader looks at.
QByteArray nameTable(const QString& family) {
    const QString style = QStringLiteral("Book");
    const QString postScript = QString(family).remove(QLatin1Char(' '));
    const QList<std::pair<int, QString>> names = {
        {1, family}, {2, style}, {4, family + QLatin1Char(' ') + style}, {6, postScript}};
    QByteArray strings;
    QByteArray table;
    putBigEndian16(table, 0);
    putBigEndian16(table, static_cast<int>(names.size()));
    putBigEndian16(table, 6 + 12 * static_cast<int>(names.size()));
    for (const auto& [id, text] : names) {
        QByteArray encoded;
        for (const QChar unit : text)
            putBigEndian16(encoded, unit.unicode());
        for (const int field :
             {3, 1, 0x409, id, static_cast<int>(encoded.size()), static_cast<int>(strings.size())})
            putBigEndian16(table, field);
        strings += encoded;
    }
    return table + strings;
}

// The font file with its name table replaced by one naming `family`; the new table goes to the
// end of the file and the table directory points to it.
QByteArray renamedFont(QByteArray font, const QString& family) {
    const auto read16 = [&](qsizetype at) { return qFromBigEndian<quint16>(font.constData() + at); };
    const int tables = read16(4);
    for (int index = 0; index < tables; ++index) {
        const qsizetype record = 12 + 16 * index;
        if (font.mid(record, 4) != "name")
            continue;
        while (font.size() % 4 != 0)
            font.append('\0');
        const QByteArray table = nameTable(family);
        quint32 placement[2] = {qToBigEndian(static_cast<quint32>(font.size())),
                                qToBigEndian(static_cast<quint32>(table.size()))};
        font.replace(record + 8, 8, reinterpret_cast<const char*>(placement), 8);
        return font + table;
    }
    return {};
}

class LongFamilyTest : public MainWindowTest {
protected:
    static void SetUpTestSuite() {
        QFile source(QString::fromLatin1(SourceFont));
        if (!source.open(QIODevice::ReadOnly))
            return;
        const QByteArray font = source.readAll();
        for (const QString& family : {Heavy, Light}) {
            const int id = QFontDatabase::addApplicationFontFromData(renamedFont(font, family));
            s_installed = id >= 0 && QFontDatabase::applicationFontFamilies(id) == QStringList{family};
            if (!s_installed)
                return;
        }
    }

    void SetUp() override {
        if (!s_installed)
            GTEST_SKIP() << "no families could be made from " << SourceFont;
        MainWindowTest::SetUp();
    }

    static void choose(TForm1& form, const QString& entry) {
        const int row = rowOf(form, entry);
        ASSERT_GE(row, 0) << entry.toStdString();
        clickEntry(form, row);
        ASSERT_EQ(Fonts(form)->currentRow(), row);
    }

    // The sample, its enlarged character and the character map drawn in the family itself.
    static void expectShownIn(const TForm1& form, const QString& family) {
        for (const QWidget* control :
             std::initializer_list<const QWidget*>{Schrift(form), GetChar(form), Charset(form)})
            EXPECT_EQ(QFontInfo(control->font()).family().toStdString(), family.toStdString())
                << control->objectName().toStdString();
    }

    static inline bool s_installed = false;
};

TEST_F(LongFamilyTest, choosingEitherFamily_showsItWhileTheSampleKeepsTheCutName) {
    TForm1& form = startShown();
    for (const QString& family : {Light, Heavy, Light}) {
        choose(form, family);
        EXPECT_EQ(QString::fromStdString(form.sample().fontName), CutName);
        EXPECT_EQ(StatusBar1(form)->currentMessage(), QStringLiteral("Selected font: ") + CutName);
        EXPECT_EQ(Label6(form)->text(), QStringLiteral("Charset (%1):").arg(CutName));
        expectShownIn(form, family);
    }
}

TEST_F(LongFamilyTest, aCutNameFromTheFile_isShownInTheFirstFamilyItBegins) {
    TForm1& form = startShown(settingsFile(CutName.toStdString(), "40"));
    expectShownIn(form, Heavy);
    // No entry has the cut name, so the list chooses none.
    EXPECT_EQ(Fonts(form)->currentItem(), nullptr);

    // A file loaded after the user chose the other family shows that one.
    choose(form, Light);
    services.fileAnswers = {inFolder(QStringLiteral("ovalith.ini"))};
    QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(QString::fromStdString(form.sample().fontName), CutName);
    expectShownIn(form, Light);
}

TEST_F(LongFamilyTest, aComparisonSlot_keepsTheFamilyItWasExportedIn) {
    TForm1& form = startShown();
    choose(form, Light);
    QTest::mouseClick(exportButton(form, 1), Qt::LeftButton);
    const auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("Rem1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(QFontInfo(memo->font()).family().toStdString(), Light.toStdString());

    choose(form, Heavy);
    services.confirmAnswers = {true};
    QTest::mouseClick(importButton(form, 1), Qt::LeftButton);
    EXPECT_EQ(QString::fromStdString(form.sample().fontName), CutName);
    expectShownIn(form, Light);
}

} // namespace

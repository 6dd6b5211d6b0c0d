// Family names longer than the 31 characters the sample keeps of a font name: two families whose
// names agree in their first 31 characters, made from an installed font with its names replaced,
// must each be shown in their own face, not in a substitute for the cut name.
#include "test_mainfixture.h"

#include "../support/renamedfont.h"
#include "ui/widgets/charactermap.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

namespace {

constexpr const char* SourceFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const QString CutName = QStringLiteral("Ovalith Long Family Name Sample");
const QString Heavy = CutName + QStringLiteral(" Heavy");
const QString Light = CutName + QStringLiteral(" Light");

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

    // The families made for the suite go with it.
    static void TearDownTestSuite() {
        QFontDatabase::removeAllApplicationFonts();
        s_installed = false;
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
    EXPECT_EQ(Fonts(form)->currentRow(), -1);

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

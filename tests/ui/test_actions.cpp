// Acting on a font from the File menu: opening font files, exporting and printing a specimen. Only
// the DejaVu families are installed here; the specimens are read back with poppler's tools.
#include "test_mainfixture.h"

#include "../support/renamedfont.h"
#include "ui/fontsheet.h"
#include "ui/fontsheetfiles.h"

#include <QFontDatabase>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace {

// These two files are opened by path, and the tests count on their families not being listed
// before that; SetUp skips the tests when either file is unreadable.
const QString NotInstalledFont = QStringLiteral("/usr/share/fonts/truetype/noto/NotoMono-Regular.ttf");
const QString NotInstalledFamily = QStringLiteral("Noto Mono");
const QString SecondFont = QStringLiteral("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf");
const QString SecondFamily = QStringLiteral("Droid Sans Fallback");
// Two different lines, so that a test can tell output showing the whole sample from output showing
// its first line alone.
const std::string SampleLines = "Big fjord\r\nvex quick waltz";

// What a poppler tool prints for a file, or nothing when it is missing or fails.
QString popplerOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // waitForFinished is false when the tool could not start or needs more than 20 seconds. The
    // exit status is checked before the exit code, which means nothing after a crash.
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Returns -1 when the tool fails or prints no page count, so a check for at least one page fails
// on a missing or broken file.
int pageCount(const QString& pdf) {
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(popplerOutput("pdfinfo", {pdf}));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// pdffonts' table: the fonts' names, each with whether it is embedded.
QStringList embeddedFonts(const QString& pdf) {
    QStringList fonts;
    const QStringList lines = popplerOutput("pdffonts", {pdf}).split(QLatin1Char('\n'));
    // The first two lines are the column titles and the dashes under them.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // Type names may hold blanks, so the "emb" column is counted from the end.
        // "ABCDEF+DejaVuSans CID TrueType Identity-H yes yes yes 8 0" splits into 9 columns, and
        // column 9 - 5 = 4 is the first "yes".
        const QStringList columns = lines[i].simplified().split(QLatin1Char(' '));
        // name type [encoding words] emb sub uni object ID
        if (columns.size() >= 7 && columns[columns.size() - 5] == QLatin1String("yes"))
            fonts.append(columns[0]);
    }
    return fonts;
}

// The "-" sends the text to standard output, where popplerOutput reads it, and not to a file
// beside the PDF.
QString pdfText(const QString& pdf) { return popplerOutput("pdftotext", {pdf, "-"}); }

// Adds to the main window fixture what specimens need: the two font files, poppler's tools, a
// known sample, and an export that returns only once the specimen is finished.
class ActionsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        for (const QString& font : {NotInstalledFont, SecondFont}) {
            // GTEST_SKIP returns from SetUp, and googletest then leaves out the test body, so a
            // machine without these fonts reports a skip and not a failure.
            if (!QFileInfo(font).isReadable())
                GTEST_SKIP() << "missing " << font.toStdString();
        }
        // One tool is looked up for the three in use, since poppler ships them together.
        if (QStandardPaths::findExecutable("pdffonts").isEmpty())
            GTEST_SKIP() << "poppler's tools are missing";
    }

    // Fonts opened by a test belong to the whole process. Left in place, they would still be
    // listed in the next test, which expects their families to be absent.
    void TearDown() override {
        MainWindowTest::TearDown();
        QFontDatabase::removeAllApplicationFonts();
    }

    // DejaVu Sans at 24 pt, dark blue on yellow, as a settings file brings it.
    TForm1& startWithSample(const std::string& size = "24", bool shown = false) {
        const std::string settings = settingsFile("DejaVu Sans", size, SampleLines, "clNavy", "clYellow");
        // Tests that send keys ask for the shown window; those that trigger a menu action directly
        // can do without it.
        return shown ? startShown(settings) : start(settings);
    }

    // Runs the action directly, without opening the menu.
    void trigger(const char* item) { control<QAction>(item)->trigger(); }

    // Exports through the menu, the save dialog answering the path and file type.
    void exportTo(const QString& path, const QString& fileType = {}) {
        // The answers must be queued before the action is triggered, because the dialog asks for
        // them during that call.
        services.fileAnswers.push_back(path);
        // Without a file type no filter answer is queued, and the callers that leave it out go by
        // the ending of the name, as with "specimen.svg".
        if (!fileType.isEmpty())
            services.filterAnswers.push_back(fileType);
        trigger("ExportSpecimen1");
        waitForSpecimen();
    }

    // The specimen is written beside the window; the commands come back when it is done.
    void waitForSpecimen() {
        // qWaitFor keeps handling events while it waits, which lets the finished work report back.
        // It tests the condition first, so an export refused at once returns without delay. The
        // wait only means something if the command is already disabled when the trigger returns.
        EXPECT_TRUE(QTest::qWaitFor([&] { return control<QAction>("ExportSpecimen1")->isEnabled(); }, 20000));
    }
};

TEST_F(ActionsTest, fileMenu_keepsTheDesignedItemsAndAddsTheActionsAboveQuit) {
    TForm1& form = start();
    const QList<QAction*> items = File1(form)->actions();
    QStringList names;
    for (const QAction* item : items)
        names.append(item->objectName());
    // The whole list is compared, so a new, missing or moved menu item fails here.
    EXPECT_EQ(names, (QStringList{"Savesettings1", "Loadsettings1", "FontInformation1", "N3", "OpenFontFile1",
                                  "InstallFont1", "RemoveFont1", "N4", "ExportSpecimen1", "PrintSpecimen1",
                                  "N1", "Quit1"}));
    EXPECT_EQ(control<QAction>("OpenFontFile1")->text(), QStringLiteral("&Open font file\u2026"));
    EXPECT_EQ(control<QAction>("OpenFontFile1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(control<QAction>("InstallFont1")->text(), QStringLiteral("I&nstall for me"));
    EXPECT_EQ(control<QAction>("RemoveFont1")->text(), QStringLiteral("&Remove from my fonts\u2026"));
    EXPECT_EQ(control<QAction>("ExportSpecimen1")->text(), QStringLiteral("&Export specimen\u2026"));
    EXPECT_EQ(control<QAction>("PrintSpecimen1")->text(), QStringLiteral("&Print specimen\u2026"));
    EXPECT_EQ(control<QAction>("PrintSpecimen1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

TEST_F(ActionsTest, openFontFile_fromCtrlO_opensEveryChosenFile_andOffersTheirFolderNextTime) {
    TForm1& form = startShown();
    // One answer holds both files, as when several are chosen in a single dialog.
    services.filesAnswers.push_back(QStringList{NotInstalledFont, SecondFont});
    // With the focus in the text box, the shortcut must still reach the menu and not be taken as
    // typing.
    Schrift(form)->setFocus();
    QTest::keyClick(Schrift(form), Qt::Key_O, Qt::ControlModifier);

    // An assertion that stops the test, since first() must not be called on an empty list.
    ASSERT_EQ(services.fileDialogs.size(), 1);
    const ovalith::platform::FileDialogSpec& dialog = services.fileDialogs.first();
    EXPECT_EQ(dialog.title, QStringLiteral("Open font file"));
    EXPECT_TRUE(dialog.severalFiles);
    EXPECT_TRUE(dialog.fileMustExist);
    EXPECT_TRUE(dialog.filter.startsWith(QLatin1String("Font files|*.ttf;*.otf;")));
    EXPECT_TRUE(dialog.filter.endsWith(QLatin1String("|All files|*")));
    // No font file has been opened yet in this window, so the dialog is given no folder to start
    // in.
    EXPECT_TRUE(dialog.initialDirectory.isEmpty());
    // As a drop of the two files: both families listed, the first chosen.
    EXPECT_GE(rowOf(form, SecondFamily), 0);
    ASSERT_GE(Fonts(form)->currentRow(), 0);
    EXPECT_EQ(Fonts(form)->currentEntry(), NotInstalledFamily);
    EXPECT_EQ(form.sample().fontName, NotInstalledFamily.toStdString());
    EXPECT_EQ(form.flags().SettingsChanged, 1);
    EXPECT_EQ(StatusBar1(form)->currentMessage(), QStringLiteral("Selected font: ") + NotInstalledFamily);
    EXPECT_TRUE(Schrift(form)->toPlainText().isEmpty() == false);

    // Cancelled the second time: nothing changes, and the dialog had started in the fonts' folder.
    trigger("OpenFontFile1");
    ASSERT_EQ(services.fileDialogs.size(), 2);
    // The folder comes from the files opened before, not from the cancelled dialog.
    EXPECT_EQ(services.fileDialogs.last().initialDirectory, QFileInfo(NotInstalledFont).absolutePath());
    EXPECT_EQ(form.sample().fontName, NotInstalledFamily.toStdString());
    EXPECT_TRUE(services.errorTexts.isEmpty());
}

TEST_F(ActionsTest, openFontFile_thatVanishedOrIsNoFont_namesItAndOpensTheRest) {
    TForm1& form = start();
    // The name ends like a font's but the content is plain text, so the refusal has to come from
    // reading the file.
    writeFile(inFolder("notes.ttf"), "just some words");
    // The usable file stands last: its family is selected only if the two failures before it do
    // not end the work. The messages are expected in the order of the files.
    services.filesAnswers.push_back(QStringList{inFolder("gone.ttf"), inFolder("notes.ttf"), SecondFont});
    trigger("OpenFontFile1");
    ASSERT_EQ(services.errorTexts.size(), 2);
    EXPECT_TRUE(services.errorTexts[0].contains(QLatin1String("gone.ttf\" does not exist")));
    EXPECT_TRUE(services.errorTexts[1].contains(QLatin1String("notes.ttf\" is not a font file")));
    EXPECT_EQ(form.sample().fontName, SecondFamily.toStdString());
}

TEST_F(ActionsTest, exportPdf_holdsTheSampleWaterfallMapAndHeader_withItsFontEmbedded) {
    startWithSample();
    exportTo(inFolder("specimen.pdf"));

    // Checked before the file is read, so that a refused export shows its own message and not a
    // puzzling page count.
    ASSERT_TRUE(services.errorTexts.isEmpty()) << services.errorTexts.join('\n').toStdString();
    const ovalith::platform::FileDialogSpec& dialog = services.fileDialogs.first();
    EXPECT_EQ(dialog.purpose, ovalith::platform::FileDialogSpec::Purpose::Save);
    EXPECT_TRUE(dialog.confirmOverwrite);
    EXPECT_EQ(dialog.defaultSuffix, QStringLiteral("pdf"));
    const QString pdf = inFolder("specimen.pdf");
    EXPECT_GE(pageCount(pdf), 1);
    // An embedded subset has a tag before its name, as in "ABCDEF+DejaVuSans", so the name is
    // searched for as a part and not compared whole.
    EXPECT_TRUE(embeddedFonts(pdf).filter(QStringLiteral("DejaVuSans")).size() > 0)
        << popplerOutput("pdffonts", {pdf}).toStdString();
    const QString text = pdfText(pdf);
    // Pieces from different parts of the sheet: the header's labels and file name, both sample
    // lines, and sizes of the waterfall. A part that was left out is named by the trace.
    for (const char* expected : {"DejaVu Sans", "Version:", "Designer:", "Licence:", "Files:", "DejaVuSans.ttf",
                                 "Big fjord", "vex quick waltz", "8 pt", "72 pt", "41"}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << text.toStdString();
    }
    // The waterfall shows the first line alone: nine times over, and once more in the sample.
    EXPECT_EQ(text.count(QStringLiteral("Big fjord")), 10);
    // The second line stands in the sample alone; a waterfall that used the whole text would
    // repeat it.
    EXPECT_EQ(text.count(QStringLiteral("vex quick waltz")), 1);
}

TEST_F(ActionsTest, exportPdf_ofALargeSample_breaksItsLinesOverPages) {
    TForm1& form = startWithSample("160");
    // One word without blanks, so it can only be broken between letters. A W is about as wide as
    // the font size, so 120 of them at 160 pt need some 19000 pt, many times the width of a page.
    replaceText(Schrift(form), {QString(120, QLatin1Char('W'))});
    exportTo(inFolder("large.pdf"));
    ASSERT_TRUE(services.errorTexts.isEmpty()) << services.errorTexts.join('\n').toStdString();
    EXPECT_GE(pageCount(inFolder("large.pdf")), 4);
}

TEST_F(ActionsTest, exportPng_atScreenOrPrintResolution_showsTheSampleInItsColours) {
    TForm1& form = startWithSample();
    // Both files end in .png, so only the chosen file type tells screen resolution from 300 dpi.
    exportTo(inFolder("screen.png"), QStringLiteral("PNG image at screen resolution (.png)"));
    exportTo(inFolder("print.png"), QStringLiteral("PNG image at 300 dpi (.png)"));
    ASSERT_TRUE(services.errorTexts.isEmpty()) << services.errorTexts.join('\n').toStdString();

    const qreal pageWidth = ovalith::ui::specimenPage().paintRect(QPageLayout::Point).width();
    const QImage screen(inFolder("screen.png"));
    ASSERT_FALSE(screen.isNull());
    // A display with a pixel ratio of 2 gives 192 dpi, so the expected size follows the screen the
    // test runs on.
    const int dpi = qRound(96 * form.devicePixelRatioF());
    // Points are 1/72 inch: a width of 540 pt would give 540 * 96 / 72 = 720 pixels at 96 dpi and
    // 2250 at 300. Part of a pixel is rounded up.
    EXPECT_EQ(screen.width(), static_cast<int>(std::ceil(pageWidth * dpi / 72)));
    // An inch is 0.0254 m, so 96 dpi is about 3779.5 dots per metre. The image keeps a whole
    // number, hence the tolerance of 1.
    EXPECT_NEAR(screen.dotsPerMeterX(), dpi / 0.0254, 1);
    const QImage print(inFolder("print.png"));
    EXPECT_EQ(print.width(), static_cast<int>(std::ceil(pageWidth * 300 / 72)));
    // Both images show the same sheet, so their heights differ by the ratio of the resolutions,
    // 3.125 for 300 against 96 dpi. The 4 pixels allow for rounding.
    EXPECT_NEAR(print.height(), screen.height() * 300.0 / dpi, 4);

    // The sample's band: yellow at its left edge, navy where its first letter stands.
    bool yellow = false;
    bool navy = false;
    // Navy counts only from the first row with yellow at its edge, so dark pixels above the band
    // cannot pass for the letter. The colours must match exactly, which pixels inside a letter's
    // stroke do even though its smoothed edges are blended.
    for (int y = 0; y < screen.height() / 2; ++y) {
        yellow = yellow || screen.pixelColor(2, y) == QColor(Qt::yellow);
        for (int x = 0; x < 60 && yellow; ++x)
            navy = navy || screen.pixelColor(x, y) == QColor(0, 0, 128);
    }
    EXPECT_TRUE(yellow);
    EXPECT_TRUE(navy);
}

TEST_F(ActionsTest, exportSvg_drawsTheTextAsOutlines) {
    startWithSample();
    exportTo(inFolder("specimen.svg"));
    ASSERT_TRUE(services.errorTexts.isEmpty()) << services.errorTexts.join('\n').toStdString();
    QFile file(inFolder("specimen.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    EXPECT_TRUE(svg.startsWith("<?xml"));
    EXPECT_TRUE(svg.contains("<path"));
    // Without text elements the drawing looks the same where the font is not installed.
    EXPECT_FALSE(svg.contains("<text"));
    EXPECT_TRUE(svg.contains("<title>FontSheet of DejaVu Sans</title>"));
}

// A family named in markup is text in the drawing's title, which stays well-formed XML.
TEST_F(ActionsTest, exportSvg_ofAFamilyNamedInMarkup_keepsTheNameAsText) {
    // Holds <, >, & and quotes, the characters that have a meaning of their own in XML.
    const QString family = QStringLiteral("<b>Tom & \"Jerry\"</b>");
    QFile font(NotInstalledFont);
    ASSERT_TRUE(font.open(QIODevice::ReadOnly));
    // Only the name table changes, so the glyphs are still those of the real font.
    writeFile(inFolder("markup.ttf"), renamedFont(font.readAll(), family).toStdString());
    TForm1& form = start();
    form.openFontFiles({inFolder("markup.ttf")});
    // Makes sure the renamed family is the selected one; otherwise the title would belong to
    // another font.
    ASSERT_EQ(form.sample().fontName, family.toStdString());
    exportTo(inFolder("markup.svg"));
    ASSERT_TRUE(services.errorTexts.isEmpty()) << services.errorTexts.join('\n').toStdString();
    QFile svg(inFolder("markup.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    QString title;
    // atEnd is also true after a parse error, so broken XML ends the loop and is caught by the
    // hasError check.
    while (!xml.atEnd()) {
        // readElementText turns entities back into characters and raises an error on a child
        // element, so a <b> written without escaping fails the test.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("title"))
            title = xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(title, QStringLiteral("FontSheet of ") + family);
}

TEST_F(ActionsTest, export_badNames_giveAMessageAndWriteNothing) {
    startWithSample();
    // The name has a valid ending, so this case gets past the check of the ending and fails only
    // when the file is to be written.
    QDir().mkdir(inFolder("folder.pdf"));
    writeFile(inFolder("kept.svg"), "old");
    exportTo(inFolder("specimen.jpg"));
    exportTo(inFolder("folder.pdf"));
    // One message for each bad name, in the order of the exports.
    ASSERT_EQ(services.errorTexts.size(), 2);
    EXPECT_TRUE(services.errorTexts[0].contains(QLatin1String("must end in .pdf, .png or .svg")));
    EXPECT_TRUE(services.errorTexts[1].startsWith(QLatin1String("The specimen could not be written to")));
    // The whole folder is compared, sorted by name as entryList does by default, so a partly
    // written or temporary file would show up here.
    EXPECT_EQ(QDir::current().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"folder.pdf", "kept.svg", "ovalith.ini"}));
}

TEST_F(ActionsTest, printSpecimen_toAPdfFile_printsThePages_andCancelPrintsNothing) {
    TForm1& form = startWithSample("24", true);
    // The first dialog answers with a file to print to, the second with nothing, which stands for
    // Cancel.
    services.printAnswers = {inFolder("printed.pdf"), std::nullopt};
    Schrift(form)->setFocus();
    QTest::keyClick(Schrift(form), Qt::Key_P, Qt::ControlModifier);
    // The file must be complete, and the command enabled again, before the second print is
    // started.
    waitForSpecimen();
    EXPECT_EQ(StatusBar1(form)->currentMessage(), QStringLiteral("FontSheet printed"));
    trigger("PrintSpecimen1");
    // Shows that the cancelled print did reach its dialog and was not just ignored.
    EXPECT_EQ(services.printDialogs, 2);
    ASSERT_TRUE(services.errorTexts.isEmpty()) << services.errorTexts.join('\n').toStdString();
    EXPECT_GE(pageCount(inFolder("printed.pdf")), 1);
    EXPECT_FALSE(embeddedFonts(inFolder("printed.pdf")).isEmpty());
    EXPECT_TRUE(pdfText(inFolder("printed.pdf")).contains(QLatin1String("vex quick waltz")));
    // The cancelled print must leave no second PDF behind.
    EXPECT_EQ(QDir::current().entryList({"*.pdf"}), QStringList{"printed.pdf"});
}

} // namespace

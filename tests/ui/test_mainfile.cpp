/*
 * Drives the window's load, save, quit and help commands with keys, menu clicks and typed text,
 * and checks the result in the form's sample and flags, in the controls and in the bytes on disk.
 * The fixture's fake services replace the dialogs: a test queues an answer in fileAnswers or
 * colorAnswers before the command, then reads the recorded dialogs and error texts. Files lie in
 * the current folder, where "ovalith.ini" is the automatic file. A settings file holds font name,
 * size, text colour, background colour and text, in lines ending in CR LF.
 */
#include "test_mainfixture.h"

#include "platform/desktop/chosenfile.h"
#include "platform/desktop/desktopservices.h"
#include "platform/help/helpviewer.h"
#include "ui/widgets/charactermap.h"
#include "ui/widgets/displayfont.h"
#include "ui/widgets/limitedtextedit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

using ovalith::ui::pixelsForPoints;

namespace {

// The file is opened without text translation, so the CR LF line ends stay visible in comparisons.
// A path that cannot be opened yields a marker, which tells a missing file from an empty one.
std::string fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

// A settings file of head followed by zero bytes up to a gibibyte, which take no room on disk.
void writeGibibyteFile(const QString& path, const std::string& head) {
    // The head has to be written first, because the resize then extends the file behind it.
    writeFile(path, head);
    ASSERT_TRUE(QFile::resize(path, qint64{1} << 30));
}

// The file names in the current folder, hidden ones included, so a left-over temporary shows.
QStringList folderEntries() {
    // The filter takes files alone, so a test that makes a folder named "ovalith.ini" gets an
    // empty list. Sorting by name gives the lists a fixed order to compare with.
    return QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void pressCtrl(TForm1& form, Qt::Key key) { QTest::keyClick(&form, key, Qt::ControlModifier); }

// Opens a menu of the menu bar with the mouse and clicks one of its items.
void chooseFromMenu(TForm1& form, QMenu* menu, QAction* item) {
    QTest::mouseClick(MainMenu1(form), Qt::LeftButton, {},
                      MainMenu1(form)->actionGeometry(menu->menuAction()).center());
    // The pop-up must be on screen before its item can be clicked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    EXPECT_FALSE(menu->isVisible());
}

// Appends one character: Key_X without Shift types a small "x", turning "Sample" into "Samplex".
// The cursor is moved explicitly, so the result does not depend on where it stood.
void typeAtEnd(TForm1& form, Qt::Key key) {
    Schrift(form)->setFocus();
    Schrift(form)->moveCursor(QTextCursor::End);
    QTest::keyClick(Schrift(form), key);
}

// Lowers the process's file size limit with SIGXFSZ ignored, so that a write past it fails with
// EFBIG as a full disk or a quota would fail it; both are restored on leaving.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // The signal is ignored before the limit drops, because its default action would end the
        // process at the first write past the limit. The destructor goes the other way round,
        // limit first, for the same reason.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_previous;
        // The soft limit alone is lowered. An ordinary process cannot raise its hard limit again,
        // so that one could not be restored. The limit holds for the whole process, which is why
        // the tests keep the object in a small block around one command.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    // A copy would put the limit and the handler back a second time when its own life ended.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = SIG_DFL;
};

// What the window shows of a sample after a load: every display step has run.
void expectSampleShown(const TForm1& form, const std::string& font, int size) {
    const QString name = QString::fromStdString(font);
    EXPECT_EQ(Label2(form)->text(), QStringLiteral("Font-Size: %1").arg(size));
    // The slider covers 8 to 160 while the sample may be larger: after loading 200 the label reads
    // 200 and the slider stands at 160.
    EXPECT_EQ(TrackBar1(form)->value(), std::clamp(size, 8, 160));
    EXPECT_EQ(Label6(form)->text(), QStringLiteral("Charset (%1):").arg(name));
    EXPECT_EQ(StatusBar1(form)->currentMessage(), QStringLiteral("Selected font: ") + name);
    EXPECT_EQ(Schrift(form)->font().family(), ovalith::ui::displayFamily(font));
    EXPECT_EQ(Schrift(form)->font().pixelSize(), pixelsForPoints(size));
    EXPECT_EQ(Charset(form)->font().family(), ovalith::ui::displayFamily(font));
}

// These are also the exact bytes a save writes for this sample when nothing was changed, so a
// saved file can be compared with it directly.
const std::string StartFile = settingsFile("Default", "8", "Sample");

} // namespace

TEST_F(MainWindowTest, saveThenLoad_bringsBackFontSizeColoursAndTextWithItsLineBreaks) {
    TForm1& form = startShown(StartFile);
    // End and Home have to choose different fonts below, which takes two entries.
    ASSERT_GE(Fonts(form)->count(), 2);
    chooseFontWith(form, Qt::Key_End);
    // The last font in the list differs between machines, so its name is read back from the form.
    const std::string font = form.sample().fontName;
    moveSlider(form, Qt::Key_Right, 4);
    pickColors(form, services, QColor(255, 128, 0), QColor(0, 0, 255));
    replaceText(Schrift(form), {"Hello", "World"});

    services.fileAnswers = {inFolder("round.ovt")};
    pressCtrl(form, Qt::Key_S);
    // The colour number has blue in the higher byte and red in the lowest: red 255, green 128,
    // blue 0 becomes $000080FF, while pure blue is written by name. The size is 8 plus four slider
    // steps. The text's last line gets a closing line break, which is not part of the text once
    // loaded.
    ASSERT_EQ(fileBytes(inFolder("round.ovt")), font + "\r\n12\r\n$000080FF\r\nclBlue\r\nHello\r\nWorld\r\n");
    const ovalith::platform::FileDialogSpec& save = services.fileDialogs.constLast();
    EXPECT_EQ(save.title, QStringLiteral("Save settings"));
    EXPECT_EQ(save.filter, QStringLiteral("Ovalith settings file (.ovt)|*.ovt"));
    EXPECT_EQ(save.defaultSuffix, QStringLiteral("ovt"));
    EXPECT_TRUE(save.confirmOverwrite);
    EXPECT_TRUE(save.folderMustExist);

    // Everything changed again, with bold on, before the file comes back.
    chooseFontWith(form, Qt::Key_Home);
    moveSlider(form, Qt::Key_Home);
    pickColors(form, services, QColor(0, 255, 0), QColor(0, 0, 0));
    replaceText(Schrift(form), {"other"});
    QTest::mouseClick(FBoldx(form), Qt::LeftButton);
    ASSERT_NE(form.sample().fontName, font);

    services.fileAnswers = {inFolder("round.ovt")};
    pressCtrl(form, Qt::Key_L);
    const ovalith::platform::FileDialogSpec& load = services.fileDialogs.constLast();
    EXPECT_EQ(load.title, QStringLiteral("Load Settings"));
    EXPECT_EQ(load.filter, QStringLiteral("Ovalith settings file (.ovt)|*.ovt"));
    // The dialog lets a typed name through even if no such file exists; the load then has to deal
    // with it, as a silent case further down shows.
    EXPECT_FALSE(load.fileMustExist);

    EXPECT_TRUE(services.errorTexts.isEmpty());
    EXPECT_EQ(form.sample().fontName, font);
    EXPECT_EQ(form.sample().size, 12);
    EXPECT_EQ(form.sample().textColor, 0x000080FF);
    EXPECT_EQ(form.sample().backgroundColor, ovalith::clBlue);
    EXPECT_EQ(form.sample().text, "Hello\r\nWorld");
    // The line break must come back as a division into two blocks, not as characters inside one.
    EXPECT_EQ(Schrift(form)->document()->blockCount(), 2);
    EXPECT_EQ(Schrift(form)->palette().color(QPalette::Text), QColor(255, 128, 0));
    EXPECT_EQ(Schrift(form)->palette().color(QPalette::Base), QColor(0, 0, 255));
    expectSampleShown(form, font, 12);
    ASSERT_GE(Fonts(form)->currentRow(), 0);
    EXPECT_EQ(Fonts(form)->currentEntry().toStdString(), font);
    expectStyleReset(form);
}

// A file far past any sample is refused whole: start-up opens the window with nothing of it, and a
// load changes nothing.
TEST_F(MainWindowTest, startWithAGibibyteFile_showsWhyAndOpensWithNothingOfIt) {
    // The head holds valid settings, so a value taken from it, such as size 12 or the red, would
    // stand out against the defaults expected below.
    writeGibibyteFile(inFolder("ovalith.ini"), settingsFile("Default", "12", "Text", "clRed"));
    TForm1& form = startShown();
    EXPECT_EQ(services.errorTexts, QStringList{QString::fromUtf8("Datei zu groß.")});
    EXPECT_EQ(form.sample().fontName, "System");
    EXPECT_EQ(form.sample().size, 8);
    EXPECT_EQ(form.sample().textColor, ovalith::clBlack);
    EXPECT_EQ(control<QPlainTextEdit>("Schrift")->toPlainText(), QString());
    EXPECT_EQ(control<QLabel>("Label2")->text(), QStringLiteral("Font-Size:"));
    EXPECT_EQ(control<QStatusBar>("StatusBar1")->currentMessage(), QString());
}

TEST_F(MainWindowTest, loadGibibyteFile_showsWhyAndChangesNothing) {
    TForm1& form = startShown(StartFile);
    // A completed load resets the style, so bold staying on shows that this one stopped before
    // that step.
    QTest::mouseClick(control<QCheckBox>("FBoldx"), Qt::LeftButton);
    writeGibibyteFile(inFolder("huge.ovt"), settingsFile("Other Family", "20", "New text", "clRed"));
    services.fileAnswers = {inFolder("huge.ovt")};
    pressCtrl(form, Qt::Key_L);

    EXPECT_EQ(services.errorTexts, QStringList{QString::fromUtf8("Datei zu groß.")});
    EXPECT_EQ(form.sample().fontName, "Default");
    EXPECT_EQ(form.sample().size, 8);
    EXPECT_EQ(form.sample().textColor, ovalith::clBlack);
    EXPECT_EQ(control<QPlainTextEdit>("Schrift")->toPlainText(), QStringLiteral("Sample"));
    EXPECT_EQ(form.flags().SettingsChanged, 0);
    EXPECT_TRUE(control<QCheckBox>("FBoldx")->isChecked());
    EXPECT_EQ(control<QStatusBar>("StatusBar1")->currentMessage(), QStringLiteral("Selected font: Default"));
}

TEST_F(MainWindowTest, loadMalformedFile_showsTheErrorAndKeepsWhatCameBeforeIt) {
    TForm1& form = startShown(StartFile);
    QTest::mouseClick(FBoldx(form), Qt::LeftButton);
    // The third line has a blank after the colour name. That makes it no known name, so it is
    // taken for a number and fails, at a point where font and size have been applied but colours
    // and text have not.
    writeFile(inFolder("bad.ovt"), "Other Family\r\n20\r\nclBlue \r\nclWhite\r\nNew text\r\n");
    services.fileAnswers = {inFolder("bad.ovt")};
    pressCtrl(form, Qt::Key_L);

    EXPECT_EQ(services.errorTexts, QStringList{QString::fromUtf8("'clBlue ' ist kein gültiger Integerwert.")});
    // Font name and size were applied and shown in the sample at once ...
    EXPECT_EQ(form.sample().fontName, "Other Family");
    EXPECT_EQ(form.sample().size, 20);
    EXPECT_EQ(Schrift(form)->font().family(), QStringLiteral("Other Family"));
    EXPECT_EQ(Schrift(form)->font().pixelSize(), pixelsForPoints(20));
    // ... the rest of the file was not, and the load stopped before its display steps and style reset.
    EXPECT_EQ(form.sample().textColor, ovalith::clBlack);
    EXPECT_EQ(form.sample().text, "Sample");
    EXPECT_EQ(form.flags().SettingsChanged, 0);
    // Label, slider, charset title and status line still describe the old sample, although the
    // sample's size is now 20.
    EXPECT_EQ(Label2(form)->text(), QStringLiteral("Font-Size: 8"));
    EXPECT_EQ(TrackBar1(form)->value(), 8);
    EXPECT_EQ(Label6(form)->text(), QStringLiteral("Charset (Default):"));
    EXPECT_EQ(StatusBar1(form)->currentMessage(), QStringLiteral("Selected font: Default"));
    EXPECT_TRUE(FBoldx(form)->isChecked());
    EXPECT_EQ(form.flags().BoldOn, 1);
    EXPECT_EQ(form.sample().style, ovalith::Bold);
    EXPECT_TRUE(Schrift(form)->font().bold());
}

// A line is quoted whole in the error box, a NUL in it too: Qt draws that as a box for a missing glyph.
TEST_F(MainWindowTest, malformedLineWithNul_isShownWholeInTheError) {
    using namespace std::string_literals;
    const QString nul(QChar(0));
    // The initialiser list and the s suffix keep the NUL in the std::string; built from a plain
    // character pointer, the string would end in front of it.
    const struct {
        const char* name;
        std::string file;
        QString error;
    } cases[] = {
        {"sizeWithNulInside", settingsFile("Default", std::string{'1', '\0', '2'}),
         QStringLiteral("'1") + nul + QString::fromUtf8("2' ist kein gültiger Integerwert.")},
        {"colourEndingInNul", settingsFile("Default", "8", "Text", "clRed\0"s),
         QStringLiteral("'clRed") + nul + QString::fromUtf8("' ist kein gültiger Integerwert.")},
    };
    TForm1& form = startShown(cases[0].file);
    EXPECT_EQ(services.errorTexts, QStringList{cases[0].error}) << "at start-up";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.errorTexts.clear();
        writeFile(inFolder("nul.ovt"), c.file);
        services.fileAnswers = {inFolder("nul.ovt")};
        pressCtrl(form, Qt::Key_L);
        EXPECT_EQ(services.errorTexts, QStringList{c.error});
    }
}

struct QuitCase {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; what they need
    // is passed in.
    void (*change)(TForm1& form, FakeServices& services);
    // The automatic file after quitting, from line 2 on; nullptr when it was not written.
    const char* writtenAfterFontName;
};

// GoogleTest finds this function by the argument's type and prints the name in place of the
// struct's raw bytes.
void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class QuitWith : public MainWindowTest, public testing::WithParamInterface<QuitCase> {};

// The file the program started from is written with a blank and a colour in other case, so any
// rewrite shows.
const std::string QuitStartFile = "Default\r\n 12\r\nclred\r\nclWhite\r\nSample\r\n";

TEST_P(QuitWith, writesTheAutomaticFileOnlyWhenFontOrTextChanged) {
    const QuitCase& c = GetParam();
    TForm1& form = startShown(QuitStartFile);
    c.change(form, services);
    pressCtrl(form, Qt::Key_Q);

    EXPECT_TRUE(services.errorTexts.isEmpty());
    EXPECT_FALSE(form.isVisible());
    const std::string written = fileBytes(inFolder("ovalith.ini"));
    // A null pointer calls for the untouched start file. Otherwise the rewrite can be recognised:
    // " 12" has become "12" and "clred" has become "clRed". The font name comes from the form,
    // since the chosen font depends on the machine.
    if (c.writtenAfterFontName)
        EXPECT_EQ(written, form.sample().fontName + "\r\n" + c.writtenAfterFontName);
    else
        EXPECT_EQ(written, QuitStartFile);
}

// Size, colour or style changed alone cause no write, and neither does a save to another file.
// Typing counts even when the character is deleted again: the edit itself marks the settings as
// changed, not a comparison with the old text.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, QuitWith,
    testing::Values(
        QuitCase{"nothingChanged", [](TForm1&, FakeServices&) {}, nullptr},
        QuitCase{"sizeOnly", [](TForm1& form, FakeServices&) { moveSlider(form, Qt::Key_End); }, nullptr},
        QuitCase{"colourOnly",
                 [](TForm1& form, FakeServices& services) {
                     // The answer is queued before the click, because the click asks for the
                     // colour at once.
                     services.colorAnswers = {QColor(0, 0, 255)};
                     QTest::mouseClick(BGColor(form), Qt::LeftButton);
                 },
                 nullptr},
        QuitCase{"styleOnly",
                 [](TForm1& form, FakeServices&) { QTest::mouseClick(FBoldx(form), Qt::LeftButton); }, nullptr},
        QuitCase{"savedElsewhereOnly",
                 [](TForm1& form, FakeServices& services) {
                     services.fileAnswers = {inFolder("saved.ovt")};
                     pressCtrl(form, Qt::Key_S);
                     // The other file gets the normalised size and colour, while the automatic
                     // file must keep its blank and its lower-case name.
                     EXPECT_EQ(fileBytes(inFolder("saved.ovt")),
                               "Default\r\n12\r\nclRed\r\nclWhite\r\nSample\r\n");
                 },
                 nullptr},
        QuitCase{"typedACharacterAndDeletedIt",
                 [](TForm1& form, FakeServices&) {
                     typeAtEnd(form, Qt::Key_X);
                     QTest::keyClick(Schrift(form), Qt::Key_Backspace);
                 },
                 "12\r\nclRed\r\nclWhite\r\nSample\r\n"},
        QuitCase{"fontChosen", [](TForm1& form, FakeServices&) { chooseFontWith(form, Qt::Key_Down); },
                 "12\r\nclRed\r\nclWhite\r\nSample\r\n"},
        // Once the text changed, the size and colours chosen afterwards are saved with it.
        QuitCase{"textThenSizeAndColour",
                 [](TForm1& form, FakeServices& services) {
                     // The text change comes first and is what causes the write; the slider's End
                     // then gives 160, and the written file must hold all three changes.
                     typeAtEnd(form, Qt::Key_S);
                     moveSlider(form, Qt::Key_End);
                     services.colorAnswers = {QColor(0, 0, 255)};
                     QTest::mouseClick(Textcolor(form), Qt::LeftButton);
                 },
                 "160\r\nclBlue\r\nclWhite\r\nSamples\r\n"}),
    [](const testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, closingTheWindowAnotherWay_skipsTheAutomaticSaveAndClearsTheHelpFile) {
    TForm1& form = startShown(QuitStartFile);
    services.helpAnswer = true;
    // F1 sets the help file name, which gives closing the window something to clear.
    QTest::keyClick(&form, Qt::Key_F1);
    ASSERT_EQ(ovalith::platform::helpFileName(), QStringLiteral("ov.hlp"));
    typeAtEnd(form, Qt::Key_X);
    // With the flag set, Ctrl+Q would write the file. That it stays as it was is therefore due to
    // the way the window is closed.
    ASSERT_EQ(form.flags().SettingsChanged, 1);

    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(fileBytes(inFolder("ovalith.ini")), QuitStartFile);
    EXPECT_TRUE(ovalith::platform::helpFileName().isEmpty());
}

TEST_F(MainWindowTest, quitWhoseWriteFails_showsTheErrorAndKeepsTheWindowAndTheOldFile) {
    TForm1& form = startShown(QuitStartFile);
    typeAtEnd(form, Qt::Key_X);
    {
        // The first line takes nine bytes with its line end, so a limit of ten breaks the write
        // off inside the second line. The block lifts the limit again before the checks and the
        // second quit.
        const FileSizeLimit limit(10);
        pressCtrl(form, Qt::Key_Q);
    }
    EXPECT_EQ(services.errorTexts, QStringList{QStringLiteral("E/A-Fehler 1027.")});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(fileBytes(inFolder("ovalith.ini")), QuitStartFile);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("ovalith.ini")});

    // The program goes on, and the next Quit that can write does.
    pressCtrl(form, Qt::Key_Q);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(fileBytes(inFolder("ovalith.ini")), "Default\r\n12\r\nclRed\r\nclWhite\r\nSamplex\r\n");
}

TEST_F(MainWindowTest, quitWhenTheAutomaticFileCannotBeCreated_skipsTheSaveSilently) {
    TForm1& form = startShown();
    // A folder of that name makes creating the file fail. Unlike the failed write in the test
    // above, this shows no error and does not keep the window open. The folder is made after the
    // start, so start-up does not meet it.
    ASSERT_TRUE(QDir::current().mkdir(QStringLiteral("ovalith.ini")));
    typeAtEnd(form, Qt::Key_X);
    pressCtrl(form, Qt::Key_Q);
    EXPECT_TRUE(services.errorTexts.isEmpty());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(QFileInfo(inFolder("ovalith.ini")).isDir());
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(MainWindowTest, failedSaveThroughTheMenu_leavesTheOldFileIntact) {
    TForm1& form = startShown(StartFile);
    // The old values all differ from those of the sample being saved, so even a partial overwrite
    // would show.
    const std::string old = "Old Family\r\n30\r\nclRed\r\nclBlue\r\nOld text kept here\r\n";
    writeFile(inFolder("kept.ovt"), old);
    services.fileAnswers = {inFolder("kept.ovt")};
    {
        const FileSizeLimit limit(10);
        chooseFromMenu(form, File1(form), Savesettings1(form));
    }
    EXPECT_EQ(services.fileDialogs.size(), 1);
    EXPECT_EQ(services.errorTexts, QStringList{QStringLiteral("E/A-Fehler 1027.")});
    EXPECT_EQ(fileBytes(inFolder("kept.ovt")), old);
    EXPECT_EQ(folderEntries(), (QStringList{QStringLiteral("kept.ovt"), QStringLiteral("ovalith.ini")}));
    EXPECT_TRUE(form.isVisible());
}

struct SilentCase {
    const char* name;
    Qt::Key key;
    // An empty optional stands for a cancelled dialog.
    std::optional<QString> answer; // relative to the current folder
};

void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }

class SilentFileCommand : public MainWindowTest, public testing::WithParamInterface<SilentCase> {};

TEST_P(SilentFileCommand, changesNothingAndShowsNothing) {
    const SilentCase& c = GetParam();
    TForm1& form = startShown(StartFile);
    QDir::current().mkdir(QStringLiteral("folder.ovt"));
    // The optional type is spelled out because a QString and nullopt have no common type for the
    // conditional.
    services.fileAnswers = {c.answer ? std::optional<QString>(inFolder(*c.answer)) : std::nullopt};
    pressCtrl(form, c.key);

    EXPECT_EQ(services.fileDialogs.size(), 1);
    EXPECT_TRUE(services.errorTexts.isEmpty());
    // The folder made above is not in this list, which names files alone; a file written by
    // mistake would be.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("ovalith.ini")});
    EXPECT_EQ(form.sample().fontName, "Default");
    EXPECT_EQ(form.sample().text, "Sample");
    EXPECT_EQ(form.flags().SettingsChanged, 0);
    EXPECT_EQ(StatusBar1(form)->currentMessage(), QStringLiteral("Selected font: Default"));
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, SilentFileCommand,
    testing::Values(SilentCase{"saveCancelled", Qt::Key_S, std::nullopt},
                    SilentCase{"saveIntoAMissingFolder", Qt::Key_S, QStringLiteral("missing/x.ovt")},
                    SilentCase{"saveOverAFolder", Qt::Key_S, QStringLiteral("folder.ovt")},
                    SilentCase{"loadCancelled", Qt::Key_L, std::nullopt},
                    SilentCase{"loadOfATypedNameThatDoesNotExist", Qt::Key_L, QStringLiteral("typed.ovt")},
                    SilentCase{"loadOfAFolder", Qt::Key_L, QStringLiteral("folder.ovt")}),
    [](const testing::TestParamInfo<SilentCase>& info) { return std::string(info.param.name); });

struct SameTextCase {
    const char* name;
    bool changedBefore;
    std::string fileText;
    int settingsChanged;
};

void PrintTo(const SameTextCase& c, std::ostream* os) { *os << c.name; }

class LoadText : public MainWindowTest, public testing::WithParamInterface<SameTextCase> {};

TEST_P(LoadText, marksTheSettingsChangedOnlyWhenItDiffers) {
    const SameTextCase& c = GetParam();
    TForm1& form = startShown(StartFile);
    // Typing and deleting leaves the text as it was but the flag at 1, so the load can show that
    // an equal text does not put the flag back to 0.
    if (c.changedBefore) {
        typeAtEnd(form, Qt::Key_X);
        QTest::keyClick(Schrift(form), Qt::Key_Backspace);
    }
    // The family differs from the start file in all three cases, so the expected 0 also shows that
    // a font changed by loading does not set the flag.
    writeFile(inFolder("other.ovt"), settingsFile("Another Family", "8", c.fileText));
    services.fileAnswers = {inFolder("other.ovt")};
    pressCtrl(form, Qt::Key_L);
    EXPECT_EQ(form.sample().fontName, "Another Family");
    EXPECT_EQ(form.sample().text, c.fileText);
    EXPECT_EQ(form.flags().SettingsChanged, c.settingsChanged);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, LoadText,
                         testing::Values(SameTextCase{"sameTextAnotherFont_staysUnchanged", false, "Sample", 0},
                                         SameTextCase{"sameTextAfterAChange_staysChanged", true, "Sample", 1},
                                         SameTextCase{"otherText", false, "Other", 1}),
                         [](const testing::TestParamInfo<SameTextCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MainWindowTest, load200Points_staysWithTheSliderAt160AndBecomes160Elsewhere) {
    // The result depends on where the slider stood, as QSlider reports a value when it changes.
    // Already at 160, it has nothing to report for a load of 200, and 200 stays; coming from 8 it
    // moves to its end at 160, and that becomes the size.
    const struct {
        const char* name;
        Qt::Key sliderKey;
        int size;
    } cases[] = {{"sliderAt160", Qt::Key_End, 200}, {"sliderAt8", Qt::Key_Home, 160}};
    TForm1& form = startShown(StartFile);
    writeFile(inFolder("big.ovt"), settingsFile("Default", "200", "Big"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        moveSlider(form, c.sliderKey);
        // The load in the round before reset the style, so this click turns bold on in the second
        // round too.
        QTest::mouseClick(FBoldx(form), Qt::LeftButton);
        ASSERT_TRUE(FBoldx(form)->isChecked());
        services.fileAnswers = {inFolder("big.ovt")};
        pressCtrl(form, Qt::Key_L);
        EXPECT_EQ(form.sample().size, c.size);
        expectSampleShown(form, "Default", c.size);
        expectStyleReset(form);
    }
}

// A file "new" without the suffix is not the one written, so nothing asks about it.
TEST_F(MainWindowTest, newTypedInTheRealSaveDialog_isSavedAsNewOvt) {
    TForm1& form = startShown(StartFile);
    const QString folder = QDir::currentPath();
    QFile plain(inFolder("new"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The save dialog as the window asks for it, taken from a save that was cancelled.
    pressCtrl(form, Qt::Key_S);
    ASSERT_EQ(services.fileDialogs.size(), 1);
    // Copied rather than referenced, because the second save below adds to the same list.
    const ovalith::platform::FileDialogSpec saveDialog = services.fileDialogs.first();
    const std::unique_ptr<QFileDialog> dialog = ovalith::platform::makeFileDialog(&form, saveDialog);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QDir::current().absolutePath());
    // This is the object name Qt's own dialog gives its name field; a native dialog would have no
    // such child.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, QStringLiteral("new"));
    // A question the dialog asked would wait for an answer; it is answered No and remembered.
    QString asked;
    // The dialog is the timer's context, so the call is dropped if the dialog is destroyed first.
    // It can still run while a question holds up the key press below, because a modal box runs the
    // event loop.
    QTimer::singleShot(2000, dialog.get(), [&asked] {
        if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = question->text();
            question->reject();
        }
    });
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(asked, QString());
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    // The dialog returns the bare name, that of the empty file made above; adding the suffix is
    // left to settleChosenFile.
    ASSERT_EQ(dialog->selectedFiles(), QStringList{inFolder("new")});
    // The services add the suffix to the name the dialog returns, with no question for a new file.
    const ovalith::platform::SettledFile settled = ovalith::platform::settleChosenFile(
        saveDialog, dialog->selectedFiles().first(), {[](const QString&) { return false; }, {}});
    ASSERT_EQ(settled.step, ovalith::platform::SettledFile::Step::Use);

    // The chosen path is what the save dialog answers; the window is active again once it closed.
    services.fileAnswers = {settled.path};
    // The shortcut needs the form to be the active window again after the real dialog was shown.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    pressCtrl(form, Qt::Key_S);
    EXPECT_EQ(fileBytes(inFolder("new.ovt")), StartFile);
    // The dialog did not move the folder in which "ovalith.ini" is kept.
    EXPECT_EQ(QDir::currentPath(), folder);
}

TEST_F(MainWindowTest, instruction_asksForTheHelpContentsAndJumpsToTheStartOnlyWhenShown) {
    const struct {
        const char* name;
        bool shown;
        QStringList macros;
    } cases[] = {{"helpShown", true, {QStringLiteral("JumpID(\"\",\"\")")}}, {"helpMissing", false, {}}};
    TForm1& form = startShown(StartFile);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.helpFiles.clear();
        services.helpMacros.clear();
        // The fake's answer decides about the jump: true leads to the one macro, false to none,
        // while the contents are asked for both times.
        services.helpAnswer = c.shown;
        // An unrelated name is set first, so the check below cannot pass on a name left over from
        // the round before.
        ovalith::platform::setHelpFileName(QStringLiteral("/somewhere/else.hlp"));
        QTest::keyClick(&form, Qt::Key_F1);
        EXPECT_EQ(services.helpFiles, QStringList{QStringLiteral("ov.hlp")});
        EXPECT_EQ(services.helpMacros, c.macros);
        EXPECT_EQ(ovalith::platform::helpFileName(), QStringLiteral("ov.hlp"));
        EXPECT_TRUE(services.errorTexts.isEmpty());
    }
    services.helpFiles.clear();
    chooseFromMenu(form, Help1(form), Instruction1(form));
    EXPECT_EQ(services.helpFiles, QStringList{QStringLiteral("ov.hlp")});
}

// F1 with the desktop's own services: the program's help window opens on "ov.hlp" in the current
// folder, and with no such file nothing opens.
TEST_F(MainWindowTest, instructionOnTheDesktop_opensTheHelpWindowOnlyWhenTheFileIsThere) {
    const auto helpWindow = [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* viewer = qobject_cast<ovalith::platform::HelpViewer*>(widget))
                return viewer;
        }
        // The cast gives both return statements the same type, which a lambda without a stated
        // return type requires.
        return static_cast<ovalith::platform::HelpViewer*>(nullptr);
    };
    // Declared before the form that uses it, so it is destroyed after the form.
    ovalith::platform::DesktopServices desktop;
    TForm1 form(desktop);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    QTest::keyClick(&form, Qt::Key_F1);
    // A viewer may exist at this point as long as it is hidden.
    EXPECT_TRUE(helpWindow() == nullptr || !helpWindow()->isVisible());

    // The file is copied in after the first press, so the second press shows what its presence
    // changes.
    ASSERT_TRUE(QFile::copy(QStringLiteral(OVALITH_SOURCE_DIR "/help/ov.hlp"), inFolder("ov.hlp")));
    QTest::keyClick(&form, Qt::Key_F1);
    ovalith::platform::HelpViewer* viewer = helpWindow();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->currentFile(), inFolder("ov.hlp"));
    EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("Ovalith 2.0")));
    EXPECT_EQ(viewer->verticalScrollBar()->value(), 0);
}

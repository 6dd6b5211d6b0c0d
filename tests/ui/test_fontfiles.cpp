// Font files opened for the run: from the program's own call, dropped on the window, and from the
// command line of the real program. Only the DejaVu families are installed here.
#include "test_mainfixture.h"

#include "../support/files.h"
#include "../support/renamedfont.h"
#include "platform/fonts/coverageloader.h"
#include "platform/fonts/fontfiles.h"

#include <QCollator>
#include <QDeadlineTimer>
#include <QDropEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStatusBar>
#include <QUrl>
#include <QtEndian>

#include <cctype>
#include <functional>

namespace {

using testfiles::contentsOf;
using testfiles::write;

// These two fonts must be readable on the disk while their families are missing from the program's
// list. The tests open them by path and expect new entries to appear.
const QString NotInstalledFont = QStringLiteral("/usr/share/fonts/truetype/noto/NotoMono-Regular.ttf");
const QString NotInstalledFamily = QStringLiteral("Noto Mono");
const QString DroppedFont = QStringLiteral("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf");
const QString DroppedFamily = QStringLiteral("Droid Sans Fallback");
const QString DejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const QString DejaVuSansMono = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");

// Skips its tests unless all four fonts can be read, and gathers in expectChosen() what must hold
// once an opened family is selected. The bad file tests build on it too.
class FontFilesTest : public FontFileWindowTest {
protected:
    void SetUp() override {
        FontFileWindowTest::SetUp();
        for (const QString& font : {NotInstalledFont, DroppedFont, DejaVuSans, DejaVuSansMono}) {
            if (!QFileInfo(font).isReadable())
                GTEST_SKIP() << "missing " << font.toStdString();
        }
    }

    ovalith::ui::FontList* fonts() const { return control<ovalith::ui::FontList>("Fonts"); }
    QString entryText(int row) const { return fonts()->entryAt(row); }

    // Checks every place that shows the selection: the list, the sample's font name, the changed
    // flag, the status bar, the charset label and the text box. The flag must be 1, so the test
    // must have started with settings that count as unchanged.
    void expectChosen(const QString& family) {
        TForm1& form = window();
        ASSERT_GE(fonts()->currentRow(), 0);
        EXPECT_EQ(fonts()->currentEntry(), family);
        EXPECT_EQ(form.sample().fontName, family.toStdString());
        EXPECT_EQ(form.flags().SettingsChanged, 1);
        EXPECT_EQ(control<QStatusBar>("StatusBar1")->currentMessage(),
                  QStringLiteral("Selected font: ") + family);
        EXPECT_EQ(control<QLabel>("Label6")->text(),
                  QStringLiteral("Charset (") + family + QStringLiteral("):"));
        // QFontInfo tells which font is really used, whereas QFont would only repeat the name
        // asked for. A substitute drawn in place of the family is caught this way.
        EXPECT_EQ(QFontInfo(control<QPlainTextEdit>("Schrift")->font()).family(), family);
    }
};

TEST_F(FontFilesTest, openFile_addsItsFamilyInItsSortedPlace_marksItWithTheFile_andChoosesIt) {
    TForm1& form = start();
    ASSERT_EQ(rowOf(form, NotInstalledFamily), -1);
    const int installed = fonts()->count();

    form.openFontFiles({NotInstalledFont});

    ASSERT_EQ(fonts()->count(), installed + 1);
    const int row = rowOf(form, NotInstalledFamily);
    // Row 0 is refused as well as -1, because the row above is read next. With the DejaVu families
    // in the list, a Noto family sorts after them.
    ASSERT_GT(row, 0);
    // Order is judged with the user's locale and without regard to case. Comparing the new entry
    // with its two neighbours is enough to show that it was put in place and not appended.
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    EXPECT_LT(collator.compare(entryText(row - 1), NotInstalledFamily), 0);
    // The new entry may be the last one, and then there is no row below to compare with.
    if (row + 1 < fonts()->count()) {
        EXPECT_GT(collator.compare(entryText(row + 1), NotInstalledFamily), 0);
    }
    const QModelIndex entry = fonts()->entryIndex(row);
    EXPECT_TRUE(entry.data(Qt::ToolTipRole).toString().contains(NotInstalledFont));
    EXPECT_FALSE(qvariant_cast<QIcon>(entry.data(Qt::DecorationRole)).isNull());
    EXPECT_TRUE(qvariant_cast<QIcon>(fonts()->entryIndex(row - 1).data(Qt::DecorationRole)).isNull());
    expectChosen(NotInstalledFamily);
    EXPECT_TRUE(services.errorTexts.isEmpty());

    // What is saved is the family's name alone.
    control<QAction>("Quit1")->trigger();
    // Lines in the settings file end with a carriage return first, so splitting there gives the
    // first line without its ending. It must equal the family name exactly, which rules out a path
    // or mark saved along with it.
    EXPECT_EQ(contentsOf(inFolder(QStringLiteral("ovalith.ini"))).split('\r').first(),
              NotInstalledFamily.toUtf8());
}

TEST_F(FontFilesTest, openFileAgain_keepsOneEntry) {
    TForm1& form = start();
    form.openFontFiles({NotInstalledFont});
    const int count = fonts()->count();
    // Moves the selection away first. Without this the family would still be selected from the
    // first opening, and the check at the end could not show that opening the file again selects
    // it.
    chooseFontWith(form, Qt::Key_Home);
    form.openFontFiles({NotInstalledFont});
    EXPECT_EQ(fonts()->count(), count);
    expectChosen(NotInstalledFamily);
}

// An opened family is an entry like the installed ones: a filter that hides it gives it back with
// the whole list, and a filter finds it, its mark kept, as it finds any family.
TEST_F(FontFilesTest, openFileWhileFiltered_choosesItInTheWholeList_andFiltersFindItMarked) {
    TForm1& form = startShown();
    auto* filter = control<QLineEdit>("FontFilter");
    // Checks that the opened family carries the file's path and an icon and that the other visible
    // rows carry neither. It finds the row anew on each call, as filtering changes row numbers.
    const auto expectMarked = [&] {
        const int row = rowOf(form, NotInstalledFamily);
        ASSERT_GE(row, 0);
        EXPECT_TRUE(fonts()->entryIndex(row).data(Qt::ToolTipRole).toString().contains(NotInstalledFont));
        EXPECT_FALSE(qvariant_cast<QIcon>(fonts()->entryIndex(row).data(Qt::DecorationRole)).isNull());
        // The list reuses its rows for the entries a filter shows: no other row keeps the mark.
        for (int other = 0; other < fonts()->count(); ++other) {
            const QModelIndex entry = fonts()->entryIndex(other);
            if (other != row) {
                ASSERT_TRUE(qvariant_cast<QIcon>(entry.data(Qt::DecorationRole)).isNull() &&
                            entry.data(Qt::ToolTipRole).toString().isEmpty())
                    << entry.data().toString().toStdString();
            }
        }
    };
    const int installed = fonts()->count();
    typeFontFilter(filter, QStringLiteral("serif"));
    // Makes sure the filter really hides something, otherwise its being cleared below would prove
    // little.
    ASSERT_LT(fonts()->count(), installed);

    form.openFontFiles({NotInstalledFont});
    // Opening a file empties the filter, because "serif" would hide Noto Mono and a hidden entry
    // could not be shown as chosen.
    EXPECT_EQ(filter->text(), QString());
    expectChosen(NotInstalledFamily);
    expectMarked();
    const int whole = fonts()->count();

    typeFontFilter(filter, QStringLiteral("noto"));
    // The other families are DejaVu ones, so "noto" leaves just the opened family.
    ASSERT_EQ(fonts()->count(), 1);
    expectMarked();
    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_EQ(fonts()->count(), whole);
    EXPECT_EQ(whole, installed + 1);
    expectMarked();
    EXPECT_EQ(fonts()->currentEntry(), NotInstalledFamily);
}

TEST_F(FontFilesTest, dropFontFileOnTheSampleBox_opensItAndLeavesTheText) {
    TForm1& form = startShown();
    const std::string text = form.sample().text;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(DroppedFont)});
    // The address is offered as plain text too, which a text box would normally insert on a drop.
    // The sample text staying the same shows that the drop was taken as a file.
    data.setText(QUrl::fromLocalFile(DroppedFont).toString());
    // In a scrolling widget the viewport lies under the mouse and receives the drag events, so
    // they are sent there and not to the text box itself.
    QWidget* target = control<QPlainTextEdit>("Schrift")->viewport();
    const QPoint at = target->rect().center();

    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);

    EXPECT_TRUE(drop.isAccepted());
    // Both copy and move are offered, and copy must be the answer: after a move the source of the
    // drag may delete the file.
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_NE(rowOf(form, DroppedFamily), -1);
    expectChosen(DroppedFamily);
    EXPECT_EQ(form.sample().text, text);
}

TEST_F(FontFilesTest, dragOfSomethingElseThanFiles_isLeftToTheControls) {
    startShown();
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://example.org/font.ttf"))});
    QDragEnterEvent enter({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Clears the accepted state beforehand, so that it can only be set again by something handling
    // the event. A web address is no local file, and nothing here should claim it.
    enter.ignore();
    QApplication::sendEvent(fonts()->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

// A font whose family is installed: DejaVu Sans Mono calling itself DejaVu Sans.
QByteArray monoCallingItselfSans() {
    return renamedFont(contentsOf(DejaVuSansMono), QStringLiteral("DejaVu Sans"));
}

TEST_F(FontFilesTest, openFileOfAnInstalledFamily_showsTheFilesFontWhileItIsChosen) {
    TForm1& form = start();
    const QString file = inFolder(QStringLiteral("sans-that-is-mono.ttf"));
    const QByteArray font = monoCallingItselfSans();
    // Stops if the renaming gave no data, since the test would otherwise open an empty file and
    // fail for another reason.
    ASSERT_FALSE(font.isEmpty());
    ASSERT_TRUE(write(file, font));
    const int count = fonts()->count();
    const int row = rowOf(form, QStringLiteral("DejaVu Sans"));
    ASSERT_GE(row, 0);

    form.openFontFiles({file});

    // The family was in the list already, so the count stays and the existing row is selected and
    // marked.
    EXPECT_EQ(fonts()->count(), count);
    EXPECT_EQ(fonts()->currentRow(), row);
    EXPECT_TRUE(fonts()->entryIndex(row).data(Qt::ToolTipRole).toString().contains(file));
    EXPECT_EQ(form.sample().fontName, "DejaVu Sans");
    const QFontMetrics shown(control<QPlainTextEdit>("Schrift")->font());
    // In a monospaced font "i" and "W" are equally wide, in the installed DejaVu Sans they are
    // not. The widths thus tell which of two fonts with the same family name is drawn.
    EXPECT_EQ(shown.horizontalAdvance(QLatin1Char('i')), shown.horizontalAdvance(QLatin1Char('W')))
        << "the installed proportional font is shown, not the file's";

    // A second file of the family: the entry names both.
    const QString bold = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    // This font is not among those SetUp requires, so only this part is left out when it is
    // missing.
    if (QFileInfo(bold).isReadable()) {
        form.openFontFiles({bold});
        EXPECT_EQ(fonts()->count(), count);
        EXPECT_TRUE(fonts()->entryIndex(row).data(Qt::ToolTipRole).toString().contains(file));
        EXPECT_TRUE(fonts()->entryIndex(row).data(Qt::ToolTipRole).toString().contains(bold));
    }
}

// Files that are no font Qt can load: each gives a message naming it and changes nothing.
struct BadFile {
    // A file name in the test's folder when there are bytes to write, otherwise the full path to
    // open. The name of the test case is made from it as well.
    const char* name;
    std::function<QByteArray()> bytes; // written to the file; null: the name is used as it is
    // A part of the expected message, not its whole text.
    const char* message;
};

// GoogleTest finds this function by its name when it prints a parameter. Without it, failures
// would show the raw bytes of the struct.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }

QByteArray manyFacedCollection() {
    // A collection header claiming thousands of faces, all at one copy of a real font.
    constexpr quint32 Faces = 5000;
    const QByteArray font = contentsOf(DejaVuSans);
    QByteArray bytes("ttcf");
    const auto append32 = [&bytes](quint32 value) {
        // Numbers in font files are stored with the highest byte first, whatever the machine's own
        // order.
        const quint32 big = qToBigEndian(value);
        bytes.append(reinterpret_cast<const char*>(&big), 4);
    };
    append32(0x00010000);
    append32(Faces);
    // The tag, one number and the face count take 12 bytes, and the table holds 4 bytes for each
    // face. The font therefore begins at 12 + 4 * 5000 = 20012, directly after the table, and
    // every entry points there.
    const quint32 fontAt = 12 + 4 * Faces;
    for (quint32 face = 0; face < Faces; ++face)
        append32(fontAt);
    return bytes + font;
}

class BadFontFileTest : public FontFilesTest, public testing::WithParamInterface<BadFile> {};

TEST_P(BadFontFileTest, givesAMessageNamingTheFile_andChangesNothing) {
    const BadFile& bad = GetParam();
    // A known family is chosen at the start, so that a selection changed by the bad file would
    // show.
    TForm1& form = start(settingsFile("DejaVu Serif", "12"));
    const QString path = bad.bytes ? inFolder(QLatin1String(bad.name)) : QLatin1String(bad.name);
    if (bad.bytes) {
        ASSERT_TRUE(write(path, bad.bytes()));
    }
    const int count = fonts()->count();
    const int current = fonts()->currentRow();
    // Qt's own family count is compared too: a refused file must leave nothing registered, even if
    // the program's list looks right.
    const int families = static_cast<int>(QFontDatabase::families().size());

    form.openFontFiles({path});

    // One file must give exactly one message. The test stops otherwise, as the next lines read the
    // first text.
    ASSERT_EQ(services.errorTexts.size(), 1);
    EXPECT_TRUE(services.errorTexts.first().contains(path)) << services.errorTexts.first().toStdString();
    EXPECT_TRUE(services.errorTexts.first().contains(QLatin1String(bad.message)))
        << services.errorTexts.first().toStdString();
    EXPECT_EQ(fonts()->count(), count);
    EXPECT_EQ(fonts()->currentRow(), current);
    EXPECT_EQ(form.sample().fontName, "DejaVu Serif");
    EXPECT_EQ(form.flags().SettingsChanged, 0);
    EXPECT_EQ(QFontDatabase::families().size(), families);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFontFileTest,
    testing::Values(BadFile{"empty.ttf", [] { return QByteArray(); }, "is empty"},
                    BadFile{"notes.otf", [] { return QByteArray("These are my notes, not a font.\n"); },
                            "is not a font file"},
                    BadFile{"random.ttf",
                            [] {
                                QByteArray bytes(4096, '\0');
                                // The fixed seed gives the same bytes in every run, so a failure
                                // can be repeated.
                                QRandomGenerator generator(15);
                                for (char& byte : bytes)
                                    byte = static_cast<char>(generator.bounded(256));
                                return bytes;
                            },
                            "is not a font file"},
                    BadFile{"truncated.ttf", [] { return contentsOf(DejaVuSans).left(2000); }, "damaged"},
                    BadFile{"headeronly.ttf", [] { return contentsOf(DejaVuSans).left(12); }, "damaged"},
                    BadFile{"many.ttc", manyFacedCollection, "claims 5000 fonts"},
                    BadFile{"huge.ttc",
                            [] {
                                QByteArray bytes = manyFacedCollection();
                                // Overwrites the face count, which follows the tag and one number
                                // at bytes 8 to 11, with 0x7fffffff. The 5000 faces of many.ttc
                                // are refused for their number, while this count already fails as
                                // damaged.
                                bytes.replace(8, 4, QByteArray("\x7f\xff\xff\xff", 4));
                                return bytes;
                            },
                            "damaged font file (array allocation size too large)"},
                    BadFile{"/usr/share/fonts/truetype", nullptr, "is not a file"},
                    BadFile{"/no/such/font.ttf", nullptr, "does not exist"}),
    [](const testing::TestParamInfo<BadFile>& info) {
        // Test names may not contain dots or slashes, so only letters and digits are kept:
        // "/no/such/font.ttf" becomes "nosuchfontttf". The names that remain must differ from one
        // another.
        std::string name;
        for (const char character : std::string(info.param.name))
            if (std::isalnum(static_cast<unsigned char>(character)))
                name += character;
        return name;
    });

TEST_F(FontFilesTest, openSeveralFiles_addsEveryGoodOne_reportsTheBad_andChoosesTheFirstGoodOne) {
    TForm1& form = start();
    const QString bad = inFolder(QStringLiteral("bad.ttf"));
    ASSERT_TRUE(write(bad, "no font"));
    // The bad file comes first on purpose: it must neither stop the others nor be the one that
    // decides the selection. Of the two good ones the Droid font is named first and is chosen.
    form.openFontFiles({bad, DroppedFont, NotInstalledFont});
    EXPECT_EQ(services.errorTexts.size(), 1);
    EXPECT_NE(rowOf(form, NotInstalledFamily), -1);
    expectChosen(DroppedFamily);
}

// The real program's command line.
struct ProgramRun {
    // Stays -1 when the program could not be started or had to be killed, so 0 means that it ended
    // by itself with success.
    int exitCode = -1;
    QString output;
    QString errors;
    // True once the trace line of the first paint was seen, not merely when the process exists.
    bool started = false;
};

// Runs the program until it paints, ends or uses up the time allowed, then collects what it
// printed. A program showing its window would not end by itself, so it is killed as soon as the
// outcome is known.
ProgramRun runProgram(const QStringList& arguments) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets the program run without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The first paint prints a line: the window was shown.
    environment.insert(QStringLiteral("OVALITH_BENCH_TRACE"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(QDir::currentPath());
    program.start(QStringLiteral(OVALITH_PROGRAM), arguments);
    ProgramRun run;
    if (!program.waitForStarted())
        return run;
    QString output;
    // A program that never paints is given up on rather than waited for.
    const QDeadlineTimer deadline(30000);
    while (program.state() == QProcess::Running && !output.contains(QLatin1String("startup ")) &&
           !deadline.hasExpired()) {
        // Waits in short steps of 200 ms, so that the loop notices an ended process or the passed
        // deadline even when nothing is printed.
        program.waitForReadyRead(200);
        output += QString::fromLocal8Bit(program.readAllStandardOutput());
    }
    run.started = output.contains(QLatin1String("startup "));
    if (program.state() == QProcess::Running) {
        program.kill();
        // The process has to be gone before the QProcess object is destroyed at the end of this
        // function.
        program.waitForFinished();
    } else {
        run.exitCode = program.exitCode();
    }
    // Adds what arrived after the loop's last read. For --help and --version, which end quickly,
    // this can be the whole text.
    run.output = output + QString::fromLocal8Bit(program.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

TEST_F(FontFilesTest, commandLine_helpAndVersionPrintAndExit) {
    const ProgramRun help = runProgram({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    // No trace line was printed, so the help was given without showing a window.
    EXPECT_FALSE(help.started);
    EXPECT_TRUE(help.output.startsWith(QLatin1String("Usage: ovalith"))) << help.output.toStdString();
    EXPECT_TRUE(help.output.contains(QLatin1String("--version")));
    const ProgramRun version = runProgram({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // The whole output is compared, line end included, so nothing else may be printed along with
    // the version.
    EXPECT_EQ(version.output, QStringLiteral("Ovalith 2.0\n"));
}

TEST_F(FontFilesTest, commandLine_argumentThatIsNoFile_isNamedOnStandardErrorAndTheProgramStarts) {
    // Neither a missing file nor an unknown option keeps the window from opening. Both are named
    // on standard error, and run.started shows that the program went on to its first paint.
    const ProgramRun run = runProgram({QStringLiteral("/no/such/font.ttf"), QStringLiteral("--frobnicate")});
    EXPECT_TRUE(run.started) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QLatin1String("ovalith: \"/no/such/font.ttf\" does not exist")))
        << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QLatin1String("--frobnicate")));
}


// An opened family joins what the filter's coverage words find once the index has read it again.
TEST_F(FontFilesTest, openFile_joinsTheCoverageIndex_andIsOpenedFindsOnlyIt) {
    TForm1& form = startShown();
    auto* filter = control<QLineEdit>("FontFilter");
    auto* loader = form.findChild<ovalith::platform::CoverageLoader*>();
    ASSERT_NE(loader, nullptr);
    const auto waitForIndex = [&] {
        // The spy exists before the index is looked at, so a signal sent from then on is recorded.
        // If the index is already there, no wait is made, because the signal might not come again
        // and the wait would run out.
        QSignalSpy ready(loader, &ovalith::platform::CoverageLoader::ready);
        if (!loader->index()) {
            ASSERT_TRUE(ready.wait(10000));
        }
    };
    // Sets the filter and reads the rows at once, without waiting. Coverage words need the index
    // for their answer, so waitForIndex() has to come before the first use and again after a file
    // is opened.
    const auto shown = [&](const QString& words) {
        filter->setText(words);
        QStringList entries;
        for (int row = 0; row < fonts()->count(); ++row)
            entries.append(entryText(row));
        return entries;
    };
    loader->request();
    waitForIndex();
    EXPECT_EQ(shown(QStringLiteral("is:mono")), QStringList{QStringLiteral("DejaVu Sans Mono")});
    filter->clear();

    form.openFontFiles({NotInstalledFont});
    // This waits only if opening the file has left the loader without an index. The new answer
    // below depends on that: an index from before the opening would not know Noto Mono.
    waitForIndex();
    EXPECT_EQ(shown(QStringLiteral("is:mono")),
              (QStringList{QStringLiteral("DejaVu Sans Mono"), NotInstalledFamily}));
    // The DejaVu families were not opened from a file, so this word finds the one family that was,
    // although is:mono finds DejaVu Sans Mono beside it.
    EXPECT_EQ(shown(QStringLiteral("is:opened")), QStringList{NotInstalledFamily});
}

} // namespace

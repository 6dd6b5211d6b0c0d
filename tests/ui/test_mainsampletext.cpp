/*
 * Checks how much typed and pasted input the sample text box accepts and where it breaks its
 * lines. The limit cases replay a list of input steps on a box that starts with a given number of
 * letters, then compare the stored text, in which a line break is CR LF. The wrapping tests
 * compare the line starts of a shown text with those that lineStarts finds for the same text, font
 * and width in an expected wrap mode. That mode follows from the text: a run of more than 200
 * characters without a place to break makes the whole text break anywhere.
 */
#include "test_mainfixture.h"
#include "test_textlines.h"

#include "model/textencoding.h"
#include "ui/widgets/limitedtextedit.h"
#include "ui/widgets/sampletext.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <string>
#include <vector>

namespace {

// One thing the user does in the sample text box, a number of times.
struct InputStep {
    // Decides which fields count: Key uses key and modifiers, TypeText sends text along with an
    // unknown key, and Paste uses text alone. The repeat count applies to all three.
    enum Kind { Key, TypeText, Paste } kind;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = {};
    QString text;
    int times = 1;
};

// The count comes before the modifiers, so a single press with Shift has to spell out the 1.
InputStep press(Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = {}) {
    return {InputStep::Key, key, modifiers, {}, times};
}

// A key whose text is not one a key code stands for, as a keyboard layout or a tool may send.
InputStep type(const QString& text, int times = 1) {
    return {InputStep::TypeText, Qt::Key_unknown, {}, text, times};
}

InputStep paste(const QString& text) { return {InputStep::Paste, Qt::Key_unknown, {}, text, 1}; }

QString repeated(const QString& text, int times) { return text.repeated(times); }

// A count of zero or less gives an empty string. The result's length is the product: CR LF
// repeated 200 times is 400 characters.
std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// A stored line break is these two characters, so it uses up two of the 500 places.
const std::string CrLf = "\r\n";
// This and the next constant are U+2028 and U+2029, each a single UTF-16 unit. When pasted they
// still cost two places, as they are stored as CR LF.
const QString LineSeparator = QString(QChar::LineSeparator);
const QString ParagraphSeparator = QString(QChar::ParagraphSeparator);
// U+1F600, one character outside the basic plane: two UTF-16 units, four UTF-8 bytes.
const QString Smiley = QString::fromUtf8("\xF0\x9F\x98\x80");

// One limit test: the text at the start, the input and the text that has to be stored at the end.
// The name also serves as the test's suffix, so it must be unique and free of blanks.
struct LimitCase {
    const char* name;
    // The sample text the window starts with: this many "a", the cursor after them.
    int startLength;
    std::vector<InputStep> steps;
    // Holds UTF-8, so its size in bytes can exceed the limit: 499 letters and one smiley are 500
    // characters but 503 bytes.
    std::string expected;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// The cast would turn a negative count into a huge size, so callers must pass zero or more.
std::string as(int count) { return std::string(static_cast<std::size_t>(count), 'a'); }

class SampleTextLimit : public MainWindowTest, public testing::WithParamInterface<LimitCase> {};

} // namespace

TEST_P(SampleTextLimit, typingAndPastingStopAt500StoredCharacters) {
    const LimitCase& c = GetParam();
    TForm1& form = startShown(settingsFile("Default", "8", as(c.startLength)));
    // Makes sure that the starting text has arrived whole, as the room left for the steps is
    // worked out from its length.
    ASSERT_EQ(form.sample().text, as(c.startLength));
    Schrift(form)->setFocus();
    Schrift(form)->moveCursor(QTextCursor::End);
    for (const InputStep& step : c.steps) {
        for (int i = 0; i < step.times; ++i) {
            switch (step.kind) {
            case InputStep::Key:
                QTest::keyClick(Schrift(form), step.key, step.modifiers);
                break;
            case InputStep::TypeText:
                // keyClick would derive the text from the key code. This call carries its own text
                // in one event, so a character made of two UTF-16 units reaches the box in one
                // piece.
                QTest::sendKeyEvent(QTest::Click, Schrift(form), step.key, step.text, step.modifiers);
                break;
            case InputStep::Paste:
                QApplication::clipboard()->setText(step.text);
                // Pasting goes through the shortcut, so the box's key handling is tested along
                // with the insertion.
                QTest::keyClick(Schrift(form), Qt::Key_V, Qt::ControlModifier);
                break;
            }
        }
    }
    // Refused input must leave the selection's text in place too. With one of 500 letters
    // selected, a line break would make 499 + 2 = 501 characters, so all 500 letters have to
    // remain.
    EXPECT_EQ(form.sample().text, c.expected);
    // The box counts what the sample stores.
    EXPECT_EQ(static_cast<std::size_t>(Schrift(form)->textLength()),
              ovalith::characterCount(form.sample().text));
}

// In the first case 200 breaks take 400 places, so 100 of the 400 letters fit. Of 400 pasted
// breaks 250 fit, in whatever form they come. The mixed paste after 492 letters reaches 499 with
// "d"; the next break needs two places, so the paste ends there and "e" is dropped, although it
// alone would fit. The paste with all kinds of breaks adds nine digits and five breaks to 480
// letters, which makes 499, so nothing is cut.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, SampleTextLimit,
    testing::Values(
        // Shift+Enter puts in a line separator, stored as CR LF like Enter's paragraph break.
        LimitCase{"shiftEnterThenLetters",
                  0,
                  {press(Qt::Key_Return, 200, Qt::ShiftModifier), press(Qt::Key_A, 400)},
                  repeated(CrLf, 200) + as(100)},
        LimitCase{"shiftEnterIntoTheLastPlace", 499, {press(Qt::Key_Return, 1, Qt::ShiftModifier)}, as(499)},
        LimitCase{"shiftEnterIntoTheLastTwoPlaces",
                  498,
                  {press(Qt::Key_Return, 1, Qt::ShiftModifier), press(Qt::Key_A)},
                  as(498) + CrLf},
        LimitCase{"enterReplacingTwoSelectedLetters",
                  500,
                  {press(Qt::Key_Left, 2, Qt::ShiftModifier), press(Qt::Key_Return), press(Qt::Key_A)},
                  as(498) + CrLf},
        LimitCase{"enterReplacingOneSelectedLetter",
                  500,
                  {press(Qt::Key_Left, 1, Qt::ShiftModifier), press(Qt::Key_Enter)},
                  as(500)},
        // A pasted break in any form becomes a break of the box, stored as CR LF.
        LimitCase{"pastedLoneCrs", 0, {paste(repeated(QStringLiteral("\r"), 400))}, repeated(CrLf, 250)},
        LimitCase{"pastedCrLfs", 0, {paste(repeated(QStringLiteral("\r\n"), 400))}, repeated(CrLf, 250)},
        LimitCase{"pastedLfs", 0, {paste(repeated(QStringLiteral("\n"), 400))}, repeated(CrLf, 250)},
        LimitCase{"pastedLineSeparators", 0, {paste(repeated(LineSeparator, 400))}, repeated(CrLf, 250)},
        LimitCase{
            "pastedParagraphSeparators", 0, {paste(repeated(ParagraphSeparator, 400))}, repeated(CrLf, 250)},
        LimitCase{"pastedFrameMarks", 0, {paste(repeated(QString(QChar(0xFDD0)), 400))}, repeated(CrLf, 250)},
        LimitCase{"pastedMixedBreaksStopBeforeOneThatDoesNotFit",
                  492,
                  {paste(QStringLiteral("b\r\nc\rd\ne"))},
                  as(492) + "b\r\nc\r\nd"},
        LimitCase{"pastedCrLfIntoTheLastTwoPlaces", 498, {paste(QStringLiteral("\r\nx"))}, as(498) + CrLf},
        LimitCase{"pastedLoneCrIntoTheLastPlace", 499, {paste(QStringLiteral("\rx"))}, as(499)},
        LimitCase{"pastedMixedAllKinds",
                  480,
                  {paste(QStringLiteral("1\r2\r\n3\n4") + LineSeparator + QStringLiteral("5") +
                         ParagraphSeparator + QStringLiteral("6789"))},
                  as(480) + "1\r\n2\r\n3\r\n4\r\n5\r\n6789"},
        // A character outside the basic plane is one character, and is never cut in half.
        LimitCase{"typedCharacterOutsideTheBasicPlane", 499, {type(Smiley, 2)}, as(499) + Smiley.toStdString()},
        LimitCase{"pastedCharactersOutsideTheBasicPlane",
                  498,
                  {paste(repeated(Smiley, 3))},
                  as(498) + repeated(Smiley, 2).toStdString()}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

namespace {

// A text and the wrap mode whose lines the box has to show for it.
struct WrapCase {
    const char* name;
    // Has to be a single paragraph, as the test looks at the first block alone, and long enough to
    // fill more than two lines.
    std::string text;
    // The wrapping whose lines the box shows; a box wraps at word boundaries, a word too long for a
    // line anywhere.
    QTextOption::WrapMode shownAs;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class SampleWrapping : public MainWindowTest, public testing::WithParamInterface<WrapCase> {};

// Ends with a blank, so repeating it or adding a word after it does not join two words into a
// longer run.
const std::string Prose =
    "The quick brown fox jumps over the lazy dog, and Franz jagt im komplett verwahrlosten Taxi "
    "quer durch Bayern. ";

} // namespace

TEST_P(SampleWrapping, linesBreakAsTheBoxHasAlwaysBrokenThem) {
    const WrapCase& c = GetParam();
    TForm1& form = startShown(settingsFile("Default", "12", c.text));
    // The layout belongs to the document, so the pointer must not be kept across a change of the
    // text.
    const QTextLayout* shown = Schrift(form)->document()->firstBlock().layout();
    // With just a line or two, different wrap modes could give the same line starts and the
    // comparison would prove little.
    ASSERT_GT(shown->lineCount(), 2);
    // Font, width and text options come from the box itself, so the result does not depend on the
    // window's size or the fonts installed. The wrap mode is the one thing that the case
    // prescribes.
    const QList<int> expected =
        lineStarts(QString::fromStdString(c.text), Schrift(form)->font(), shown->lineAt(0).width(),
                   Schrift(form)->document()->defaultTextOption(), c.shownAs);
    EXPECT_EQ(lineStarts(*shown), expected);
}

// The word of 200 letters is exactly at the limit, so it keeps the wrapping at words. The text of
// 5000 letters has no word boundary at all, so breaking at words or anywhere gives the same lines.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, SampleWrapping,
    testing::Values(WrapCase{"ordinaryWords", repeated(Prose, 5), QTextOption::WrapAtWordBoundaryOrAnywhere},
                    // A word too long for a line starts a line of its own and breaks where the line ends.
                    WrapCase{"wordLongerThanALine", Prose + std::string(200, 'm') + " " + Prose,
                             QTextOption::WrapAtWordBoundaryOrAnywhere},
                    WrapCase{"unbrokenRunOfThousands", std::string(5000, 'x'),
                             QTextOption::WrapAtWordBoundaryOrAnywhere},
                    // Beside a run of thousands the other words break anywhere too.
                    WrapCase{"wordsBesideARunOfThousands", Prose + std::string(5000, 'x') + " " + Prose,
                             QTextOption::WrapAnywhere}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ordinaryTextLoadedAfterALongRun_wrapsAtWordBoundariesAgain) {
    // The window starts with a run of 5000, which sets breaking anywhere. Without that state there
    // would be nothing for the loaded text to undo.
    TForm1& form = startShown(settingsFile("Default", "12", std::string(5000, 'x') + " " + Prose));
    // settingsFile returns the contents, not a path, so they are written to a file below for the
    // window to load.
    const std::string file = settingsFile("Default", "12", repeated(Prose, 5));
    QFile loaded(inFolder(QStringLiteral("ordinary.ovt")));
    ASSERT_TRUE(loaded.open(QIODevice::WriteOnly));
    loaded.write(file.data(), static_cast<qint64>(file.size()));
    // Closing writes out what is still buffered; the window could otherwise read an incomplete
    // file.
    loaded.close();
    // The file name has to be waiting as an answer before the shortcut asks for one.
    services.fileAnswers = {loaded.fileName()};
    QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);

    // Stops here if the load did not happen, since the line starts would then be compared with
    // those of the wrong text.
    ASSERT_EQ(form.sample().text, repeated(Prose, 5));
    const QTextLayout* shown = Schrift(form)->document()->firstBlock().layout();
    EXPECT_EQ(lineStarts(*shown),
              lineStarts(QString::fromStdString(repeated(Prose, 5)), Schrift(form)->font(),
                         shown->lineAt(0).width(), Schrift(form)->document()->defaultTextOption(),
                         QTextOption::WrapAtWordBoundaryOrAnywhere));
}

// The wrapping follows each change: deleting the long run, or typing the character that makes a
// run too long, decides it anew.
TEST_F(MainWindowTest, longRunDeletedOrTyped_wrappingFollowsTheText) {
    const std::string run(5000, 'x');
    TForm1& form = startShown(settingsFile("Default", "12", Prose + run + " " + Prose));
    // The long run has to be in force first, or the change checked after the deletion would show
    // nothing.
    ASSERT_EQ(Schrift(form)->wordWrapMode(), QTextOption::WrapAnywhere);
    Schrift(form)->setFocus();
    QTextCursor cursor = Schrift(form)->textCursor();
    // Cursor positions count UTF-16 units and the string's size counts bytes. The two agree here
    // because the text is plain ASCII.
    cursor.setPosition(static_cast<int>(Prose.size()));
    // The extra 1 takes in the blank after the run. Prose ends with a blank of its own, so what
    // remains is exactly Prose twice.
    cursor.setPosition(static_cast<int>(Prose.size() + run.size() + 1), QTextCursor::KeepAnchor);
    Schrift(form)->setTextCursor(cursor);
    QTest::keyClick(Schrift(form), Qt::Key_Delete);

    ASSERT_EQ(form.sample().text, Prose + Prose);
    EXPECT_EQ(Schrift(form)->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Fetched after the deletion, so that it describes the lines of the shortened text.
    const QTextLayout* shown = Schrift(form)->document()->firstBlock().layout();
    ASSERT_GT(shown->lineCount(), 1);
    EXPECT_EQ(lineStarts(*shown),
              lineStarts(QString::fromStdString(Prose + Prose), Schrift(form)->font(), shown->lineAt(0).width(),
                         Schrift(form)->document()->defaultTextOption(),
                         QTextOption::WrapAtWordBoundaryOrAnywhere));

    // A run of 200 typed after the text wraps as words do until its 201st character.
    QTest::keyClick(Schrift(form), Qt::Key_End, Qt::ControlModifier);
    // The text ends with a blank, so these letters form a run of their own, exactly 200 long.
    QTest::keyClicks(Schrift(form), QString(200, QLatin1Char('m')));
    EXPECT_EQ(Schrift(form)->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTest::keyClicks(Schrift(form), QStringLiteral("m"));
    EXPECT_EQ(Schrift(form)->wordWrapMode(), QTextOption::WrapAnywhere);
    // Back at 200 the wrapping returns to words, so the mode depends on the present text and not
    // on what was typed before.
    QTest::keyClick(Schrift(form), Qt::Key_Backspace);
    EXPECT_EQ(Schrift(form)->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

// Tests the decision by itself, without a window, at the limit and for the characters that end or
// extend a run.
TEST(SampleWrapMode, breaksAnywhereOnlyWithARunLongerThanTwoHundred) {
    const QString run = QString(200, QLatin1Char('a'));
    // A run may be 200 long but not 201. The hyphen closes a run of 199 + 1 = 200 and the next 200
    // letters start anew, so neither is too long. A no-break space allows no break, so it joins
    // its neighbours into 200 + 1 + 200 = 401. The 300 blanks after a run add nothing to its
    // length.
    const struct {
        const char* name;
        QString text;
        QTextOption::WrapMode wrapping;
    } cases[] = {
        {"empty", QString(), QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"runOf200", QStringLiteral("word ") + run + QStringLiteral(" word"),
         QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"runOf201", QStringLiteral("word ") + run + QStringLiteral("a word"), QTextOption::WrapAnywhere},
        {"blanksAfterARunDoNotCount", run + QString(300, QLatin1Char(' ')) + QStringLiteral("word"),
         QTextOption::WrapAtWordBoundaryOrAnywhere},
        // The hyphen belongs to the run before it.
        {"hyphenBreaksARun", run.first(199) + QStringLiteral("-") + run,
         QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"noBreakSpaceJoinsARun", run + QChar(0x00A0) + run, QTextOption::WrapAnywhere},
        {"lineBreaksEndARun", run + QStringLiteral("\n") + run, QTextOption::WrapAtWordBoundaryOrAnywhere},
    };
    // EXPECT lets the loop go on after a failure, and the name tells which row it was.
    for (const auto& c : cases)
        EXPECT_EQ(ovalith::ui::wrapModeFor(c.text), c.wrapping) << c.name;
}

// A memo shows an exported sample in the same wrapping as the sample box.
TEST_F(MainWindowTest, exportOfTextsWithAndWithoutALongRun_wrapsTheMemoAsTheSample) {
    // The two texts lead to different wrap modes, so a memo with one fixed mode would fail one of
    // them.
    const struct {
        const char* name;
        std::string text;
        QTextOption::WrapMode shownAs;
    } cases[] = {
        {"wordsBesideARunOfThousands", Prose + std::string(5000, 'x') + " " + Prose, QTextOption::WrapAnywhere},
        {"ordinaryWords", repeated(Prose, 5), QTextOption::WrapAtWordBoundaryOrAnywhere}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startShown(settingsFile("Default", "12", c.text));
        QTest::mouseClick(control<QPushButton>("BCE1"), Qt::LeftButton);
        // Looked up after the click, as the export is what shows the memo.
        auto* memo = control<QPlainTextEdit>("Rem1");
        // Waits until the memo's window is on screen, so that the line count and width are read
        // from a memo that is shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(memo->window()));
        const QTextLayout* shown = memo->document()->firstBlock().layout();
        ASSERT_GT(shown->lineCount(), 2);
        // The memo's own font and width are used, as they need not equal those of the sample box.
        // What has to match is the way lines are broken.
        EXPECT_EQ(lineStarts(*shown),
                  lineStarts(QString::fromStdString(c.text), memo->font(), shown->lineAt(0).width(),
                             memo->document()->defaultTextOption(), c.shownAs));
    }
}

/*
 * Feeds settings files with exact bytes to readSettingsFile and checks what reaches the receiver.
 * Small files go to a recorder that logs the calls, which shows the order of delivery and where a
 * faulty line stops it. Large, mostly empty files go to a real Sample through SampleApplier, to
 * pin down the size bound and the rule that a file past it changes nothing. The files are made in
 * a TempFolder that lives as long as the test body.
 */
#include "model/errors.h"
#include "model/settingsfile.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace ovalith;

namespace {

// Records each value in the order the reader delivers it.
class RecordingReceiver : public SampleReceiver {
public:
    // The word before each value names the method called, so a value delivered to the wrong one
    // fails the comparison; colours appear in decimal, clRed as 255.
    std::vector<std::string> calls;
    void applyFontName(const std::string& name) override { calls.push_back("font " + name); }
    void applySize(std::int32_t points) override { calls.push_back("size " + std::to_string(points)); }
    void applyTextColor(ColorValue c) override { calls.push_back("text " + std::to_string(c)); }
    void applyBackgroundColor(ColorValue c) override { calls.push_back("back " + std::to_string(c)); }
    void applyText(const std::string& text) override { calls.push_back("sample " + text); }
};

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> applied;
    std::string error; // empty: no error
};

// GoogleTest finds this overload through the argument's type and prints the case name where it
// would otherwise dump the struct's bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadSettings : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadSettings, appliesEachValueUntilTheFirstFault) {
    const ReadCase& c = GetParam();
    TempFolder folder;
    RecordingReceiver receiver;
    std::string error;
    try {
        EXPECT_TRUE(readSettingsFile(folder.write("s.ovt", c.bytes), receiver));
    } catch (const std::runtime_error& e) {
        // Stays empty when nothing is thrown, so a single comparison covers good and faulty files.
        // Calls made before the throw remain in the receiver and are checked as well.
        error = e.what();
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(receiver.calls, c.applied);
}

// A lone LF does not end a line, so this whole string is read as the font name and the size line
// after it is empty.
const std::string lfOnly = "A very long font name indeed\n12\nclRed\nclWhite\ntext\n";

// Some expectations follow from byte counts. $00FF8000 is 16744448 in decimal. In the Windows-1252
// case, byte E9 is not valid UTF-8 there and arrives as C3 A9, and 80 as E2 82 AC. Quoted lines
// are cut to 200 bytes: 199 x's plus a two-byte character make 201, and a cut at 200 would split
// that character, so only the x's stay. The literal after \x1A is split because the compiler would
// take the "a" and "f" of "after" as more hex digits.
INSTANTIATE_TEST_SUITE_P(Cases, ReadSettings, testing::Values(
    ReadCase{"defaults", "System\r\n8\r\nclBlack\r\nclWhite\r\nEnter text\r\n",
             {"font System", "size 8", "text 0", "back 16777215", "sample Enter text"}, ""},
    ReadCase{"multiLineTextKeepsBreaks", "Arial\r\n12\r\nclred\r\n$00FF8000\r\nHello\r\nWorld\r\n",
             {"font Arial", "size 12", "text 255", "back 16744448", "sample Hello\r\nWorld"}, ""},
    ReadCase{"leadingBlankSize", "F\r\n 12\r\n255\r\nclInfoBk\r\nx",
             {"font F", "size 12", "text 255", "back " + std::to_string(clInfoBk), "sample x"}, ""},
    ReadCase{"trailingBlankSize", "F\r\n12 \r\nclRed\r\nclRed\r\nx\r\n", {"font F"},
             "'12 ' ist kein gültiger Integerwert"},
    ReadCase{"onlyThreeLines", "F\r\n9\r\nclRed\r\n", {"font F", "size 9", "text 255"},
             "'' ist kein gültiger Integerwert"},
    ReadCase{"leadingBlankColourName", "F\r\n9\r\n clRed\r\n", {"font F", "size 9"},
             "' clRed' ist kein gültiger Integerwert"},
    ReadCase{"byte26EndsTheFile", std::string("F\r\n9\r\nclRed\r\nclRed\r\n\x1A" "after\r\n"),
             {"font F", "size 9", "text 255", "back 255", "sample "}, ""},
    ReadCase{"lfOnlyIsOneLongLine", lfOnly, {"font " + lfOnly}, "'' ist kein gültiger Integerwert"},
    ReadCase{"loneCrEndsALine", "F\r9\rclRed\rclRed\rtext\r",
             {"font F", "size 9", "text 255", "back 255", "sample text"}, ""},
    ReadCase{"emptyTextLine", "F\r\n9\r\nclRed\r\nclRed\r\n\r\n",
             {"font F", "size 9", "text 255", "back 255", "sample "}, ""},
    ReadCase{"windows1252", "Caf\xE9\r\n9\r\nclRed\r\nclRed\r\nGr\xFC\xDF\x65 \x80\r\n",
             {"font Caf\xC3\xA9", "size 9", "text 255", "back 255", "sample Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC"}, ""},
    ReadCase{"emptyFile", "", {"font "}, "'' ist kein gültiger Integerwert"},
    ReadCase{"longSizeLineIsQuotedCut", "F\r\n" + std::string(201, '7') + "x\r\n", {"font F"},
             "'" + std::string(200, '7') + "\u2026' ist kein gültiger Integerwert"},
    ReadCase{"cutKeepsWholeCharacters", "F\r\n9\r\n" + std::string(199, 'x') + "\xC3\xA9\r\n",
             {"font F", "size 9"}, "'" + std::string(199, 'x') + "\u2026' ist kein gültiger Integerwert"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ReadSettings, notOpenableIsSilentAndAppliesNothing) {
    TempFolder folder;
    mkfifo(folder.file("pipe").c_str(), 0600);
    // Opening a pipe for reading normally waits for a writer, and none comes here, so a reader
    // that blocks would hang the test.
    for (const std::string& path : {folder.file("missing.ovt"), folder.path().string(), folder.file("pipe")}) {
        RecordingReceiver receiver;
        EXPECT_FALSE(readSettingsFile(path, receiver)) << path;
        EXPECT_TRUE(receiver.calls.empty()) << path;
    }
}

TEST(ReadSettings, longFontNameIsCutTo31CharactersWhenApplied) {
    TempFolder folder;
    std::string name;
    for (int i = 0; i < 40; ++i)
        name += "\xC3\xA9";
    Sample sample;
    SampleApplier applier(sample);
    EXPECT_TRUE(readSettingsFile(folder.write("s", name + "\r\n8\r\nclRed\r\nclRed\r\nt\r\n"), applier));
    // Each character takes two bytes in UTF-8, so 31 of the 40 are 62 bytes. The limit counts
    // characters and is applied on the receiving side: the recorder above gets a longer name
    // uncut.
    EXPECT_EQ(sample.fontName, name.substr(0, 62));
}

// A file of head, then zero bytes up to length, then tail; the zeros take no room on disk.
std::string sparseFile(const TempFolder& folder, const std::string& head, off_t length,
                       const std::string& tail) {
    const std::string path = folder.write("big.ovt", head);
    const int fd = open(path.c_str(), O_WRONLY);
    // Growing the file this way leaves a hole that reads as zeros. The length must not be below
    // the head's size, or the head would be cut; the tail then starts at exactly that offset.
    EXPECT_EQ(ftruncate(fd, length), 0);
    EXPECT_EQ(pwrite(fd, tail.data(), tail.size(), length), static_cast<ssize_t>(tail.size()));
    close(fd);
    return path;
}

struct BoundCase {
    const char* name;
    std::string head;
    off_t length;
    std::string tail;
    std::size_t textLength; // npos: the file is refused and nothing applied
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class ReadLargeSettings : public testing::TestWithParam<BoundCase> {};

// Four complete lines of 20 bytes in all, so whatever follows belongs to the text.
const std::string header = "F\r\n9\r\nclRed\r\nclRed\r\n";
constexpr off_t Bound = static_cast<off_t>(MaxSettingsFileBytes);
constexpr off_t GiB = off_t{1} << 30;
constexpr std::size_t Refused = std::string::npos;

TEST_P(ReadLargeSettings, takesUpToTheBoundAndRefusesTheWholeFilePastIt) {
    const BoundCase& c = GetParam();
    TempFolder folder;
    Sample sample;
    SampleApplier applier(sample);
    const std::string path = sparseFile(folder, c.head, c.length, c.tail);
    if (c.textLength == Refused) {
        try {
            readSettingsFile(path, applier);
            ADD_FAILURE() << "read without an error";
        } catch (const InOutError& error) {
            EXPECT_EQ(error.code(), InOutError::FileTooLarge);
            EXPECT_STREQ(error.what(), "Datei zu groß");
        }
        // The font name stands at the very start of the file, so finding the default here shows
        // that the size was judged before the first value was applied.
        EXPECT_EQ(sample.fontName, Sample().fontName);
        EXPECT_EQ(sample.size, Sample().size);
        EXPECT_EQ(sample.text, Sample().text);
    } else {
        EXPECT_TRUE(readSettingsFile(path, applier));
        EXPECT_EQ(sample.size, 9);
        EXPECT_EQ(sample.text.size(), c.textLength);
    }
}

// What counts is the bytes before byte 26, not the size on disk. With the mark at offset Bound the
// file is five bytes over, yet it is read and the text has Bound minus 20 bytes; with the mark
// after "text", a gibibyte file yields 4. Without a mark, one byte over is enough for refusal,
// even when the excess sits in the size line.
INSTANTIATE_TEST_SUITE_P(Cases, ReadLargeSettings, testing::Values(
    BoundCase{"fillsTheBound", header, Bound, "", static_cast<std::size_t>(Bound) - header.size()},
    BoundCase{"oneByteOver", header, Bound + 1, "", Refused},
    BoundCase{"gibibyteText", header, GiB, "", Refused},
    BoundCase{"gibibyteSizeLine", "F\r\n", GiB, "", Refused},
    BoundCase{"byte26AtTheBound", header, Bound, "\x1A" "more", static_cast<std::size_t>(Bound) - header.size()},
    BoundCase{"byte26BeforeAGibibyte", header + "text\x1A", GiB, "", 4}),
    [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

} // namespace

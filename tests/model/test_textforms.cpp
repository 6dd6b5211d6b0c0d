/*
 * Checks the model's text conversions against fixed expectations: integers and colours read from
 * and written to text, text split into lines, file bytes decoded to UTF-8, names cut by
 * characters, and errno values turned into error codes with German messages. The integer cases run
 * through one parameterized test, where a missing expected value selects the branch that wants an
 * exception; the other tests call the functions directly. No test leaves state for another, so
 * their order does not matter. Messages are compared in full, so a changed wording in the model
 * has to be changed here too.
 */
#include "model/colorform.h"
#include "model/errors.h"
#include "model/integerform.h"
#include "model/linereader.h"
#include "model/textencoding.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iconv.h>
#include <optional>
#include <vector>

using namespace ovalith;

namespace {

struct IntegerCase {
    std::string line;
    std::optional<std::int32_t> value; // nullopt: conversion error
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IntegerCase. Without it a failing case is shown as raw bytes.
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class IntegerForm : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerForm, parsesOrRejectsWholeLine) {
    const IntegerCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(parseInteger(c.line), *c.value) << '"' << c.line << '"';
    } else {
        try {
            // FAIL is reached only if nothing was thrown. An exception of another type passes the
            // handler by and fails the test as well.
            parseInteger(c.line);
            FAIL() << "accepted \"" << c.line << '"';
        } catch (const ConversionError& error) {
            // The whole line, a NUL in it too.
            EXPECT_EQ(error.message(), "'" + c.line + "' ist kein gültiger Integerwert");
        }
    }
}

// Hex digits fill 32 bits as two's complement: $FFFFFFFF is -1 and $80000000 is INT32_MIN, while
// $100000000 needs a 33rd bit and is refused. Leading zeros do not count towards that. Decimal
// input ends at the signed range, so 2147483648 is refused. Spaces may stand in front but not
// behind, and a sign does not go with a hex prefix. The last case is built from single characters
// because a string made from a literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(Cases, IntegerForm, testing::Values(
    IntegerCase{"12", 12}, IntegerCase{" 12", 12}, IntegerCase{"   -7", -7}, IntegerCase{"+5", 5},
    IntegerCase{"0", 0}, IntegerCase{"007", 7}, IntegerCase{"2147483647", 2147483647},
    IntegerCase{"-2147483648", INT32_MIN}, IntegerCase{"$FF", 255}, IntegerCase{"x1f", 31},
    IntegerCase{"X1F", 31}, IntegerCase{"0x10", 16}, IntegerCase{"0X10", 16}, IntegerCase{"$FFFFFFFF", -1},
    IntegerCase{"$80000000", INT32_MIN}, IntegerCase{"$000000000FF", 255}, IntegerCase{"$1FFFFFFF", 0x1FFFFFFF},
    IntegerCase{"12 ", std::nullopt}, IntegerCase{"", std::nullopt}, IntegerCase{"   ", std::nullopt},
    IntegerCase{"-", std::nullopt}, IntegerCase{"+", std::nullopt}, IntegerCase{"$", std::nullopt},
    IntegerCase{"0x", std::nullopt}, IntegerCase{"-$FF", std::nullopt}, IntegerCase{"+0x1", std::nullopt},
    IntegerCase{"\t12", std::nullopt}, IntegerCase{"2147483648", std::nullopt},
    IntegerCase{"-2147483649", std::nullopt}, IntegerCase{"99999999999999999999", std::nullopt},
    IntegerCase{"$100000000", std::nullopt}, IntegerCase{"$FG", std::nullopt}, IntegerCase{"1e3", std::nullopt},
    IntegerCase{"--1", std::nullopt}, IntegerCase{"0x-1", std::nullopt}, IntegerCase{"12\n", std::nullopt},
    IntegerCase{std::string{'1', '\0', '2'}, std::nullopt}));

TEST(ColorForm, writesNameWhereOneMatchesElseEightHexDigits) {
    // Red is the lowest byte, so 0xFF alone is clRed.
    EXPECT_EQ(formatColor(0x000000FF), "clRed");
    EXPECT_EQ(formatColor(0x000080FF), "$000080FF");
    EXPECT_EQ(formatColor(0x00FF8000), "$00FF8000");
    EXPECT_EQ(formatColor(-1), "$FFFFFFFF");
    EXPECT_EQ(formatColor(clInfoBk), "clInfoBk");
    EXPECT_EQ(formatColor(clNone), "clNone");
    // 25 is 0x19, here below a set top bit. No name matches this value, so the digits are written.
    EXPECT_EQ(formatColor(systemColor(25)), "$80000019");
}

TEST(ColorForm, readsNamesInAnyAsciiCaseThenIntegers) {
    EXPECT_EQ(parseColor("clRed"), clRed);
    EXPECT_EQ(parseColor("clred"), clRed);
    EXPECT_EQ(parseColor("CL3DDKSHADOW"), systemColor(21));
    EXPECT_EQ(parseColor("$00FF8000"), 0x00FF8000);
    EXPECT_EQ(parseColor("255"), 255);
    // parseInteger skips a leading space, but a name with one is still refused.
    EXPECT_THROW(parseColor(" clRed"), ConversionError);
    EXPECT_THROW(parseColor("clRed "), ConversionError);
    EXPECT_THROW(parseColor("cl\xC3\xA9Red"), ConversionError);
}

TEST(ColorForm, namedColorsRoundTripInLookupOrder) {
    EXPECT_EQ(namedColors.front().name, "clBlack");
    EXPECT_EQ(namedColors[16].name, "clScrollBar");
    EXPECT_EQ(namedColors[40].value, clInfoBk);
    EXPECT_EQ(namedColors.back().name, "clNone");
    // Values are compared, not names, so two names for one value would still pass.
    for (const NamedColor& color : namedColors)
        EXPECT_EQ(parseColor(formatColor(color.value)), color.value) << color.name;
}

TEST(LineReader, endsLinesAtCrLfOrLoneCrOnly) {
    // A lone LF stays inside its line, and the two CR LF pairs in a row give an empty line between
    // them.
    LineReader lines("one\r\ntwo\rthree\nstill three\r\n\r\nlast");
    std::vector<std::string> got;
    while (!lines.atEnd())
        got.emplace_back(lines.readLine());
    EXPECT_EQ(got, (std::vector<std::string>{"one", "two", "three\nstill three", "", "last"}));
    // Reading on at the end gives an empty line instead of an error.
    EXPECT_EQ(lines.readLine(), "");
}

TEST(LineReader, stopsAtByte26) {
    // The literal is split after \x1A because the c would otherwise be read as a further hex
    // digit.
    LineReader lines(std::string_view("a\r\nb\x1A" "c\r\nd", 8));
    EXPECT_EQ(lines.readLine(), "a");
    EXPECT_EQ(lines.readLine(), "b");
    EXPECT_TRUE(lines.atEnd());
}

TEST(TextEncoding, decodesInvalidUtf8AsWindows1252) {
    EXPECT_EQ(decodeFileText("Gr\xC3\xBC\xC3\x9F" "e"), "Gr\xC3\xBC\xC3\x9F" "e");
    // One invalid byte makes the whole text Windows-1252: FC becomes C3 BC, DF becomes C3 9F, and
    // 80 becomes the euro sign, E2 82 AC.
    EXPECT_EQ(decodeFileText("Gr\xFC\xDF" "e \x80"), "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC");
    EXPECT_EQ(windows1252ToUnicode(0x81), U'\u0081');
    EXPECT_EQ(windows1252ToUnicode(0xE9), U'\u00E9');
    EXPECT_FALSE(isValidUtf8("\xC0\x80"));     // overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80")); // surrogate
    EXPECT_FALSE(isValidUtf8("\xE2\x82"));     // cut short
    EXPECT_TRUE(isValidUtf8("\xF0\x9F\x98\x80"));
}

// The table against the C library's own Windows-1252 converter, for every byte it defines; the
// five it leaves undefined stand for the C1 controls.
TEST(TextEncoding, windows1252TableAgreesWithTheCLibrary) {
    // The byte order is named so that the output holds just the character, with no byte order mark
    // before it.
    iconv_t converter = iconv_open("UTF-32LE", "CP1252");
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        char in = static_cast<char>(byte);
        char out[4] = {};
        char* inAt = &in;
        char* outAt = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        // Null buffers put the converter back into its initial state, so a byte that failed does
        // not affect the next one.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1)) {
            EXPECT_EQ(windows1252ToUnicode(static_cast<unsigned char>(byte)), static_cast<char32_t>(byte));
            continue;
        }
        ASSERT_EQ(outLeft, 0u);
        // Puts the little-endian bytes together: 0x80 gives AC 20 00 00, which is 0x20AC. The
        // casts to unsigned char keep AC from being sign-extended, and the top byte is widened
        // first so that its shift cannot reach the sign bit of an int.
        const char32_t expected = static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8 |
                                  static_cast<unsigned char>(out[2]) << 16 |
                                  static_cast<char32_t>(static_cast<unsigned char>(out[3])) << 24;
        EXPECT_EQ(windows1252ToUnicode(static_cast<unsigned char>(byte)), expected);
    }
    iconv_close(converter);
    // Single quotes open with 0x91 and close with 0x92.
    EXPECT_EQ(decodeFileText("\x91quoted\x92"), "\xE2\x80\x98quoted\xE2\x80\x99");
}

TEST(TextEncoding, firstCharactersNeverCutsACharacter) {
    std::string name;
    // Each character takes two bytes, so 31 of the 40 come to 62 bytes. A cut at 31 bytes would
    // split the sixteenth.
    for (int i = 0; i < 40; ++i)
        name += "\xC3\xA9";
    const std::string cut = firstCharacters(name, 31);
    EXPECT_EQ(cut.size(), 62u);
    EXPECT_EQ(characterCount(cut), 31u);
    EXPECT_EQ(firstCharacters("short", 31), "short");
}

TEST(InOutError, mapsErrnoToTheCodeItsMessageMeans) {
    // Several errno values share a code. One without a code of its own gets 1000 added, as EIO,
    // which is 5 on Linux, gives 1005; its message then just carries the number.
    const std::vector<std::pair<int, int>> table = {
        {ENOENT, 2}, {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {EMFILE, 4}, {ENFILE, 4}, {EACCES, 5}, {EPERM, 5},
        {EROFS, 5}, {EISDIR, 5}, {ENOSPC, 101}, {EDQUOT, 101}, {EBUSY, 32}, {ETXTBSY, 32}, {EIO, 1005},
        {EFBIG, 1000 + EFBIG}};
    for (auto [error, code] : table)
        EXPECT_EQ(InOutError::codeFromErrno(error), code) << "errno " << error;
    EXPECT_STREQ(InOutError::fromErrno(EIO).what(), "E/A-Fehler 1005");
    EXPECT_STREQ(InOutError::fromErrno(ENOSPC).what(), "Zu wenig Speicherplatz");
    EXPECT_STREQ(InOutError::fromErrno(EACCES).what(), "Dateizugriff verweigert");
    EXPECT_STREQ(InOutError(100).what(), "Versuch hinter dem Dateiende zu lesen");
    EXPECT_STREQ(InOutError(106).what(), "Ungültige numerische Eingabe");
    EXPECT_STREQ(InOutError(4).what(), "Zu viele geöffnete Dateien");
    EXPECT_STREQ(InOutError(3).what(), "Ungültiger Dateiname");
}

} // namespace

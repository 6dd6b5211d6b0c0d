/*
 * Runs readCommandLine over a table of argument lists and checks the two flags, the number of
 * files accepted and the problems reported. Each case gets its own temporary folder with one file
 * in it, whose paths are known only at run time, so placeholders in the table are replaced by them
 * before the call and again when the problems are compared.
 */
#include "platform/desktop/commandline.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using ovalith::platform::CommandLine;
using ovalith::platform::readCommandLine;

namespace {

struct Case {
    const char* name;
    QStringList arguments; // "FONT" stands for a file that exists, "DIR" for a folder
    bool help;
    bool version;
    int files;
    // One entry for each expected problem, in the order reported: the argument its message has to
    // quote.
    QStringList problemsNaming;
};

void PrintTo(const Case& tested, std::ostream* out) { *out << tested.name; }

class CommandLineTest : public testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, readsOptionsAndFiles_andLeavesAsideWhatItCannotOpen) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString font = folder.filePath(QStringLiteral("font.ttf"));
    QFile file(font);
    // Opening for writing creates the file. It stays empty, and the cases still count it as
    // accepted.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList arguments;
    for (const QString& argument : GetParam().arguments)
        arguments.append(argument == QLatin1String("FONT")  ? font
                         : argument == QLatin1String("DIR") ? folder.path()
                                                            : argument);

    const CommandLine command = readCommandLine(arguments);

    EXPECT_EQ(command.help, GetParam().help);
    EXPECT_EQ(command.version, GetParam().version);
    EXPECT_EQ(command.files.size(), GetParam().files);
    // Has to stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(command.problems.size(), GetParam().problemsNaming.size())
        << command.problems.join('\n').toStdString();
    for (qsizetype index = 0; index < command.problems.size(); ++index) {
        const QString named = GetParam().problemsNaming[index] == QLatin1String("DIR")
                                  ? folder.path()
                                  : GetParam().problemsNaming[index];
        EXPECT_TRUE(command.problems[index].startsWith(QLatin1String("ovalith: ")));
        // The quotes are part of the search, so a longer path that merely contains the name does
        // not match.
        EXPECT_TRUE(command.problems[index].contains(QLatin1Char('"') + named + QLatin1Char('"')))
            << command.problems[index].toStdString();
    }
}

// A problem does not end the reading: after --frobnicate the font is still taken, and -v leaves
// the file beside it counted. The lambda turns each case's name into part of the test's name, so
// names have to be unique and made of letters and digits, hence loneDash rather than the dash
// itself.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(Case{"none", {}, false, false, 0, {}}, Case{"help", {"--help"}, true, false, 0, {}},
                    Case{"shortHelp", {"-h"}, true, false, 0, {}},
                    Case{"version", {"--version"}, false, true, 0, {}},
                    Case{"shortVersion", {"-v", "FONT"}, false, true, 1, {}},
                    Case{"fileAndMissing", {"FONT", "/no/such.ttf"}, false, false, 1, {"/no/such.ttf"}},
                    Case{"folder", {"DIR"}, false, false, 0, {"DIR"}},
                    Case{"unknownOption", {"--frobnicate", "FONT"}, false, false, 1, {"--frobnicate"}},
                    // After "--" every argument names a file, --help too.
                    Case{"afterDashes", {"--", "FONT", "--help"}, false, false, 1, {"--help"}},
                    Case{"loneDash", {"-"}, false, false, 0, {"-"}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace

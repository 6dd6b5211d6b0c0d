/*
 * Sorts the program's arguments into flags, font files to open and problem lines in a single pass.
 * Each argument is tried as an option first and then as a file name, so the order of the branches
 * decides what it counts as. Nothing stops the pass: an argument that cannot be used adds a line
 * to the problems and the next one is read.
 */
#include "platform/desktop/commandline.h"

#include <QFileInfo>

namespace ovalith::platform {

CommandLine readCommandLine(const QStringList& arguments) {
    CommandLine command;
    bool options = true;
    for (const QString& argument : arguments) {
        // Ends option reading: after it "-v" is looked up as a file, and so is a second "--". A
        // lone "-" is looked up as a file even before it.
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options && (argument == QLatin1String("-h") || argument == QLatin1String("--help"))) {
            command.help = true;
        } else if (options && (argument == QLatin1String("-v") || argument == QLatin1String("--version"))) {
            command.version = true;
        } else if (options && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            command.problems.append(QStringLiteral("ovalith: unknown option \"%1\" is ignored").arg(argument));
        } else if (!QFileInfo(argument).isFile()) {
            const QString reason = QFileInfo::exists(argument) ? QStringLiteral("is not a file")
                                                               : QStringLiteral("does not exist");
            // Both values go into one arg call, so a "%2" inside a file name is not taken for the
            // place of the reason.
            command.problems.append(
                QStringLiteral("ovalith: \"%1\" %2; it is not opened").arg(argument, reason));
        } else {
            command.files.append(argument);
        }
    }
    return command;
}

QString helpText() {
    return QStringLiteral(
        "Usage: ovalith [OPTION] [FILE...]\n"
        "Shows a sample text in the installed fonts, beside a map of the font's characters.\n"
        "\n"
        "  FILE           a font file (TrueType, OpenType, a collection, WOFF) to show for this run;\n"
        "                 its families join the font list, nothing is installed\n"
        "  -h, --help     print this help and exit\n"
        "  -v, --version  print the version and exit\n");
}

QString versionText() { return QStringLiteral("Ovalith 2.0\n"); }

} // namespace ovalith::platform

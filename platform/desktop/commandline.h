#pragma once

#include <QString>
#include <QStringList>

namespace ovalith::platform {

// What the program was started with: `ovalith [--help | --version] [FILE...]`.
struct CommandLine {
    bool help = false;
    bool version = false;
    QStringList files;    // font files to open, as given
    QStringList problems; // one line for each argument left aside: an unknown option, no file
};

// Reads the arguments after the program's name. An argument that names no file, and an unknown
// option, are left aside with a line saying so; the program still starts.
CommandLine readCommandLine(const QStringList& arguments);

// The text --help prints, and the one --version prints.
QString helpText();
QString versionText();

} // namespace ovalith::platform

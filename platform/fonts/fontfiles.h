#pragma once

#include <QString>
#include <QStringList>

namespace ovalith::platform {

// A font file opened for this run: its families, or why it could not be opened.
struct OpenedFontFile {
    QString path;
    QStringList families;
    QString error; // empty when the families were added
};

// A collection claiming more faces than this is refused: each face is read when it is added,
// and a damaged or hostile header can claim millions of them.
constexpr long MaxFacesInFile = 256;

// Adds the families of a font file to the application's fonts for this run; nothing is installed
// or copied. A file that cannot be read, is not a font, or that Qt cannot load changes nothing
// and gives a message naming the file.
OpenedFontFile openFontFile(const QString& path);

} // namespace ovalith::platform

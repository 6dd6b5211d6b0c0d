#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <span>

namespace ovalith::platform {

// A font file opened for this run: its families, or why it could not be opened.
struct OpenedFontFile {
    QString path;
    QStringList families;
    int id = -1; // Qt's application font, once added
    // Empty when every family was added; otherwise why the file, or some of its families, were not.
    QString error;
};

// A collection claiming more faces than this is refused: each face is read when it is added,
// and a damaged or hostile header can claim millions of them.
constexpr long MaxFacesInFile = 256;
// The file is read whole into memory; no font file comes near this.
constexpr qint64 MaxFontFileBytes = qint64{512} * 1024 * 1024;

// Adds the families of a font file to the application's fonts for this run; nothing is installed
// or copied. The file is read once, and its fonts are drawn from the bytes read, so changing or
// deleting the file afterwards changes nothing. A file that cannot be read, is not a font, that
// Qt cannot load, or in which a glyph the windows would draw cannot be (those of the character
// map, and `drawn`) changes nothing and gives a message naming the file. A family named as the
// font list's "Default" entry is left out of the families, with a message.
OpenedFontFile openFontFile(const QString& path, std::span<const char32_t> drawn = {});

// Takes an opened file's fonts out of the application's again, with what the program knows of them.
// Qt then rebuilds its whole font database, which takes seconds with many thousand families.
void closeFontFile(const OpenedFontFile& opened);

// The bytes of a font file opened for the run, by the name under which Qt and fontconfig know its
// faces; null for any other name.
const QByteArray* openedFontBytes(const QString& loadedName);
// The file such bytes were read from; any other name as it is.
QString openedFontPath(const QString& loadedName);

} // namespace ovalith::platform

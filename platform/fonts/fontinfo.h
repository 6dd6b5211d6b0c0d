#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ovalith::platform {

// One file a family comes from.
struct FontFileEntry {
    QString path;
    QString format; // fontconfig's name for it: "TrueType", "CFF", ...
    qint64 bytes = 0;
};

// What fontconfig and the font's own tables tell of a family.
struct FontInformation {
    QString family;
    QList<FontFileEntry> files;
    QStringList styles;
    QString version;
    QString designer;
    QString manufacturer;
    QString copyright;
    QString licence;
    QString licenceUrl;
    QString vendorUrl;
    long glyphs = 0;
    QStringList scripts;   // of its layout tables and its languages, as Unicode names them: "Latin"
    QStringList languages; // fontconfig's language tags: "de", "zh-cn"
    int mapCodesWithGlyph = 0;
    // Of all its faces: the OpenType features as "smcp Small Capitals", the variation axes as
    // "wght Weight 100 … 900, default 400", and the named instances' names.
    QStringList features;
    QStringList axes;
    QStringList instances;
    // Empty when everything was read; otherwise what could not be, naming the file. What
    // fontconfig told is kept.
    QString error;
};

// The characters of the character map's 256 codes, which mapCodesWithGlyph counts.
struct MapCharacters {
    const char32_t* characters = nullptr;
    int count = 0;
};

// Reads the information of a family, installed or opened from a file. The font's tables are read
// from its upright regular face, or the face closest to it.
FontInformation readFontInformation(const QString& family, MapCharacters map);

} // namespace ovalith::platform

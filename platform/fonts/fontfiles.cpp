#include "platform/fonts/fontfiles.h"

#include "platform/fonts/fontfamilies.h"
#include "platform/fonts/freetypeface.h"
#include "platform/fonts/glyphcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>

#include <vector>

namespace ovalith::platform {

namespace {

struct OpenedBytes {
    QString path;
    QByteArray bytes;
};

// The files opened for the run, by the name Qt gives fonts added from memory.
QHash<QString, OpenedBytes>& openedFiles() {
    static QHash<QString, OpenedBytes> files;
    return files;
}

QString loadedName(int id) { return QStringLiteral(":qmemoryfonts/") + QString::number(id); }

// Whether a file begins as a font file does: the tags of TrueType and OpenType fonts, of their
// collections and of WOFF. FreeType refuses a cut-off font as of no known format, which would
// be no help to its owner.
bool startsAsFont(const QByteArray& bytes) {
    const QByteArray tag = bytes.left(4);
    return tag == QByteArray("\0\1\0\0", 4) || tag == "OTTO" || tag == "true" || tag == "typ1" ||
           tag == "ttcf" || tag == "wOFF" || tag == "wOF2";
}

OpenedFontFile refused(const QString& path, const QString& reason) {
    return {path, {}, -1, QStringLiteral("\"%1\" %2").arg(QDir::toNativeSeparators(path), reason)};
}

// How many of the characters the windows draw fail in some face of the file; checked apart from
// the program's shared answers, which know faces by the names Qt gives them once added.
qsizetype failingCharacters(const QByteArray& bytes, long faces, std::span<const char32_t> drawn) {
    std::vector<char32_t> characters(characterMapCharacters().begin(), characterMapCharacters().end());
    characters.insert(characters.end(), drawn.begin(), drawn.end());
    GlyphCheck check;
    qsizetype failing = 0;
    for (int index = 0; index < faces; ++index)
        failing = std::max<qsizetype>(failing, std::ssize(check.failing({{}, index, bytes}, characters)));
    return failing;
}

} // namespace

OpenedFontFile openFontFile(const QString& path, std::span<const char32_t> drawn) {
    const QFileInfo file(path);
    if (!file.exists())
        return refused(path, QStringLiteral("does not exist"));
    if (!file.isFile())
        return refused(path, QStringLiteral("is not a file"));
    if (file.size() > MaxFontFileBytes)
        return refused(path, QStringLiteral("is too large for a font file"));
    QFile reading(file.absoluteFilePath());
    if (!reading.open(QIODevice::ReadOnly))
        return refused(path, QStringLiteral("cannot be read"));
    // What the file holds as it is opened; a file that grows meanwhile is read as it was.
    if (reading.size() > MaxFontFileBytes)
        return refused(path, QStringLiteral("is too large for a font file"));
    const QByteArray bytes = reading.read(reading.size());
    reading.close();
    if (bytes.isEmpty())
        return refused(path, QStringLiteral("is empty, not a font file"));
    // FreeType answers how many faces the file holds from its header alone; what it cannot open
    // no one here can.
    const FaceCount faces = countFaces({file.absoluteFilePath(), 0, bytes});
    // From memory, FreeType reports some files of no format it knows as a read past their end.
    if ((faces.notFont || !faces.error.isEmpty()) && !startsAsFont(bytes))
        return refused(path, QStringLiteral("is not a font file"));
    if (faces.notFont)
        return refused(path, QStringLiteral("is a damaged font file"));
    if (!faces.error.isEmpty())
        return refused(path, QStringLiteral("is a damaged font file (%1)").arg(faces.error));
    if (faces.count > MaxFacesInFile)
        return refused(path, QStringLiteral("claims %1 fonts, more than the %2 a collection may hold")
                                 .arg(faces.count)
                                 .arg(MaxFacesInFile));
    // Qt's painter crashes on a glyph that loads but cannot be rendered; such a font never reaches it.
    if (const qsizetype failing = failingCharacters(bytes, faces.count, drawn))
        return refused(path, QStringLiteral("is a damaged font file: the glyphs of %1 of the characters shown "
                                            "cannot be drawn")
                                 .arg(failing));
    // From memory, Qt and FreeType read the bytes held here rather than the file, which may
    // shrink or go while the program runs.
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    // An id without families holds nothing; removing it would rebuild Qt's whole font database.
    if (families.isEmpty())
        return refused(path, QStringLiteral("is a font file that cannot be loaded"));
    // Qt gives the name of a font it removed to the next it adds, whoever removed it.
    openedFiles().insert(loadedName(id), {file.absoluteFilePath(), bytes});
    GlyphCheck::shared().forgetFile(loadedName(id));
    OpenedFontFile opened{file.absoluteFilePath(), {}, id, {}};
    QStringList defaults;
    for (const QString& family : families)
        (namesDefaultFont(family) ? defaults : opened.families).append(family);
    // Such a family is added, but is never drawn: the name shows the desktop's font.
    if (!defaults.isEmpty())
        opened.error = QStringLiteral("\"%1\" holds the family \"%2\", which is the name of the desktop's "
                                      "font here: it is not listed")
                           .arg(QDir::toNativeSeparators(path), defaults.first());
    return opened;
}

void closeFontFile(const OpenedFontFile& opened) {
    if (opened.id < 0)
        return;
    QFontDatabase::removeApplicationFont(opened.id);
    // Qt gives the name to the next font it adds.
    openedFiles().remove(loadedName(opened.id));
    GlyphCheck::shared().forgetFile(loadedName(opened.id));
}

const QByteArray* openedFontBytes(const QString& loadedName) {
    const auto found = openedFiles().constFind(loadedName);
    return found == openedFiles().cend() ? nullptr : &found->bytes;
}

QString openedFontPath(const QString& loadedName) {
    const auto found = openedFiles().constFind(loadedName);
    return found == openedFiles().cend() ? loadedName : found->path;
}

} // namespace ovalith::platform

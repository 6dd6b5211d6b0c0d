#include "platform/fonts/fontfiles.h"

#include "platform/fonts/freetypeface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>

namespace ovalith::platform {

namespace {

// Whether a file begins as a font file does: the tags of TrueType and OpenType fonts, of their
// collections and of WOFF. FreeType refuses a cut-off font as of no known format, which would
// be no help to its owner.
bool startsAsFont(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray tag = file.read(4);
    return tag == QByteArray("\0\1\0\0", 4) || tag == "OTTO" || tag == "true" || tag == "typ1" ||
           tag == "ttcf" || tag == "wOFF" || tag == "wOF2";
}

OpenedFontFile refused(const QString& path, const QString& reason) {
    return {path, {}, QStringLiteral("\"%1\" %2").arg(QDir::toNativeSeparators(path), reason)};
}

} // namespace

OpenedFontFile openFontFile(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists())
        return refused(path, QStringLiteral("does not exist"));
    if (!file.isFile())
        return refused(path, QStringLiteral("is not a file"));
    if (!file.isReadable())
        return refused(path, QStringLiteral("cannot be read"));
    if (file.size() == 0)
        return refused(path, QStringLiteral("is empty, not a font file"));
    // FreeType answers how many faces the file holds from its header alone; what it cannot open
    // no one here can.
    const FaceCount faces = countFaces(file.absoluteFilePath());
    if (faces.notFont && !startsAsFont(path))
        return refused(path, QStringLiteral("is not a font file"));
    if (faces.notFont)
        return refused(path, QStringLiteral("is a damaged font file"));
    if (!faces.error.isEmpty())
        return refused(path, QStringLiteral("is a damaged font file (%1)").arg(faces.error));
    if (faces.count > MaxFacesInFile)
        return refused(path, QStringLiteral("claims %1 fonts, more than the %2 a collection may hold")
                                 .arg(faces.count)
                                 .arg(MaxFacesInFile));
    const int id = QFontDatabase::addApplicationFont(file.absoluteFilePath());
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    // An id without families holds nothing; removing it would rebuild Qt's whole font database.
    if (families.isEmpty())
        return refused(path, QStringLiteral("is a font file that cannot be loaded"));
    return {file.absoluteFilePath(), families, {}};
}

} // namespace ovalith::platform

#pragma once

#include <QString>
#include <QStringList>

class QCollator;

namespace ovalith::platform {

// The font list's entry for the desktop's default font.
inline const QString DefaultFontEntry = QStringLiteral("Default");

// A family as fontconfig and the user know it: Qt writes a family that several foundries provide
// once per foundry, as "C059 [UKWN]" and "C059 [urw]"; both are "C059".
QString plainFamilyName(const QString& family);

// Whether a family's name is that of the "Default" entry, in any case: such a name stands for the
// desktop's font.
bool namesDefaultFont(const QString& family);

// The font list built from enumerated families: "Default" plus each family once where it was
// enumerated several times in a row (ignoring case), all sorted by the collator. A family named
// "Default" in any case is left out: the entry "Default" shows the desktop's font.
QStringList fontListEntries(const QStringList& families, const QCollator& collator);

// The desktop's font for windows asked for in the family Qt would show it in, when its family is
// none that is installed (as the generic "Sans Serif" of a desktop without settings of its own):
// finding that substitute takes Qt seconds with twenty thousand families, again for each script
// and style, while an installed family is found at once. Qt's enumeration of the installed fonts
// is done here too, as the first font would do it.
void useInstalledApplicationFamily();

// The font list of the families installed on this machine, sorted ignoring case by the user's
// locale.
QStringList installedFontFamilies();

// Where a family goes in a font list in that order: after the entries it sorts with or after.
qsizetype sortedPlace(const QStringList& entries, const QString& family);

} // namespace ovalith::platform

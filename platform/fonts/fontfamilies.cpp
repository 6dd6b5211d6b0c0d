#include "platform/fonts/fontfamilies.h"

#include "platform/fonts/fontmatch.h"
#include "platform/fonts/glyphcheck.h"

#include <fontconfig/fontconfig.h>

#include <QCollator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>

#include <algorithm>
#include <string>
#include <thread>

namespace ovalith::platform {

namespace {

// Qt adds fontconfig's three generic aliases as families of their own; they name no installed font.
bool isGenericAlias(const QString& family) {
    return family == QLatin1String("Sans Serif") || family == QLatin1String("Serif") ||
           family == QLatin1String("Monospace");
}

// The order of the font list: the user's locale, ignoring case.
QCollator fontListCollator() {
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

QString plainFamilyName(const QString& family) {
    if (!family.endsWith(QLatin1Char(']')))
        return family;
    const qsizetype open = family.lastIndexOf(QLatin1String(" ["));
    return open > 0 ? family.left(open) : family;
}

bool namesDefaultFont(const QString& family) {
    return family.compare(DefaultFontEntry, Qt::CaseInsensitive) == 0;
}

QStringList fontListEntries(const QStringList& families, const QCollator& collator) {
    QStringList entries;
    QString previous;
    for (const QString& family : families) {
        const QString name = plainFamilyName(family);
        if (!previous.isNull() && name.compare(previous, Qt::CaseInsensitive) == 0)
            continue;
        // The list's own "Default" stands for the desktop's font in any case; a family of that
        // name could be neither told from it nor shown under it.
        if (namesDefaultFont(name))
            continue;
        entries.append(name);
        previous = name;
    }
    const auto before = [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; };
    // Qt enumerates the families sorted ignoring case, the order of the C locale's collator, so
    // there the list is only checked.
    if (!std::is_sorted(entries.begin(), entries.end(), before))
        std::stable_sort(entries.begin(), entries.end(), before);
    entries.insert(std::lower_bound(entries.begin(), entries.end(), DefaultFontEntry, before),
                   DefaultFontEntry);
    return entries;
}

void useInstalledApplicationFamily() {
    QFont font = QGuiApplication::font();
    // fontconfig finds the substitute, and groups its fonts for the first font engines and by family
    // for the glyph check of the first font shown, while Qt enumerates the installed fonts here, which
    // the first font would make it do anyway.
    FcInit();
    std::string substitute;
    std::thread finding([&substitute, name = font.family().toStdString()] {
        prepareMatchesByFile();
        substitute = substituteFamily(name);
        GlyphCheck::shared().prepareFamilies();
    });
    QFontDatabase::families();
    finding.join();
    const QString family = QString::fromStdString(substitute);
    if (family == font.family())
        return;
    font.setFamilies({family});
    QGuiApplication::setFont(font);
}

QStringList installedFontFamilies() {
    QStringList families;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family) && !isGenericAlias(family))
            families.append(family);
    }
    return fontListEntries(families, fontListCollator());
}

qsizetype sortedPlace(const QStringList& entries, const QString& family) {
    const QCollator collator = fontListCollator();
    return std::upper_bound(
               entries.begin(), entries.end(), family,
               [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; }) -
           entries.begin();
}

} // namespace ovalith::platform
